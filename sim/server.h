#pragma once

#include <string>

#include "platform/backend.h"
#include "sim/board.h"
#include "sim/card.h"
#include "sim/clock.h"
#include "sim/pci.h"
#include "sim/processor.h"
#include "sim/wire.h"

namespace sim {

// A simulated server, described by a <server> element (docs/simulator.md). While it lives, the library talks to it
// and not to Linux. There is one at a time, and it must outlive the component that uses it.
class Server : public Backend, private ServerFacts {
 public:
  // Both raise a standard exception for a description that is of no use.
  explicit Server(const XmlObject& description);
  static XmlObject Load(const std::string& path);
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  ~Server() override;

  // Null while there is none.
  static Server* Active();

  ServerFacts& GetFacts() override { return *this; }
  PciBus& GetPci() override { return pci; }
  BoardPort& GetBoard() override { return board; }
  ProcessorPort& GetProcessor() override { return processor; }
  Clock& GetClock() override { return clock; }
  IpmiPort& GetIpmi() override { return card; }

  std::shared_ptr<Settings> settings;
  std::string productName;
  Wire wire;
  VirtualClock clock;
  Card card;
  Pci pci;
  Board board;
  Processor processor;

 private:
  std::shared_ptr<const Settings> GetSettings() override { return settings; }
  std::string GetProductName() override { return productName; }
};

}  // namespace sim

// For a host that loads this library by name: installs the server of that file for the rest of the process.
// Raises a standard exception when the file is of no use.
extern "C" void InstallSimulatedServer(const char* path);
