#pragma once

// The tag and attribute names of the host protocol. A trailing _x keeps a name clear of a keyword.
namespace xmldef {

inline constexpr const char* blocked = "blocked";
inline constexpr const char* bool_x = "bool";
inline constexpr const char* canceled = "canceled";
inline constexpr const char* cancelTest = "cancelTest";
inline constexpr const char* caption = "caption";
inline constexpr const char* catalog = "catalog";
inline constexpr const char* category = "category";
inline constexpr const char* catResult = "catResult";
inline constexpr const char* child = "child";
inline constexpr const char* class_x = "class";
inline constexpr const char* complete = "complete";
inline constexpr const char* component = "component";
inline constexpr const char* currentState = "currentState";
inline constexpr const char* currentTry = "currentTry";
inline constexpr const char* defaultValue = "defaultValue";
inline constexpr const char* description = "description";
inline constexpr const char* destructive = "destructive";
inline constexpr const char* device = "device";
inline constexpr const char* deviceAction = "deviceAction";
inline constexpr const char* diagnosable = "diagnosable";
inline constexpr const char* diagnosis = "diagnosis";
inline constexpr const char* diagOutput = "diagOutput";
inline constexpr const char* diagPrompt = "diagPrompt";
inline constexpr const char* diagUpdate = "diagUpdate";
inline constexpr const char* disableUITime = "disableUITime";
inline constexpr const char* enum_x = "enum";
inline constexpr const char* error = "error";
inline constexpr const char* errorCode = "errorCode";
inline constexpr const char* failed = "failed";
inline constexpr const char* fieldtest = "fieldtest";
inline constexpr const char* filename = "filename";
inline constexpr const char* formattedTextFile = "formattedTextFile";
inline constexpr const char* height = "height";
inline constexpr const char* hotkey = "hotkey";
inline constexpr const char* id = "id";
inline constexpr const char* idResult = "idResult";
inline constexpr const char* image = "image";
inline constexpr const char* info = "info";
inline constexpr const char* int_x = "int";
inline constexpr const char* interactive = "interactive";
inline constexpr const char* interface_x = "interface";
inline constexpr const char* key = "key";
inline constexpr const char* localOnly = "localOnly";
inline constexpr const char* loop = "loop";
inline constexpr const char* max = "max";
inline constexpr const char* min = "min";
inline constexpr const char* name = "name";
inline constexpr const char* note = "note";
inline constexpr const char* OperationCaption = "OperationCaption";
inline constexpr const char* option = "option";
inline constexpr const char* output = "output";
inline constexpr const char* parameter = "parameter";
inline constexpr const char* parent = "parent";
inline constexpr const char* passed = "passed";
inline constexpr const char* percentComplete = "percentComplete";
inline constexpr const char* property = "property";
inline constexpr const char* quick = "quick";
inline constexpr const char* recordNum = "recordNum";
inline constexpr const char* requiresEquipment = "requiresEquipment";
inline constexpr const char* requiresMedia = "requiresMedia";
inline constexpr const char* requiresWindow = "requiresWindow";
inline constexpr const char* retries = "retries";
inline constexpr const char* role = "role";
inline constexpr const char* romTest = "romTest";
inline constexpr const char* runMeNow = "runMeNow";
inline constexpr const char* running = "running";
inline constexpr const char* runTest = "runTest";
inline constexpr const char* setCallback = "setCallback";
inline constexpr const char* sibling = "sibling";
inline constexpr const char* singleThread = "singleThread";
inline constexpr const char* status = "status";
inline constexpr const char* string_x = "string";
inline constexpr const char* structure = "structure";
inline constexpr const char* subDevice = "subDevice";
inline constexpr const char* superLedTest = "superLedTest";
inline constexpr const char* test = "test";
inline constexpr const char* testResult = "testResult";
inline constexpr const char* testTime = "testTime";
inline constexpr const char* textItem = "textItem";
inline constexpr const char* titleCaption = "titleCaption";
inline constexpr const char* type = "type";
inline constexpr const char* unavailable = "unavailable";
inline constexpr const char* value = "value";
inline constexpr const char* waitingForPrompt = "waitingForPrompt";
inline constexpr const char* warning = "warning";
inline constexpr const char* width = "width";

}  // namespace xmldef

// The names of a PCI location, beside xmldef::device.
namespace smbdef {

inline constexpr const char* bus = "bus";
inline constexpr const char* function = "function";

}  // namespace smbdef
