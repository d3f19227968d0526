#pragma once

#include <string>

#include "component/keywords.h"
#include "framework/options.h"
#include "tarvo/factory/controller_eeprom.h"

// How a run names the unit's serial number. Input that is of no use raises BadParameter.

inline constexpr OptionTexts kSerialNumberPathOption = {tarvoxml::path, "Path", "Path for SN.TXT file"};

// The path option is a prefix: no separator is put in.
std::string SerialNumberFileName(const XmlObject& run);
// The file's first word, after any byte-order mark and less the NULs that end it. Raises FileOpenFailed for a file
// that cannot be read, and BadParameter for a word that is not printable ASCII.
std::string ReadSerialNumberFile(const std::string& name);

// The options that the writer and the verifier share.
class SerialNumberOptions {
 public:
  static void Describe(XmlObject& element, const char* serialNumberDescription);
  explicit SerialNumberOptions(const XmlObject& run);

  // The serial number for a text from the serialnumber option or from a scan.
  std::string Accept(const std::string& text) const;

  // The characters before the start byte are not stored, and the field is shorter by as many. A number of which
  // nothing is left for that field is of no use.
  std::string StoredPart(const std::string& serialNumber) const;
  EepromField Field() const;

  const unsigned startByte;
  const std::string given;

 private:
  const bool uppercase;
};
