#include "component/test_component.h"

#include <cstdlib>

#include "build_settings.h"
#include "framework/failures.h"
#include "framework/os.h"
#include "framework/scope_exit.h"
#include "framework/test.h"
#include "platform/persistence/streams.h"
#include "platform/trace.h"
#include "platform/translator.h"

TestComponent* pTestComponent = nullptr;

namespace {

XmlObject::Attribute Echo(const XmlObject& command, const char* name) {
  return {name, command.GetAttributeValue(name)};
}

// The result of a command that never reached its test.
XmlObject UnreachedResult(const XmlObject& command, const ZelError& error) {
  XmlObject result = XmlObject::Element(xmldef::testResult, {Echo(command, xmldef::device), Echo(command, xmldef::test),
                                                             Echo(command, xmldef::component)});
  result.AddObject(error.ToXml());
  return result;
}

std::string ReadWriteDirectory() {
  const char* named = std::getenv("VORNDIAGSWRITEDIR");
  std::string directory = named ? named : "";
  if (directory.ends_with('/')) directory.pop_back();
  return FileExists(directory) ? directory : ".";
}

}  // namespace

std::string DiagVersion() { return strprintf("<diagVersion>%s (x86_64)</diagVersion>", build_settings::kVersion); }

TestComponent::TestComponent(const TestComponent& other)
    : Persistent(other),
      catalogInProcess(other.catalogInProcess),
      callback(other.callback),
      componentName(other.componentName) {
  for (const auto& device : other.devices) AddDevice(Clone(*device));
}

TestComponent::~TestComponent() { PurgeDevices(); }

void TestComponent::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  if (dir == direction::read) {
    std::vector<std::unique_ptr<Device>> restored;
    StreamFields(stream, dir, restored);
    for (auto& device : restored) AddDevice(std::move(device));
  } else {
    std::vector<Device*> saved;
    for (const auto& device : devices) saved.push_back(device.get());
    StreamFields(stream, dir, saved);
  }
  StreamFields(stream, dir, componentName);
}

std::string TestComponent::ExecuteXMLCommand(const std::string& text) {
  XmlObject command;
  XmlObject error;
  try {
    command = XmlObject(text);
    return Dispatch(command);
  } catch (const ZelError& failure) {
    error = failure.ToXml();
  } catch (...) {
    error = InternalError(CurrentExceptionText().value_or("")).ToXml();
  }

  try {
    LogError(error);
  } catch (...) {
    dbgprintf("tckelby: the Error event could not be sent\n");
  }
  CreateTestComponentFailureLogFile(command.GetAttributeValue(xmldef::component));
  return error.GetXmlString();
}

std::string TestComponent::Dispatch(XmlObject& command) {
  const auto is = [&](const char* tag) { return compare_nocase(command.GetTag(), tag) == 0; };

  if (is(xmldef::catalog)) return BuildCatalog();
  if (is(xmldef::id)) {
    WriteEventLog(Translate("Device Discovery Started"), "");
    return ID();
  }
  if (is(xmldef::runTest)) {
    std::string reply = RunTest(command);
    if (reply.find("failed") != std::string::npos) {
      CreateTestComponentFailureLogFile(command.GetAttributeValue(xmldef::component));
    }
    return reply;
  }
  if (is(xmldef::cancelTest)) return CancelTest(command);
  if (is("runDiagnosis")) return RunDiagnosis(command);
  if (is("getDiagVersion")) return DiagVersion();

  if (is("deviceAction")) {
    DeviceAction(command);
  } else if (is("diagRunBegin")) {
    if (const XmlObject* run = command.FindFirstMatch("diagRun")) DiagRunBegin(*run);
  } else if (is("diagRunEnd")) {
    if (const XmlObject* run = command.FindFirstMatch("diagRun")) DiagRunEnd(*run);
  } else {
    throw ZelError("Invalid Command", command.GetTag());
  }
  return "";
}

std::string TestComponent::BuildCatalog() {
  catalogInProcess = true;
  const ScopeExit clearFlag([this] { catalogInProcess = false; });
  WriteEventLog(Translate("Building Catalog"), "");
  return Catalog();
}

Device& TestComponent::RequireDevice(const XmlObject& command) const {
  const std::string name = command.GetAttributeValue(xmldef::device);
  Device* device = FindDevice(name);
  if (!device) throw FromFrontEnd(DeviceNotFound(name));
  return *device;
}

std::string TestComponent::RunTest(XmlObject& command) {
  try {
    return RequireDevice(command).RunTest(command);
  } catch (const ZelError& error) {
    XmlObject result = UnreachedResult(command, error);
    result.SetAttribute(xmldef::currentState, xmldef::failed);
    return result.GetXmlString();
  }
}

std::string TestComponent::CancelTest(const XmlObject& command) {
  const std::string name = command.GetAttributeValue(xmldef::device);
  Device* device = FindDevice(name);
  if (!device) return UnreachedResult(command, DeviceNotFound(name)).GetXmlString();

  const Test& test = device->CancelTest(command);
  return XmlObject::Element(xmldef::diagOutput, {{xmldef::loop, ToText(test.GetLoop())},
                                                 {xmldef::recordNum, ToText(test.GetRecordNum())},
                                                 {xmldef::type, xmldef::cancelTest},
                                                 {xmldef::status, Translate("Success")}})
      .GetXmlString();
}

std::string TestComponent::RunDiagnosis(XmlObject& command) {
  try {
    return RequireDevice(command).RunDiagnosis(command);
  } catch (const ZelError& error) {
    XmlObject reply = XmlObject::Element("diagOutput", {{xmldef::type, "diagnosisResult"},
                                                        Echo(command, xmldef::component),
                                                        Echo(command, xmldef::device),
                                                        {xmldef::currentState, xmldef::failed}});
    reply.AddObject(error.ToXml());
    return reply.GetXmlString();
  }
}

void TestComponent::DeviceAction(XmlObject& command) {
  if (Device* device = FindDevice(command.GetAttributeValue(xmldef::device))) device->DeviceAction(command);
}

void TestComponent::QueryAll(XmlObject& target, const DeviceSet& set) {
  for (const auto& device : set) target.AddObject(XmlObject(device->ID(false)));
}

void TestComponent::WriteEventLog(const std::string& caption, const std::string& description) const {
  const XmlObject event = XmlObject::Element(
      "diagEvent",
      {{xmldef::component, componentName}, {xmldef::caption, caption}, {xmldef::description, description}});
  SendEventNotification(event.GetXmlString());
}

void TestComponent::LogError(const XmlObject& error) const {
  WriteEventLog(Translate("Error"), error.GetAttributeValue(xmldef::errorCode) + " - " +
                                        error.GetAttributeValue(xmldef::key) + ";" + error.GetContent());
}

std::string TestComponent::SendEventNotification(const std::string& xml) const {
  if (!callback) throw ZelError("Event callback not registered!");
  const std::unique_ptr<char[]> answer(callback(xml.c_str()));
  return answer ? answer.get() : "";
}

Device* TestComponent::FindDevice(const std::string& name) const {
  const SearchDevice key(name);
  const auto found = devices.find(&key);
  return found == devices.end() ? nullptr : found->get();
}

void TestComponent::PurgeDevices() {
  while (!devices.empty()) devices.erase(devices.begin());
}

std::string TestComponent::GetDiagsWriteDirectory() {
  static const std::string diagsWriteDirectory = ReadWriteDirectory();
  return diagsWriteDirectory;
}
