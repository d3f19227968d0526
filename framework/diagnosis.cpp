#include "framework/diagnosis.h"

#include "component/test_component.h"
#include "framework/failures.h"
#include "platform/persistence/streams.h"
#include "platform/timing.h"
#include "platform/translator.h"

namespace {

std::string ComponentName(const std::string& withoutComponent = "") {
  return pTestComponent ? pTestComponent->GetComponentName() : withoutComponent;
}

}  // namespace

void Diagnosis::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  StreamFields(stream, dir, name, device, caption, description);
}

XmlObject Diagnosis::Run(XmlObject& command) {
  const TickTimer timer;
  XmlObject result = XmlObject::Element(
      "diagnosisResult", {{xmldef::component, ComponentName(command.GetAttributeValue(xmldef::component))},
                          {xmldef::device, device ? device->GetName() : command.GetAttributeValue(xmldef::device)},
                          {xmldef::diagnosis, name}});
  const auto fail = [&](const ZelError& error) {
    result.AddObject(error.ToXml());
    result.SetAttribute(xmldef::currentState, xmldef::failed);
  };

  try {
    if (!device) throw DeviceNotFound();
    DoRun(command, result);
  } catch (ZelError& error) {
    fail(device ? error.CrossReference(device->GetClassName(), name) : FromFrontEnd(error));
  } catch (...) {
    const std::optional<std::string> text = CurrentExceptionText();
    fail(FromFrontEnd(InternalError((device ? device->GetName() + ", " : "") + name + (text ? ", " + *text : ""))));
  }
  result.SetAttribute(xmldef::testTime, GetElapsedTimeString(timer.GetElapsedSeconds()));
  return result;
}

const Device& Diagnosis::Subject(const Device* about) const {
  if (!about && !device) throw DeviceNotFound();
  return about ? *about : *device;
}

void Diagnosis::AddAction(XmlObject& result, const std::string& action, const std::string& actionCaption,
                          const Device* about, const Device* subDevice) const {
  XmlObject element = XmlObject::Element(xmldef::deviceAction, {{xmldef::caption, actionCaption},
                                                                {xmldef::component, ComponentName()},
                                                                {xmldef::device, Subject(about).GetName()}});
  if (subDevice) element.SetAttribute(xmldef::subDevice, subDevice->GetName());
  element.AddObject(XmlObject::Element(action));
  result.AddObject(std::move(element));
}

void Diagnosis::AddInfo(XmlObject& result, const std::string& infoCaption, const Device* about) const {
  result.AddObject(XmlObject::Element(xmldef::info, {{xmldef::component, ComponentName()},
                                                     {xmldef::device, Subject(about).GetName()},
                                                     {xmldef::caption, infoCaption}}));
}

void Diagnosis::AddError(XmlObject& result, const std::string& message, const std::string& detail,
                         const Device* about) {
  errorAdded = true;
  result.AddObject(ZelError(message, Translate(detail)).CrossReference(Subject(about).GetClassName(), name).ToXml());
}

void Diagnosis::AddWarning(XmlObject& result, const std::string& warningCaption, const std::string& text) {
  result.AddObject(ZelWarning(Translate(warningCaption), Translate(text)).ToXml());
}

void Diagnosis::AddFormattedTextFile(XmlObject& result, const std::string& fileName) {
  result.AddObject(XmlObject::Element(xmldef::formattedTextFile, {{xmldef::filename, fileName}}));
}
