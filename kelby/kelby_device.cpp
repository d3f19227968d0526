#include "kelby/kelby_device.h"

#include "framework/common/pages.h"
#include "kelby/tests/firmware_test.h"
#include "kelby/tests/initialize_test.h"
#include "kelby/tests/keyboard_test.h"
#include "kelby/tests/log_test.h"
#include "kelby/tests/mouse_test.h"
#include "kelby/tests/nic_test.h"
#include "kelby/tests/power_test.h"
#include "kelby/tests/reset_test.h"
#include "kelby/tests/self_test.h"
#include "platform/persistence/streams.h"
#include "platform/trace.h"

namespace {

const ClassRegistrar<KelbyDevice> registrar;

}  // namespace

void KelbyDevice::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  Device::ReadAndWrite(stream, dir, 0);
  for (std::uint8_t& byte : replyBlock) StreamFields(stream, dir, byte);
  StreamFields(stream, dir, driver);
}

void KelbyDevice::DoID(XmlObject& element, bool catalog) {
  AddRemoteManagementAttributes(element, GetCaption(), GetDescription());
  if (!driver.checkkelbydriver() && !catalog) {
    dbgprintf("Kelby driver not available \n");
    AddFinding(element, kelbyxml::KelbyDriver, "Ardel Driver", "Driver not installed - no information available");
    return;
  }

  if (!catalog) {
    AddPage(element, [&] { GetFirmwareID(element); });
    AddPage(element, [&] { GetLogID(element); });
    AddPage(element, [&] { GetNicID(element); });
  }
  AddTests<FirmwareTest, InitializeTest, KeyboardTest, LogTest, MouseTest, NICTest, PowerTest, ResetTest, SelfTest>(
      element);
}

bool KelbyDevice::sendRecv(PacketView request, std::span<std::uint8_t> reply) {
  if (!Submit(kBoardExchangeIoctl, {.request = request.Bytes().data(),
                                    .requestLength = static_cast<std::uint16_t>(request.Size()),
                                    .reply = reply.data(),
                                    .replyLength = static_cast<std::uint16_t>(reply.size())})) {
    return true;
  }
  const KelbyPacketHeader header = KelbyPacketHeader::Decode(PacketView(reply));
  dbgprintf("rsp->command = %x \n", header.command);
  return !header.Answers(KelbyPacketHeader::Decode(request));
}

bool KelbyDevice::resetKelby() {
  if (!Submit(kBoardResetIoctl, {})) return false;
  dbgprintf("Kelby ioctl passed  error = 0 \n");
  return true;
}

bool KelbyDevice::Submit(int code, ioctl_arg_type argument) const {
  const int result = driver.submitioctl(code, &argument);
  if (result != 0) dbgprintf("Kelby ioctl failed  error = %x \n", result);
  return result == 0;
}
