#include "noctil/tests/nk100_mac_range_check_test.h"

#include <algorithm>

#include "framework/common/mac_list.h"
#include "noctil/noctil_nk100_device.h"
#include "platform/trace.h"

namespace {

const ClassRegistrar<NK100MacRangeCheckTest> registrar;

std::string Normalised(std::string mac) {
  std::ranges::replace(mac, ':', '-');
  return ToUpper(std::move(mac));
}

}  // namespace

NK100MacRangeCheckTest::NK100MacRangeCheckTest(Device* device, int /*deviceType*/)
    : Persistable(kelbyxml::Nk100MacRangeCheckTest, device) {
  Describe("MAC Range Check Test", "Verifies whether NK100 MAC addresses are in the VORN assigned range",
           {.quick = true, .complete = true});
}

bool NK100MacRangeCheckTest::DoRun(const XmlObject& /*run*/) {
  const MacList prefixes("Maclist tag not found");
  const std::string mac = Normalised(DeviceAs<NoctilNk100Device>().GetMacAddress());
  if (mac.size() < MacList::kPrefixLength) throw ZelError("Invalid MAC format");

  const std::optional<std::string> match = prefixes.Find([&](const std::string& entry) {
    const std::string prefix = Normalised(entry);
    dbgprintf("mac=%s actulmac=%s\n", prefix.c_str(), mac.c_str());
    return prefix == mac.substr(0, MacList::kPrefixLength);
  });
  if (!match) {
    dbgprintf("I am throwing\n");
    throw ZelError("Did not match range");
  }
  dbgprintf("matched mac=%s actulmac=%s\n", Normalised(*match).c_str(), mac.c_str());
  dbgprintf("Matched is true\n");
  return true;
}
