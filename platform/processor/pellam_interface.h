#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend.h"

struct LoopbackStatus {
  std::uint32_t state;  // not 0 while a loopback runs
  std::uint32_t sent;
  std::uint32_t received;
  std::uint32_t bad;
  std::uint32_t discarded;
};

// The processor's driver, its host channel and its loopbacks. A request that is not answered raises CommunicationError.
class PellamInterface {
 public:
  static bool checktarvodriver();
  static std::string GetStatusMessage(int status);

  // 0 when the host channel works. It stays open as long as this object lives.
  int OpenChannel();

  // The processor's generation, from 1; 0 when there is no processor.
  unsigned long Get_HW_Version() const;
  // True when the firmware answers, which is all that the loopbacks need of it.
  bool CheckLhwAccessFirmwareVersion() const;
  // True when the serial port took the setting.
  bool SetCLI_Configuration(std::uint8_t first, std::uint8_t second, std::uint8_t baudCode, std::uint8_t fourth) const;
  LoopbackStatus TestNetworkLoopback(std::uint32_t mode, std::uint32_t count) const;

 private:
  ProcessorPort& port = CurrentBackend().GetProcessor();
  std::unique_ptr<ProcessorChannel> channel;
};
