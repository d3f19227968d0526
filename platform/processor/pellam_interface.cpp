#include "platform/processor/pellam_interface.h"

#include "platform/dvm.h"
#include "platform/errors.h"
#include "platform/packet.h"

bool PellamInterface::checktarvodriver() { return CurrentBackend().GetProcessor().IsDriverInstalled(); }

std::string PellamInterface::GetStatusMessage(int status) {
  if (status == 0) return "success";
  if (status == ProcessorPort::kNoDriver) return "driver not installed";
  return strprintf("driver status %d", status);
}

int PellamInterface::OpenChannel() { return port.Open(channel); }

unsigned long PellamInterface::Get_HW_Version() const { return dvmPellamHWVersion(); }

bool PellamInterface::CheckLhwAccessFirmwareVersion() const {
  unsigned major = 0;
  unsigned minor = 0;
  return dvmGetPellamFWRevision(&major, &minor);
}

bool PellamInterface::SetCLI_Configuration(std::uint8_t first, std::uint8_t second, std::uint8_t baudCode,
                                           std::uint8_t fourth) const {
  const std::optional<bool> accepted = port.ConfigureSerialPort({first, second, baudCode, fourth});
  if (!accepted) throw CommunicationError("The serial port set-up was not answered");
  return *accepted;
}

LoopbackStatus PellamInterface::TestNetworkLoopback(std::uint32_t mode, std::uint32_t count) const {
  const std::optional<std::vector<std::uint8_t>> block = port.Loopback(mode, count);
  if (!block) throw CommunicationError(strprintf("Loopback request %u was not answered", mode));
  const PacketView fields(*block);
  return {.state = fields.U32(12),
          .sent = fields.U32(16),
          .received = fields.U32(20),
          .bad = fields.U32(24),
          .discarded = fields.U32(28)};
}
