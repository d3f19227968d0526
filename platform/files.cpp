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

std::optional<std::string> ReadAll(const FileDescriptor& file) {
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

// The name that a path's links lead to, whether or not a file has it yet.
std::filesystem::path BehindLinks(std::filesystem::path path) {
  constexpr int kMostLinks = 40;  // as in the kernel
  std::error_code isNoLink;
  for (int links = 0; links < kMostLinks; ++links) {
    const std::filesystem::path next = std::filesystem::read_symlink(path, isNoLink);
    if (isNoLink) break;
    path = path.parent_path() / next;
  }
  return path;
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (descriptor >= 0) close(descriptor);
}

FileDescriptor FileDescriptor::Open(const std::string& path, int flags, mode_t mode) {
  return FileDescriptor(static_cast<int>(TEMP_FAILURE_RETRY(open(path.c_str(), flags | O_CLOEXEC, mode))));
}

std::optional<std::string> ReadFile(const std::string& path) { return ReadAll(FileDescriptor::Open(path, O_RDONLY)); }

std::optional<std::string> ReadRegularFile(const std::string& path) {
  const auto isRegular = [](const struct stat& status) {
    if (S_ISREG(status.st_mode)) return true;
    errno = EINVAL;
    return false;
  };
  // Opening a device can have effects of its own, such as making it this process's terminal, so only the name is
  // looked at first. Should the file be replaced before the open, that open must neither wait nor take a terminal.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !isRegular(status)) return std::nullopt;
  const FileDescriptor file = FileDescriptor::Open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (!file || fstat(file.Get(), &status) != 0 || !isRegular(status)) return std::nullopt;
  return ReadAll(file);
}

bool ReplaceFile(const std::string& path, std::string_view content, mode_t modeIfNew) {
  // A rename would replace anything: a device, a folder, a link, or a file that the user may not write.
  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && !S_ISREG(existing.st_mode)) {
    errno = EINVAL;
    return false;
  }
  if (exists && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
  const std::string target = BehindLinks(path);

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
