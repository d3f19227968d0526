#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// The library saves over any file that it is told to, and only traces a save that fails. This guards against both.
// The empty path names no file.
class StateFile {
 public:
  // Raises std::runtime_error for a file that holds something else.
  explicit StateFile(std::string name);
  // Raises std::runtime_error unless the library has saved since.
  void RequireSaved() const;

 private:
  std::string path;
  std::optional<ino_t> inodeBefore;
};
