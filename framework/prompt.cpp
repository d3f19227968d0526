#include "framework/prompt.h"

#include "component/test_component.h"
#include "framework/test.h"
#include "platform/translator.h"

void Prompt::Set(std::string newTestName, std::string newDeviceName, std::string newTestCaption,
                 std::string newDeviceCaption, int newLoop, int newRecordNum, bool newSuperLedTest,
                 bool newPlainTitle) {
  testName = std::move(newTestName);
  deviceName = std::move(newDeviceName);
  testCaption = std::move(newTestCaption);
  deviceCaption = std::move(newDeviceCaption);
  loop = newLoop;
  recordNum = newRecordNum;
  superLedTest = newSuperLedTest;
  plainTitle = newPlainTitle;
}

std::string Prompt::PromptUserText(const std::string& text, const std::vector<std::string>& options,
                                   const std::string& type, const std::string& width, const std::string& height) {
  XmlObject element = XmlObject::Element(xmldef::diagPrompt,
                                         {{xmldef::test, testName},
                                          {xmldef::device, deviceName},
                                          {xmldef::type, type},
                                          {xmldef::width, width},
                                          {xmldef::height, height},
                                          {xmldef::loop, ToText(loop)},
                                          {xmldef::recordNum, ToText(recordNum)}},
                                         text);
  if (superLedTest) element.SetAttribute(xmldef::titleCaption, Translate("Super LED Test"));
  if (plainTitle) element.SetAttribute(xmldef::titleCaption, "  ");

  const SuperLEDPrompt leds;
  for (std::size_t i = 0; i < options.size(); ++i) {
    XmlObject option = XmlObject::Element(xmldef::option, {{xmldef::caption, Translate(options[i])}});
    if (superLedTest && i < leds.hotkeys.size()) {
      option.SetAttribute(xmldef::hotkey, leds.hotkeys[i]);
      option.SetAttribute(xmldef::image, leds.images[i]);
    }
    element.AddObject(std::move(option));
  }

  WriteEventLog(Translate("Test Prompts User"), (deviceCaption.empty() ? deviceName : deviceCaption) + " - " +
                                                    (testCaption.empty() ? testName : testCaption) + ";" + text);
  return XmlObject(GetPromptResponse(element.GetXmlString())).GetAttributeValue(xmldef::value);
}

void Prompt::WriteEventLog(const std::string& caption, const std::string& description) {
  Device::WriteEventLog(caption, description);
}

std::string Prompt::GetPromptResponse(const std::string& xml) {
  return pTestComponent ? pTestComponent->SendEventNotification(xml) : "";
}

void SuperLEDPrompt::getItems() {
  constexpr const char* kRows[][3] = {
      {"Keyboard", "kbDevice.BMP", "k"},      {"Hard Drive", "HDSCSI.BMP", "h"},
      {"CDROM Drive", "cdrom.BMP", "c"},      {"Floppy Drive", "diskette.BMP", "f"},
      {"Tape Drive", "TAPE.BMP", "t"},        {"Zip Drive", "zipDrive.BMP", "z"},
      {"DVD Drive", "DVD.BMP", "v"},          {"Green Power LED", "PowerLed.BMP", "p"},
      {"Red Power LED", "PowerLed.BMP", "l"}, {"CDRW Drive", "CDRWM.BMP", "r"},
      {"DVDRW Drive", "DVD.BMP", "w"},        {"Combo Drive", "cdrom.BMP", "m"},
  };
  for (const auto& [caption, image, hotkey] : kRows) {
    captions.push_back(Translate(caption));
    images.emplace_back(image);
    hotkeys.emplace_back(hotkey);
  }
}

ConcurrentPrompt::ConcurrentPrompt(Test* test, std::string text, std::vector<std::string> options, std::string type,
                                   std::string width, std::string height)
    : test(test),
      text(std::move(text)),
      options(std::move(options)),
      type(std::move(type)),
      width(std::move(width)),
      height(std::move(height)) {}

void ConcurrentPrompt::run() { result = test->PromptUser(text, options, type, width, height); }
