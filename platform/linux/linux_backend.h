#pragma once

#include "platform/backend.h"
#include "platform/linux/linux_board.h"
#include "platform/linux/linux_ipmi.h"
#include "platform/linux/linux_pci.h"
#include "platform/linux/linux_processor.h"

// The machine that the library runs on.
class LinuxBackend : public Backend, private ServerFacts, private Clock {
 public:
  ServerFacts& GetFacts() override { return *this; }
  PciBus& GetPci() override { return pci; }
  BoardPort& GetBoard() override { return board; }
  ProcessorPort& GetProcessor() override { return processor; }
  Clock& GetClock() override { return *this; }
  IpmiPort& GetIpmi() override { return ipmi; }

 private:
  std::shared_ptr<const Settings> GetSettings() override;
  std::string GetProductName() override;
  std::chrono::microseconds Now() override;
  void Sleep(std::chrono::milliseconds duration) override;

  LinuxIpmi ipmi{{"/dev/ipmi0", "/dev/ipmi/0", "/dev/ipmidev/0"}, std::chrono::seconds(10)};
  LinuxPci pci{"/sys/bus/pci/devices"};
  LinuxBoard board;
  LinuxProcessor processor;
};
