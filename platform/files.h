#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Owns an open file descriptor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor = -1) : descriptor(descriptor) {}
  FileDescriptor(FileDescriptor&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    std::swap(descriptor, other.descriptor);
    return *this;
  }
  ~FileDescriptor();

  // Opens with the flags of open(2); the host's child processes do not inherit the descriptor.
  static FileDescriptor Open(const std::string& path, int flags, mode_t mode = 0666);

  explicit operator bool() const { return descriptor >= 0; }
  int Get() const { return descriptor; }

 private:
  int descriptor;
};

// The whole file; nothing when it cannot be read or is far larger than any file of ours.
std::optional<std::string> ReadFile(const std::string& path);
// The same of a regular file. Anything else, such as a pipe, a device or a folder, is refused at once with EINVAL and
// left alone: it is not opened.
std::optional<std::string> ReadRegularFile(const std::string& path);

// Writes beside the file and renames, so that a reader finds the old content or the new, never half of either.
// An existing file must be writable and keeps its mode; a link stays a link. False, with errno set, when the file is
// left as it was.
[[nodiscard]] bool ReplaceFile(const std::string& path, std::string_view content, mode_t modeIfNew);
