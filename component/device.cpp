#include "component/device.h"

#include <algorithm>

#include "component/test_component.h"
#include "framework/diagnosis.h"
#include "framework/failures.h"
#include "framework/scope_exit.h"
#include "framework/test.h"
#include "platform/persistence/streams.h"
#include "platform/timing.h"
#include "platform/trace.h"
#include "platform/translator.h"

namespace {

const ClassRegistrar<Interface> interfaceRegistrar;
const ClassRegistrar<SearchDevice> searchDeviceRegistrar;

std::string UniqueName(const std::string& given) {
  const std::size_t lastLetter = given.find_last_not_of("0123456789");
  std::string name = lastLetter == std::string::npos ? given : given.substr(0, lastLetter + 1);
  if (pTestComponent && !pTestComponent->CatalogInProcess()) {
    unsigned suffix = 0;
    while (pTestComponent->FindDevice(name + ToText(suffix))) ++suffix;
    name += ToText(suffix);
  }
  if (name != given) dbgprintf("Device name changed from %s to %s\n", given.c_str(), name.c_str());
  return name;
}

template <class T>
T* FindNamed(const std::vector<std::unique_ptr<T>>& list, const std::string& name) {
  const auto found = std::ranges::find(list, name, &T::GetName);
  return found == list.end() ? nullptr : found->get();
}

template <class T>
void ReplaceNamed(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> entry) {
  std::erase_if(list, [&](const auto& held) { return held->GetName() == entry->GetName(); });
  list.push_back(std::move(entry));
}

template <class T>
void FreeList(std::vector<std::unique_ptr<T>>& list) {
  list.clear();
}

}  // namespace

Interface::Interface(std::string name, std::string caption, std::string description, InterfaceRole role)
    : name(std::move(name)), caption(std::move(caption)), description(std::move(description)), role(role) {}

void Interface::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  int roleNumber = static_cast<int>(role);
  StreamFields(stream, dir, name, caption, description, roleNumber);
  role = static_cast<InterfaceRole>(roleNumber);
}

XmlObject Interface::ToXml() const {
  XmlObject element = XmlObject::Element(
      xmldef::interface_x, {{xmldef::name, name}, {xmldef::caption, caption}, {xmldef::description, description}});
  constexpr const char* kRoles[] = {xmldef::parent, xmldef::child, xmldef::sibling};
  const auto index = static_cast<std::size_t>(role);
  if (index < std::size(kRoles)) element.SetAttribute(xmldef::role, kRoles[index]);
  return element;
}

Device::Device() = default;

Device::Device(const std::string& name, bool unique)
    : name(unique ? UniqueName(name) : name), caption("Device"), description("Device") {}

Device::Device(const Device& other)
    : Persistent(other),
      name(other.name),
      busy(other.busy),
      caption(other.caption),
      description(other.description),
      interfaces(other.interfaces) {
  for (const auto& test : other.tests) tests.push_back(Clone(*test));
  for (const auto& diagnosis : other.diagnoses) diagnoses.push_back(Clone(*diagnosis));
  AdoptTestsAndDiagnoses();
}

Device::~Device() {
  FreeList(tests);
  FreeList(diagnoses);
  FreeList(properties);
}

void Device::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  StreamFields(stream, dir, name, busy, caption, description, tests, interfaces, diagnoses);
  // Whatever device the file names for them, only this one is sure to outlive them.
  if (dir == direction::read) AdoptTestsAndDiagnoses();
}

void Device::AdoptTestsAndDiagnoses() {
  for (const auto& test : tests) test->SetDevice(this);
  for (const auto& diagnosis : diagnoses) diagnosis->SetDevice(this);
}

std::string Device::ID(bool catalog) {
  XmlObject element = XmlObject::Element(xmldef::device, {{xmldef::name, name},
                                                          {xmldef::class_x, GetClassName()},
                                                          {xmldef::caption, caption},
                                                          {xmldef::description, description}});
  try {
    if (!catalog) Initialize();
    DoID(element, catalog);
    AddPropertyListToXml(element);
    AddInterfaceListToXml(element);
    element.SetAttribute(xmldef::diagnosable, diagnoses.empty() ? "0" : "1");

    std::string text = CaptionOrName(*this);
    if (text.find(description) == std::string::npos) text += " - " + description;
    WriteEventLog(Translate("Device Discovered"), text);
    if (!catalog) Uninitialize();
  } catch (ZelError& error) {
    element.AddObject(error.CrossReference(GetClassName(), "ID").ToXml());
  }
  return element.GetXmlString();
}

