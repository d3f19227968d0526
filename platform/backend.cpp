#include "platform/backend.h"

#include <atomic>

#include "platform/linux/linux_backend.h"
#include "platform/never_destroyed.h"

namespace {

std::atomic<Backend*> installed = nullptr;

}  // namespace

Backend& CurrentBackend() {
  if (Backend* backend = installed) return *backend;
  static NeverDestroyed<LinuxBackend> thisMachine;
  return *thisMachine;
}

void InstallBackend(Backend* backend) { installed = backend; }
