#pragma once

#include "platform/backend.h"
#include "sim/wire.h"

namespace sim {

// Configuration reads go over the line "pci", with the double word's index as their command.
class Pci : public PciBus {
 public:
  struct Function : PciFunction {
    unsigned bist = 0;  // the built-in self-test register
  };

  // From the server's <pci at="BUS:DEVICE.FUNCTION" vendor device subVendor subDevice bist> elements.
  Pci(const XmlObject& server, Wire& wire);

  std::vector<PciFunction> ListFunctions() override { return {functions.begin(), functions.end()}; }
  std::optional<std::uint32_t> ReadConfig(PciLocation location, std::uint8_t dwordIndex) override;

  std::vector<Function> functions;

 private:
  Wire& wire;
};

}  // namespace sim
