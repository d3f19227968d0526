#include "platform/backend.h"

#include <atomic>

#include "platform/linux/linux_backend.h"

namespace {

std::atomic<Backend*> installed = nullptr;

}  // namespace

Backend& CurrentBackend() {
  if (Backend* backend = installed) return *backend;
  static LinuxBackend thisMachine;
  return thisMachine;
}

void InstallBackend(Backend* backend) { installed = backend; }
