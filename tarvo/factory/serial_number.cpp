#include "tarvo/factory/serial_number.h"

#include <algorithm>

#include "platform/files.h"
#include "tarvo/factory/scan.h"

namespace {

constexpr EepromField kWholeField = ControllerEeprom::kSerialNumber;

std::string Checked(std::string serialNumber) {
  if (serialNumber.empty() || serialNumber.size() > kWholeField.length) throw BadParameter();
  return serialNumber;
}

unsigned ReadStartByte(const XmlObject& run) {
  const std::string text = run.GetAttributeValue(tarvoxml::startbyte);
  const unsigned startByte = IsDigit(text[0]) ? LeadingInt(text) : 0;
  if (startByte > kWholeField.length) throw BadParameter();
  return startByte;
}

}  // namespace

std::string SerialNumberFileName(const XmlObject& run) { return run.GetAttributeValue(tarvoxml::path) + "sn.txt"; }

std::string ReadSerialNumberFile(const std::string& name) {
  const std::optional<std::string> content = ReadFile(name);
  if (!content) throw FileOpenFailed();
  const std::string text = StringParseUtility::Trim(WithoutByteOrderMark(*content));
  std::string word(text.begin(), std::ranges::find_if(text, IsSpace));
  // A program that writes its whole buffer leaves NULs after the number. Anything after a NUL, as in UTF-16, makes
  // the word no number that a label could carry.
  word.erase(word.find_last_not_of('\0') + 1);
  if (!std::ranges::all_of(word, [](unsigned char c) { return c > ' ' && c < 0x7F; })) throw BadParameter();
  return Checked(std::move(word));
}

void SerialNumberOptions::Describe(XmlObject& element, const char* serialNumberDescription) {
  element.AddObject(
      CountOption({tarvoxml::startbyte, "Start Byte", "Byte or Character to start on counting from 0"}, 0));
  element.AddObject(TextOption({tarvoxml::serialnumber, "Serial Number", serialNumberDescription}));
  element.AddObject(TextOption(kSerialNumberPathOption));
  element.AddObject(SwitchOption(kUppercaseOption));
}

SerialNumberOptions::SerialNumberOptions(const XmlObject& run)
    : startByte(ReadStartByte(run)),
      given(run.GetAttributeValue(tarvoxml::serialnumber)),
      uppercase(IsOn(run, tarvoxml::uppercase)) {}

std::string SerialNumberOptions::Accept(const std::string& text) const {
  return Checked(uppercase ? ToUpper(text) : text);
}

std::string SerialNumberOptions::StoredPart(const std::string& serialNumber) const {
  // The last start byte leaves no field, and so nothing that a blank could replace or be found in.
  if (Field().length == 0) return "";
  if (startByte >= serialNumber.size()) throw BadParameter();
  return serialNumber.substr(startByte);
}

EepromField SerialNumberOptions::Field() const { return {kWholeField.offset, kWholeField.length - startByte}; }
