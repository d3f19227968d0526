#include "platform/linux/linux_pci.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/packet.h"

namespace {

bool ReadId(const std::filesystem::path& file, std::uint16_t& id) {
  return StringParseUtility::StringToValue(ReadFile(file).value_or(""), id, 16);
}

}  // namespace

std::map<std::filesystem::path, PciLocation> LinuxPci::ListFolders() const {
  std::error_code error;
  const std::filesystem::directory_iterator listing(devices, error);
  // A machine without a PCI bus has no such folder.
  if (error && error != std::errc::no_such_file_or_directory) {
    throw ZelError("The PCI devices cannot be listed", devices.string() + ": " + error.message());
  }
  std::map<std::filesystem::path, PciLocation> folders;
  for (const std::filesystem::path& folder : listing) {
    PciLocation at;
    if (std::sscanf(folder.filename().c_str(), "%*x:%2hhx:%2hhx.%1hhx", &at.bus, &at.device, &at.function) == 3) {
      folders.emplace(folder, at);
    }
  }
  return folders;
}

std::vector<PciFunction> LinuxPci::ListFunctions() {
  std::vector<PciFunction> functions;
  for (const auto& [folder, location] : ListFolders()) {
    PciIdentity id;
    if (ReadId(folder / "vendor", id.vendor) && ReadId(folder / "device", id.device) &&
        ReadId(folder / "subsystem_vendor", id.subVendor) && ReadId(folder / "subsystem_device", id.subDevice)) {
      functions.push_back({location, id});
    }
  }
  return functions;
}

std::optional<std::uint32_t> LinuxPci::ReadConfig(PciLocation location, std::uint8_t dwordIndex) {
  // A location names no PCI domain; the lowest domain that has it is meant.
  for (const auto& [folder, at] : ListFolders()) {
    if (at != location) continue;
    const FileDescriptor config = FileDescriptor::Open(folder / "config", O_RDONLY);
    Packet dword(4);
    if (!config || pread(config.Get(), dword.Bytes().data(), 4, dwordIndex * 4) != 4) break;
    return dword.View().U32(0);
  }
  return std::nullopt;
}
