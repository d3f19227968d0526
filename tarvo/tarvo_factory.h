#pragma once

#include <memory>
#include <string>

#include "tarvo/pellam_device.h"

// Creates the processor devices for discovery. Running out of memory raises ZelError.
class TarvoFactory {
 public:
  static TarvoFactory* Singleton();
  static void Cleanup() { delete std::exchange(singleton, nullptr); }

  std::unique_ptr<PellamDevice> NewPellamDevice(const std::string& name) const;
  std::unique_ptr<TarvoDevice> NewTarvoDevice() const;

 private:
  TarvoFactory() = default;

  // A plain pointer, because a component's destructor calls Cleanup while the library is still loading.
  static inline TarvoFactory* singleton = nullptr;
};
