#include "framework/os.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace {

off_t GetFileLength(int descriptor) {
  const off_t position = lseek(descriptor, 0, SEEK_CUR);
  if (position < 0) return -1;
  const off_t length = lseek(descriptor, 0, SEEK_END);
  return lseek(descriptor, position, SEEK_SET) < 0 ? -1 : length;
}

int LockSection(int descriptor, int command) {
  const off_t length = GetFileLength(descriptor);
  return length < 0 ? -1 : lockf(descriptor, command, length);
}

}  // namespace

bool FileExists(const std::string& path) {
  return static_cast<bool>(FileDescriptor::Open(path, O_RDONLY | O_NONBLOCK));
}

int lockfile(int descriptor) { return LockSection(descriptor, F_LOCK); }

int unlockfile(int descriptor) { return LockSection(descriptor, F_ULOCK); }

std::string GetLibName(const char* path) {
  std::string_view name = Split(path, '/').back();
  if (name.starts_with("lib")) name.remove_prefix(3);
  return std::string(name.substr(0, name.find(".so")));
}

void* OpenDynamicLib(const char* file) {
  void* library = dlopen(file, RTLD_LAZY);
  if (!library) dbgprintf("%s\n", dlerror());
  return library;
}

void* GetFnAddress(void* library, const char* symbol) { return dlsym(library, symbol); }

int CloseDynamicLib(void* library) { return dlclose(library); }
