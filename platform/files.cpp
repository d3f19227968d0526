#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/strings.h"

namespace {

// Stops a read of something without an end, such as /dev/zero.
constexpr std::size_t kLargestFile = 64 << 20;

bool WriteAll(const FileDescriptor& file, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = TEMP_FAILURE_RETRY(write(file.Get(), content.data(), content.size()));
    if (written <= 0) return false;
    content.remove_prefix(written);
  }
  return fsync(file.Get()) == 0;
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (descriptor >= 0) close(descriptor);
}

FileDescriptor FileDescriptor::Open(const std::string& path, int flags, mode_t mode) {
  return FileDescriptor(static_cast<int>(TEMP_FAILURE_RETRY(open(path.c_str(), flags | O_CLOEXEC, mode))));
}

std::optional<std::string> ReadFile(const std::string& path) {
  const FileDescriptor file = FileDescriptor::Open(path, O_RDONLY);
  if (!file) return std::nullopt;
  std::string content;
  std::array<char, 16384> block;
  while (content.size() <= kLargestFile) {
    const ssize_t length = TEMP_FAILURE_RETRY(read(file.Get(), block.data(), block.size()));
    if (length < 0) break;
    if (length == 0) return content;
    content.append(block.data(), length);
  }
  return std::nullopt;
}

bool ReplaceFile(const std::string& path, std::string_view content, mode_t modeIfNew) {
  // The rename must replace the file behind a link, not the link, and never a device or a folder.
  std::error_code absent;
  const std::string resolved = std::filesystem::canonical(path, absent);
  const std::string& target = absent ? path : resolved;
  struct stat existing {};
  const bool exists = stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    errno = EINVAL;
    return false;
  }

  const std::string draft = target + "." + ToText(std::random_device()(), 16);
  const FileDescriptor file = FileDescriptor::Open(draft, O_WRONLY | O_CREAT | O_EXCL, exists ? 0600 : modeIfNew);
  if (!file) return false;
  if (exists) {
    // Only a privileged process may give a file away; for any other the file becomes its own.
    std::ignore = fchown(file.Get(), existing.st_uid, existing.st_gid);
  }
  if ((!exists || fchmod(file.Get(), existing.st_mode & 07777) == 0) && WriteAll(file, content) &&
      std::rename(draft.c_str(), target.c_str()) == 0) {
    return true;
  }
  const int cause = errno;
  unlink(draft.c_str());
  errno = cause;
  return false;
}
