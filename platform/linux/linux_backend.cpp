#include "platform/linux/linux_backend.h"

#include <thread>

#include "platform/errors.h"
#include "platform/files.h"

std::shared_ptr<const Settings> LinuxBackend::GetSettings() {
  return std::make_shared<const Settings>(Settings::FromEnvironment());
}

std::string LinuxBackend::GetProductName() {
  const std::string path = "/sys/class/dmi/id/product_name";
  const std::optional<std::string> name = ReadFile(path);
  if (!name) throw ZelError("The product name cannot be read", path);
  return StringParseUtility::Trim(*name);
}

std::chrono::microseconds LinuxBackend::Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void LinuxBackend::Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }
