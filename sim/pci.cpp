#include "sim/pci.h"

#include <algorithm>

namespace sim {

Pci::Pci(const XmlObject& server, Wire& wire) : wire(wire) {
  for (const XmlObject* element : server.FindObjects("pci")) {
    const std::vector<unsigned> at = Numbers(element->GetAttributeValue("at"), 3, 16);
    Function& function = functions.emplace_back();
    function.location = {static_cast<std::uint8_t>(at[0]), static_cast<std::uint8_t>(at[1]),
                         static_cast<std::uint8_t>(at[2])};
    function.identity = PciIdentity::FromXml(*element);
    Read(*element, "bist", function.bist);
  }
}

std::optional<std::uint32_t> Pci::ReadConfig(PciLocation location, std::uint8_t dwordIndex) {
  const auto found = std::ranges::find(functions, location, &Function::location);
  if (found == functions.end()) return std::nullopt;

  const std::optional<Bytes> reply =
      wire.Carry({"pci", dwordIndex, {location.bus, location.device, location.function}}, [&] {
        Bytes space(1024);
        Put(space, 0x00, 2, found->identity.vendor);
        Put(space, 0x02, 2, found->identity.device);
        Put(space, 0x0C, 3, 0x804010);  // header type, latency timer, cache line size
        Put(space, 0x0F, 1, found->bist);
        const auto dword = space.begin() + dwordIndex * 4;
        return Bytes(dword, dword + 4);
      });
  if (!reply || reply->size() < 4) return std::nullopt;
  return Get(*reply, 0, 4);
}

}  // namespace sim
