#include "tarvo/pellam_device.h"

#include "framework/common/pages.h"
#include "platform/dvm.h"
#include "platform/persistence/streams.h"
#include "platform/processor/pellam_interface.h"
#include "platform/trace.h"
#include "tarvo/commands.h"
#include "tarvo/factory/clear_tarvo_ip_address_test.h"
#include "tarvo/factory/confirm_dns_name_test.h"
#include "tarvo/factory/confirm_login_test.h"
#include "tarvo/factory/confirm_password_test.h"
#include "tarvo/factory/miscl_config_test.h"
#include "tarvo/factory/nic_mac_address_test.h"
#include "tarvo/factory/read_password_test.h"
#include "tarvo/factory/read_serial_number_test.h"
#include "tarvo/factory/security_jumper_test.h"
#include "tarvo/factory/tarvo_verify_login_test.h"
#include "tarvo/factory/verify_password_test.h"
#include "tarvo/factory/verify_serial_number_test.h"
#include "tarvo/factory/verify_tarvo_tag_password_test.h"
#include "tarvo/factory/write_password_test.h"
#include "tarvo/factory/write_serial_number_test.h"
#include "tarvo/tests/bist_test.h"
#include "tarvo/tests/diag_test.h"
#include "tarvo/tests/erase_nvram_test.h"
#include "tarvo/tests/firmware_tarvo_test.h"
#include "tarvo/tests/flash_eprom_test.h"
#include "tarvo/tests/initialize_tarvo_test.h"
#include "tarvo/tests/log_clear_test.h"
#include "tarvo/tests/log_tarvo_test.h"
#include "tarvo/tests/log_text_test.h"
#include "tarvo/tests/loop_back_test.h"
#include "tarvo/tests/serial_test.h"
#include "video/dvc_engine_test.h"

std::int32_t asic = 0;
std::int32_t sA = 0;
std::int32_t sB = 0;
std::int32_t sO = 0;

namespace {

const ClassRegistrar<PellamDevice> registrar;

bool checkForBistSupport(std::uint8_t bus, std::uint8_t device, std::uint8_t function) {
  return BistRegister::Read(bus, device, function).capable;
}

}  // namespace

void PellamDevice::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  TarvoDevice::ReadAndWrite(stream, dir, 0);
  StreamFields(stream, dir, pciBus, pciDev, pciFn);
}

void PellamDevice::CopyFromProxyPointer(const PersistentByProxy* other) {
  CopyFromPointer(dynamic_cast<const Persistent*>(other));
}

void PellamDevice::Uninitialize() {
  if (const std::shared_ptr<PellamController> bound = controller) bound->Close();
}

void PellamDevice::DoID(XmlObject& element, bool catalog) {
  TarvoDevice::DoID(element, catalog);

  if (catalog || PellamInterface::checktarvodriver()) {
    if (!catalog) AddPages(element);
    AddTests<InitializeTarvoTest, LogTarvoTest, LogClearTest, ConfirmDnsNameTest, ConfirmPasswordTest, DiagTest,
             TarvoVerifyLoginTest, NicMacAddressTest, ReadPasswordTest, ReadSerialNumberTest, SecurityJumperTest,
             WriteSerialNumberTest, EraseNvramTest, ConfirmLoginTest, MisclConfigTest, WritePasswordTest,
             VerifySerialNumberTest, VerifyPasswordTest, LogTextTest, FirmwareTarvoTest, LoopBackTest, FlashEpromTest,
             SerialTest, ClearTarvoIpAddressTest, VerifyTarvoTagPasswordTest>(element);
    OsAddTests(element);
  } else {
    AddFinding(element, kelbyxml::TarvoDriver, "Tarvo Driver", "Driver not installed - no information available");
  }

  if (catalog) {
    AddTests<BISTTest>(element);
  } else if (dvmIsFactory()) {
    const XmlObject summary(dvmGetPCISummary());
    AddBISTtest(summary.FindFirstMatch(xmldef::structure, "$vendorId='0E11' $deviceId='B204'"), element);
  }
}

void PellamDevice::AddPages(XmlObject& element) {
  PellamInterface hostChannel;
  if (const int status = hostChannel.OpenChannel()) {
    throw std::runtime_error(Translate("Tarvo Host Channel Interface not functioning") + ": " +
                             PellamInterface::GetStatusMessage(status));
  }
  AddPage(element, [&] { GetMiscellaneousConfigurationID(element, true); });
  AddPage(element, [&] { GetFirmwareID(element); });
  AddPage(element, [&] { GetLogID(element); });
  AddPage(element, [&] { GetNicID(element); });
  AddPage(element, [&] { GetSecurityID(element); });
  AddPage(element, [&] { GetMiscellaneousConfigurationID(element, false); });
  AddPage(element, [&] { GetSecurityJumperID(element); });
}

void PellamDevice::OsAddTests(XmlObject& element) {
  if (!dvmIsFactory()) return;
  unsigned major = 0;
  unsigned minor = 0;
  dvmGetPellamFWRevision(&major, &minor);
  dbgprintf("Pellam FW Major is %d\n", major);
  dbgprintf("Pellam FW Minor is %d\n", minor);
  const bool isRecentXl = dvmIsPellamXLController() && (major > 1 || (major == 1 && minor >= 24));
  if (isRecentXl || dvmPellamHWVersion() >= 3) AddTests<DvcEngineTest>(element);
}

void PellamDevice::AddBISTtest(const XmlObject* match, XmlObject& element) {
  if (!match) return;
  const auto number = [&](const char* key) { return static_cast<std::uint8_t>(LeadingInt(match->GetProperty(key))); };
  pciBus = number(smbdef::bus);
  pciDev = number(xmldef::device);
  pciFn = number(smbdef::function);
  if (checkForBistSupport(pciBus, pciDev, pciFn)) AddTests<BISTTest>(element);
}

std::uint8_t PellamDevice::ReadByte(std::uint8_t index) {
  return GetController()->ReadByte(asic, pciBus, pciDev, index, sB, sA, sO);
}

bool PellamDevice::WriteByte(std::uint8_t value, std::uint8_t index) {
  return GetController()->WriteByte(asic, pciBus, pciDev, index, value, sB, sA, sO);
}

int PellamDevice::GetSize() const { return kSmifBufferSize; }
