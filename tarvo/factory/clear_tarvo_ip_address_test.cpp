#include "tarvo/factory/clear_tarvo_ip_address_test.h"

#include "platform/trace.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<ClearTarvoIpAddressTest> registrar;

SmifNicConfig ReadConfig(Tarvoclass& processor) {
  dbgprintf("Getting current IOP NIC configuration\n");
  const SmifReply reply = Send(processor, SmifRequest(SMIF_GET_NIC_CONFIG));
  if (reply.Status() != 0) {
    dbgprintf("Failed retrieving the current IOP NIC configuration\n");
    throw ZelError("Failed Retrieving Tarvo NIC Settings");
  }
  dbgprintf("Got current IOP NIC configuration\n");
  return SmifNicConfig(reply);
}

void WriteConfig(Tarvoclass& processor, const SmifNicConfig& config, int step) {
  if (Send(processor, config.WriteRequest()).Status() != 0) {
    dbgprintf("Failed setting new NIC settings %d\n", step);
    throw ZelError("Failed Setting Tarvo NIC Settings");
  }
  dbgprintf("Successfully set new NIC settings %d\n", step);
}

}  // namespace

ClearTarvoIpAddressTest::ClearTarvoIpAddressTest(Device* device) : Persistable(tarvoxml::clearTarvoIpTest, device) {
  Describe("Clear Tarvo IP Address Test", "Reset the assigned Tarvo IOP IP Address",
           {.singleThread = true, .destructive = true});
}

bool ClearTarvoIpAddressTest::DoRun(const XmlObject& /*run*/) {
  SmifNicConfig config = ReadConfig(Processor());
  if (!config.HasIpAddress()) {
    dbgprintf("Tarvo IOP IP Address is already cleared\n");
    return true;
  }

  dbgprintf("Clear enable DHCP client bit\n");
  config.EnableDhcpClient(false);
  dbgprintf("Clear domain suffix\n");
  config.ClearDomainSuffix();
  dbgprintf("Clear IP / Mask pair\n");
  config.ClearAddressAndMask();
  dbgprintf("Setting new NIC configuration 1\n");
  WriteConfig(Processor(), config, 1);

  dbgprintf("Set enable DHCP client bit\n");
  config.EnableDhcpClient(true);
  dbgprintf("Setting NIC configuration 2\n");
  WriteConfig(Processor(), config, 2);
  return true;
}
