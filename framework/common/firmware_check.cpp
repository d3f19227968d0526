#include "framework/common/firmware_check.h"

#include <fcntl.h>

#include "framework/failures.h"
#include "platform/files.h"
#include "platform/trace.h"

namespace {

// A single value counts only when it begins with a decimal digit.
std::string SingleValue(const XmlObject& run, const char* name) {
  const std::string text = run.GetAttributeValue(name);
  return IsDigit(text[0]) ? text : "";
}

// One of two values of fixed width that stand on either side of one separator.
std::string_view Half(std::string_view pair, std::size_t width, std::size_t index) {
  return pair.substr(std::min(index * (width + 1), pair.size()), width);
}

}  // namespace

void Firmware::Trace() const {
  const PackedDate shown = date.value_or(PackedDate{});
  dbgprintf("trevision = %x \ntmonth = %x \ntday = %x \ntyear = %x \n", revision, shown.month, shown.day,
            shown.yearField);
}

void FirmwareCheck::DescribeOptions(XmlObject& element) {
  for (const OptionTexts& option : kExpectedValues) element.AddObject(TextOption(option));
  element.AddObject(SwitchOption(kFlag));
  element.AddObject(TextOption(kFile));
}

FirmwareCheck::FirmwareCheck(const XmlObject& run)
    : single{.revision = HexDigits(SingleValue(run, tarvoxml::romrevision), 4),
             .month = LeadingInt(SingleValue(run, tarvoxml::rommonth)),
             .day = LeadingInt(SingleValue(run, tarvoxml::romday)),
             .year = LeadingInt(SingleValue(run, tarvoxml::romyear))},
      revisions(run.GetAttributeValue(tarvoxml::rom2revision)),
      months(run.GetAttributeValue(tarvoxml::rom2month)),
      days(run.GetAttributeValue(tarvoxml::rom2day)),
      years(run.GetAttributeValue(tarvoxml::rom2year)),
      flagFile(IsOn(run, tarvoxml::flag) ? run.GetAttributeValue(tarvoxml::file) : "") {
  dbgprintf("revision = %x \nmonth = %x \nday = %x \nyear = %x \n", single.revision, single.month, single.day,
            single.year);
}

void FirmwareCheck::Judge(const Firmware& actual, bool traceMismatch) const {
  actual.Trace();
  if (!MatchesSingleValues(actual)) {
    if (traceMismatch && flagFile.empty()) {
      dbgprintf("trevision = %x romrevision = %x mismatch\n", actual.revision, single.revision);
    }
    ReportMismatch();
  }

  const int missing = revisions.empty() + months.empty() + days.empty() + years.empty();
  if (missing == 4) return;
  if (missing > 0) throw BadParameter();
  if (!MatchesAnAlternative(actual)) ReportMismatch();
}

bool FirmwareCheck::MatchesSingleValues(const Firmware& actual) const {
  const auto allows = [](auto expected, int value) { return expected == 0 || std::cmp_equal(expected, value); };
  if (!allows(single.revision, actual.revision)) return false;
  return !actual.date || (allows(single.month, actual.date->month) && allows(single.day, actual.date->day) &&
                          allows(single.year, actual.date->Year()));
}

bool FirmwareCheck::MatchesAnAlternative(const Firmware& actual) const {
  const auto matches = [&](const Expected& expected) {
    if (expected.revision != actual.revision) return false;
    return !actual.date || (expected.month == actual.date->month && expected.day == actual.date->day &&
                            expected.year == actual.date->Year());
  };
  const Expected first = Alternative(0);
  const Expected second = Alternative(1);
  return matches(first) || matches(second);
}

FirmwareCheck::Expected FirmwareCheck::Alternative(std::size_t index) const {
  const Expected expected = {.revision = HexDigits(Half(revisions, 3, index), 3),
                             .month = LeadingInt(Half(months, 2, index)),
                             .day = LeadingInt(Half(days, 2, index)),
                             .year = LeadingInt(Half(years, 4, index))};
  dbgprintf("%zu m = %x d = %x y = %x r = %x \n", index + 1, expected.month, expected.day, expected.year,
            expected.revision);
  return expected;
}

void FirmwareCheck::ReportMismatch() const {
  if (flagFile.empty()) throw ZelError("Firmware Revision Does Not Match");
  if (!FileDescriptor::Open(flagFile, O_RDWR | O_CREAT | O_TRUNC)) throw FileOpenFailed();
}
