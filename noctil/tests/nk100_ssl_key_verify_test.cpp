#include "noctil/tests/nk100_ssl_key_verify_test.h"

#include "noctil/noctil_nk100_device.h"
#include "platform/trace.h"

namespace {

const ClassRegistrar<NK100SSLKeyVerifyTest> registrar;

constexpr std::uint8_t kKeyDevice = 1;
constexpr std::uint8_t kKeyOffset = 12;
constexpr std::uint8_t kKeyLength = 16;

// The key follows a byte with its count. What did not come counts as zero.
bool HoldsKey(const IpmiReply& reply) {
  for (std::size_t i = 1; i <= kKeyLength; ++i) {
    if (reply.ByteOrZero(i) != 0) return true;
  }
  return false;
}

}  // namespace

NK100SSLKeyVerifyTest::NK100SSLKeyVerifyTest(Device* device) : Persistable(kelbyxml::NK100SSLKeyVerifyTest, device) {
  Describe("NK100 SSL Key Verify test", "Verifies whether the NK100 SSL key is programmed correctly",
           {.quick = true, .complete = true});
}

bool NK100SSLKeyVerifyTest::DoRun(const XmlObject& /*run*/) {
  const IpmiRequest request = {IPMI_READ_FRU_DATA, {kKeyDevice, kKeyOffset, 0, kKeyLength}};
  dbgprintf("IPMI Request: %02x %02x %02x %02x\n", request.data[0], request.data[1], request.data[2], request.data[3]);
  const auto* card = dynamic_cast<const NoctilNk100Device*>(GetDevice());
  const IpmiReply reply = card ? card->Ask(request, 1 + kKeyLength) : IpmiReply{{}, request.command};
  if (!reply) dbgprintf("Test fails: No ack from NK1000 SSL Key Read request \n");
  dbgprintf("IPMI Response: comp_code = %02x, data_len = %02zu\n\t", reply.completionCode, reply.data.size());

  if (!HoldsKey(reply)) {
    dbgprintf("Test fails: all key values are zero\n");
    throw ZelError(Translate("NK100 SSL Key Invalid:"), "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ");
  }
  return reply.carried;
}