void Device::AddInterface(std::string name, std::string caption, std::string description, InterfaceRole role) {
  interfaces.emplace_back(std::move(name), std::move(caption), std::move(description), role);
}

void Device::AddPropertyListToXml(XmlObject& element) const {
  for (const auto& property : properties) {
    element.AddProperty(property->GetName(), property->GetCaption(), property->GetValue());
  }
}

void Device::AddInterfaceListToXml(XmlObject& element) const {
  for (const Interface& record : interfaces) element.AddObject(record.ToXml());
}

void Device::AddTest(std::unique_ptr<Test> test) {
  if (!test) return;
  test->SetParameters();
  ReplaceNamed(tests, std::move(test));
}

void Device::AddTestAndId(std::unique_ptr<Test> test, XmlObject& element) {
  if (!test) return;
  AddTest(std::move(test));
  element.AddObject(XmlObject(tests.back()->GetXmlString()));
}

Test* Device::FindTest(const std::string& name) const { return FindNamed(tests, name); }

std::string Device::RunTest(XmlObject& command) {
  const std::string testName = command.GetAttributeValue(xmldef::test);
  Test* test = FindTest(testName);
  if (!test) throw FromFrontEnd(ZelError("Test not found", testName));

  const std::string subject = CaptionOrName(*this) + " - " + CaptionOrName(*test);
  WriteEventLog(Translate("Test Started"), subject);
  std::string text;
  {
    ++runsUnderWay;
    const ScopeExit ended([this] { --runsUnderWay; });
    Initialize();
    text = test->Run(command);
  }
  Uninitialize();

  const XmlObject result(text);
  WriteEventLog(Translate("Test") + " " + Translate(result.GetAttributeValue(xmldef::currentState)),
                subject + ";" + result.GetContent());
  return text;
}

const Test& Device::CancelTest(const XmlObject& command) {
  const std::string testName = command.GetAttributeValue(xmldef::test);
  Test* test = FindTest(testName);
  if (!test) throw ZelError("Test not found", testName);
  test->Cancel();
  return *test;
}

void Device::AddDiagnosis(std::unique_ptr<Diagnosis> diagnosis) {
  if (diagnosis) ReplaceNamed(diagnoses, std::move(diagnosis));
}

Diagnosis* Device::FindDiagnosis(const std::string& name) const { return FindNamed(diagnoses, name); }

std::string Device::RunDiagnosis(XmlObject& command) {
  const std::string title = strprintf(TranslateFormat("Device Diagnosis for %s"), CaptionOrName(*this).c_str());
  XmlObject reply = XmlObject::Element("diagnosisResult", {{xmldef::device, name}, {xmldef::caption, title}});
  const TickTimer timer;
  bool allPassed = true;
  bool anyUnavailable = false;

  // By index, because a diagnosis may add another.
  for (std::size_t i = 0; i < diagnoses.size(); ++i) {
    const std::string subject = CaptionOrName(*this) + " - " + CaptionOrName(*diagnoses[i]);
    WriteEventLog(Translate("Diagnosis Started"), subject);
    const XmlObject result = diagnoses[i]->Run(command);
    const std::string state = result.GetAttributeValue(xmldef::currentState);
    allPassed = allPassed && state == "passed";
    anyUnavailable = anyUnavailable || state == "unavailable";
    for (const XmlObject& finding : result.GetObjects()) reply.AddObject(finding);
    WriteEventLog(Translate("Diagnosis Finished"), subject);

    const XmlObject progress = XmlObject::Element(
        "diagUpdate", {{xmldef::device, name}, {xmldef::percentComplete, ToText((i + 1) * 100 / diagnoses.size())}});
    if (pTestComponent) pTestComponent->SendEventNotification(progress.GetXmlString());
  }

  reply.SetAttribute(xmldef::currentState, anyUnavailable ? "unavailable" : allPassed ? "passed" : "failed");
  reply.SetAttribute(xmldef::testTime, GetElapsedTimeString(timer.GetElapsedSeconds()));
  return reply.GetXmlString();
}

void Device::WriteEventLog(const std::string& caption, const std::string& description) {
  if (pTestComponent) pTestComponent->WriteEventLog(caption, description);
}
