#include "noctil/noctil_nk100_device.h"

#include "framework/common/pages.h"
#include "noctil/tests/nk100_confirm_login_test.h"
#include "noctil/tests/nk100_mac_range_check_test.h"
#include "noctil/tests/nk100_ssl_key_verify_test.h"
#include "noctil/tests/noctil_clear_log_test.h"
#include "noctil/tests/noctil_firmware_test.h"
#include "noctil/tests/noctil_log_test.h"
#include "noctil/tests/noctil_nic_loopback_test.h"
#include "noctil/tests/sel_verify_test.h"
#include "platform/dvm.h"
#include "platform/persistence/streams.h"
#include "platform/trace.h"

namespace {

const ClassRegistrar<NoctilNk100Device> registrar;

std::shared_ptr<IpmiController> NewController() {
  if (!dvmIsIpmiAvailable()) {
    dbgprintf("NoctilNk100Device::ipmi driver not available\n");
    return nullptr;
  }
  try {
    return std::make_shared<IpmiController>();
  } catch (const std::bad_alloc&) {
    dbgprintf("NoctilNk100Device::failed to get ipmi controller\n");
    return nullptr;
  }
}

}  // namespace

void NoctilNk100Device::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  NoctilBaseDevice::ReadAndWrite(stream, dir, 0);
  StreamFields(stream, dir, controller, deviceType, macAddress, ipAddress, lanChannel);
}

void NoctilNk100Device::Initialize() {
  dbgprintf("NoctilNk100Device::Initialize() \n");
  const std::lock_guard lock(mutex);
  controller = NewController();
  deviceType = kNk100Card;
}

void NoctilNk100Device::Uninitialize() {
  const std::lock_guard lock(mutex);
  if (!HasRunsUnderWay()) controller.reset();
}

// A request under way keeps its controller, even when another run replaces it.
std::shared_ptr<IpmiController> NoctilNk100Device::GetController() const {
  const std::lock_guard lock(mutex);
  return controller;
}

IpmiReply NoctilNk100Device::Ask(const IpmiRequest& request, std::size_t length) const {
  const std::shared_ptr<IpmiController> held = GetController();
  return held ? held->Ask(request, length) : IpmiReply{{}, request.command};
}

void NoctilNk100Device::DoDeviceID(XmlObject& element, bool catalog) {
  if (catalog) {
    AddTests<NoctilClearLogTest, NoctilLogTest, SelVerifyTest, NoctilFirmwareTest, NoctilNicLoopbackTest,
             NK100MacRangeCheckTest>(element, kNk100Card);
    AddTests<NK100ConfirmLoginTest, NK100SSLKeyVerifyTest>(element);
    return;
  }

  const bool hasController = GetController() != nullptr;
  const std::optional<NOCTIL_FIRMWARE> firmware = AskFirmware(hasController ? 1 : 2);
  AddReading(element, kelbyxml::FirmwareVersion, "Firmware Version",
             firmware ? firmware->RevisionText() : Translate("Driver not installed - no information available"));
  if (!hasController) {
    dbgprintf("NoctilNk100Device::IPMI driver not installed - no tests added\n");
    return;
  }

  FindChannelNumber();
  GetNK100CardInfo(element);
  if (IsNetworkAvailable()) GetNK100NetworkConfig(element);

  if (!dvmIsFactory()) return;
  AddTests<NoctilClearLogTest, NoctilLogTest, SelVerifyTest, NoctilFirmwareTest>(element, kNk100Card);
  AddTests<NK100SSLKeyVerifyTest>(element);
  if (IsNetworkAvailable()) AddTests<NoctilNicLoopbackTest, NK100MacRangeCheckTest>(element, kNk100Card);
}
