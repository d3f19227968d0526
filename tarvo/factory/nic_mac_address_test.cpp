#include "tarvo/factory/nic_mac_address_test.h"

#include "framework/common/mac_list.h"
#include "platform/trace.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<NicMacAddressTest> registrar;

}  // namespace

NicMacAddressTest::NicMacAddressTest(Device* device) : Persistable(tarvoxml::nicMacAddressTest, device) {
  Describe("NIC MAC Address Test", "Confirm MAC address of Tarvo NIC", {.interactive = true, .singleThread = true});
}

bool NicMacAddressTest::DoRun(const XmlObject& /*run*/) {
  const MacList prefixes("maclist Tag not found");
  const MacAddress mac = ReadNetwork(Processor()).mac;
  TraceMac(mac);

  const std::optional<std::string> match = prefixes.Find([&](const std::string& entry) {
    dbgprintf("mac=%s\n", entry.c_str());
    const auto octet = [&](std::size_t position) { return HexDigits(entry.substr(position), 2); };
    return octet(0) == mac[0] && octet(3) == mac[1] && octet(6) == mac[2];
  });
  if (!match) {
    dbgprintf("I am thorwing\n");
    throw ZelError("Nic MAC Address Error");
  }
  dbgprintf("matched mac=%s actualmac=%x %x %x\n", match->c_str(), mac[0], mac[1], mac[2]);
  dbgprintf("Matched is true?\n");
  return true;
}
