#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "component/keywords.h"
#include "framework/common/formats.h"
#include "framework/options.h"

// The firmware that a device runs.
struct Firmware {
  void Trace() const;

  std::uint16_t revision;
  std::optional<PackedDate> date;  // a device that reports none is judged by its revision alone
};

// Compares a device's firmware with what a run command expects: single values, two alternatives, or both.
class FirmwareCheck {
 public:
  // In the catalogue's order: these, the flag, the file.
  static constexpr OptionTexts kExpectedValues[] = {
      {tarvoxml::romrevision, "ROM Revision", "ROM Revision in hex with no decimal point"},
      {tarvoxml::romday, "ROM Day", "ROM Release Day"},
      {tarvoxml::rommonth, "ROM Month", "ROM Release Month"},
      {tarvoxml::romyear, "ROM Year", "ROM Release Year"},
      {tarvoxml::rom2revision, "ROM Revision Multiple", "ROM Revision two acceptable values"},
      {tarvoxml::rom2day, "ROM Day Multiple", "ROM Release Day two acceptable values"},
      {tarvoxml::rom2month, "ROM Month Multiple", "ROM Release Month two acceptable values"},
      {tarvoxml::rom2year, "ROM Year Multiple", "ROM Release Year two acceptable values"},
  };
  static constexpr OptionTexts kFlag = {tarvoxml::flag, "Flag file option", "Create optional flag file"};
  static constexpr OptionTexts kFile = {tarvoxml::file, "Filename", "Filename for flag file"};
  static void DescribeOptions(XmlObject& element);

  explicit FirmwareCheck(const XmlObject& run);

  // Raises ZelError for a mismatch, unless the run asks for a flag file: then that empty file is left instead.
  // With `traceMismatch`, a failure of the single values is traced with both revisions.
  void Judge(const Firmware& actual, bool traceMismatch = false) const;

 private:
  struct Expected {
    unsigned revision;
    int month;
    int day;
    int year;
  };

  bool MatchesSingleValues(const Firmware& actual) const;
  bool MatchesAnAlternative(const Firmware& actual) const;
  Expected Alternative(std::size_t index) const;
  void ReportMismatch() const;

  Expected single;  // 0 is not compared
  std::string revisions;
  std::string months;
  std::string days;
  std::string years;
  std::string flagFile;  // empty unless one is asked for
};
