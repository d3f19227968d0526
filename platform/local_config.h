#pragma once

#include <string>
#include <string_view>

// INI files: "[section]" lines, each followed by its "key=value" lines. Names are compared in any case, and
// white space around a name or a value does not count.

// The value, cut to `maxLength` characters; `absent` when the file, the section or the key is missing.
std::string GetLocalConfigString(std::string_view section, std::string_view key, std::string_view absent,
                                 std::size_t maxLength, const std::string& file);

// False for a value that would not read back as written: one with a line break or with white space at an end.
bool IsLocalConfigValue(std::string_view value);

// Stores the value and keeps the file's other lines and its mode; a new file is for its owner alone. A file that holds
// a NUL is no text that this can change. False when the file is left as it was.
[[nodiscard]] bool WriteLocalConfigString(std::string_view section, std::string_view key, std::string_view value,
                                          const std::string& file);
