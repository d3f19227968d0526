#pragma once

#include <string>

// All that a host application sees of libtckelby.so. No exception leaves these functions.
//
// Initialize, Uninitialize and the id and catalog commands must not overlap any other call. A cancelTest command may
// come from a second thread while a runTest command runs. Uninitialize and the FreeLast calls may come from an
// exit handler.

class DataRepository;

// Gets the text of one event or prompt. Answers null, or a text made with new[] that the library then owns.
using EventCallback = char* (*)(const char* xml);

extern "C" {

extern const std::string zel_version;

// Drops any earlier component, then restores or creates one. The element may carry the attributes
// persistentFilename, debugEnabled and component.
void Initialize(const char* xml);
// Destroys the component, after saving it when the element has a persistentFilename. The text may be null.
void Uninitialize(const char* xml);
bool IsInitialized();

void InitializeTCTranslator(const char* path);
void SetDataRepositoryProvider(DataRepository* (*provider)());

// A reply stays the library's. Each FreeLast call releases the latest reply of its kind that is still held.
const char* SetCallback(EventCallback callback);
const char* ExecuteXMLCommand(const char* xml);
void FreeLastSetCallbackResult();
void FreeLastExecuteXMLCommandResult();

// In factory mode on the diagnostics medium, leaves ./NAME.failure.version for a name that contains ".so".
void CreateTestComponentFailureLogFile(const std::string& name);
}
