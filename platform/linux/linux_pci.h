#pragma once

#include <filesystem>
#include <map>

#include "platform/backend.h"

// The PCI functions as sysfs lists them, one folder each.
class LinuxPci : public PciBus {
 public:
  explicit LinuxPci(std::filesystem::path devices) : devices(std::move(devices)) {}

  std::vector<PciFunction> ListFunctions() override;
  std::optional<std::uint32_t> ReadConfig(PciLocation location, std::uint8_t dwordIndex) override;

 private:
  std::map<std::filesystem::path, PciLocation> ListFolders() const;

  std::filesystem::path devices;
};
