#include "platform/local_config.h"

#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/strings.h"

namespace {

// Where a key stands in a file's text, or would.
struct Place {
  std::optional<std::size_t> afterHeading;  // the end of the section's heading line, before its line feed
  std::optional<std::string_view> value;    // from the "=" to the line end, pointing into the text
};

bool IsNamed(std::string_view text, std::string_view name) {
  return compare_nocase(StringParseUtility::Trim(text), name) == 0;
}

Place Locate(std::string_view text, std::string_view section, std::string_view key) {
  Place place;
  bool inSection = false;
  // A byte-order mark stays where it is, but is not part of the first line.
  for (std::string_view line : Split(WithoutByteOrderMark(text), '\n')) {
    const std::string trimmed = StringParseUtility::Trim(line);
    const std::size_t equals = line.find('=');
    if (trimmed.starts_with('[')) {
      inSection = IsNamed(trimmed.substr(1, trimmed.find(']') - 1), section);
      if (inSection && !place.afterHeading) place.afterHeading = line.data() + line.size() - text.data();
    } else if (inSection && equals != std::string_view::npos && IsNamed(line.substr(0, equals), key)) {
      if (line.ends_with('\r')) line.remove_suffix(1);
      place.value = line.substr(equals + 1);
      break;
    }
  }
  return place;
}

}  // namespace

std::string GetLocalConfigString(std::string_view section, std::string_view key, std::string_view absent,
                                 std::size_t maxLength, const std::string& file) {
  const std::string text = ReadFile(file).value_or("");
  return StringParseUtility::Trim(Locate(text, section, key).value.value_or(absent)).substr(0, maxLength);
}

bool IsLocalConfigValue(std::string_view value) {
  return value.find_first_of("\r\n") == std::string_view::npos && StringParseUtility::Trim(value) == value;
}

bool WriteLocalConfigString(std::string_view section, std::string_view key, std::string_view value,
                            const std::string& file) {
  if (!IsLocalConfigValue(value)) return false;
  const std::optional<std::string> existing = ReadFile(file);
  // A file that is there but unreadable would lose its other lines.
  if (!existing && (access(file.c_str(), F_OK) == 0 || errno != ENOENT)) return false;

  std::string text = existing.value_or("");
  // A file in a wide encoding, such as UTF-16, holds NULs: 8-bit lines in it would leave a file of two encodings.
  if (text.find('\0') != std::string::npos) return false;
  const std::string lineEnd = text.find("\r\n") == std::string::npos ? "\n" : "\r\n";
  if (!WithoutByteOrderMark(text).empty() && !text.ends_with('\n')) text += lineEnd;
  const std::string line = std::string(key) + "=" + std::string(value) + lineEnd;

  const Place place = Locate(text, section, key);
  if (place.value) {
    text.replace(place.value->data() - text.data(), place.value->size(), value);
  } else if (place.afterHeading) {
    text.insert(*place.afterHeading + 1, line);
  } else {
    text += "[" + std::string(section) + "]" + lineEnd + line;
  }
  return ReplaceFile(file, text, 0600);
}
