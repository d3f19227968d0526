#include "host/state_file.h"

#include <sys/stat.h>

#include <stdexcept>

#include "platform/files.h"
#include "platform/persistence/streams.h"

namespace {

std::optional<ino_t> InodeOf(const std::string& path) {
  struct stat file {};
  return stat(path.c_str(), &file) == 0 ? std::optional(file.st_ino) : std::nullopt;
}

}  // namespace

StateFile::StateFile(std::string name) : path(std::move(name)), inodeBefore(InodeOf(path)) {
  if (!inodeBefore) return;
  const std::optional<std::string> content = ReadRegularFile(path);
  if (!content) throw std::runtime_error("cannot read " + path);
  if (!content->empty() && !content->starts_with(kStateFileSignature)) {
    throw std::runtime_error(path + " is not a state file, and is left as it is");
  }
}

// A save puts a new file in the place of the old.
void StateFile::RequireSaved() const {
  if (!path.empty() && InodeOf(path) == inodeBefore) {
    throw std::runtime_error("cannot save the state to " + path + " (--debug tells why)");
  }
}
