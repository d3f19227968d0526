#include "framework/common/common_pages.h"
#include "framework/common/pages.h"
#include "platform/trace.h"
#include "platform/translator.h"
#include "tarvo/commands.h"
#include "tarvo/pellam_device.h"

namespace {

constexpr BitProperty kCipherOptions[] = {
    {0, kelbyxml::MinimumCipherOption, "Minimum Cipher", "Minimum 128-bit Cipher", nullptr},
    {1, kelbyxml::StrongCipherOption, "Strong Cipher", "Require Strong Cipher", nullptr},
};

constexpr BitProperty kPostErrors[] = {
    {0, kelbyxml::PostErrorCode, "Post Error Code", "NVRAM Invalid", nullptr},
    {1, kelbyxml::PostErrorCode, "Post Error Code", "NVRAM Bad", nullptr},
};

constexpr BitProperty kConfigurationOptions[] = {
    {0, kelbyxml::TarvoOption, "Tarvo"},
    {1, kelbyxml::KvorOption, "KVOR"},
    {2, kelbyxml::EmergencyManagementOption, "Emergency Management Serial Service"},
    {3, kelbyxml::TelnetOption, "TELNET"},
    {4, kelbyxml::RemoteConsoleOption, "Remote Console"},
    {5, kelbyxml::ScriptedDeployOption, "Scripted Deploy"},
    {6, kelbyxml::PocketPCAccessOption, "Pocket PC Access"},
    {7, kelbyxml::SingleSignOnOption, "Single Sign-on"},
    {8, kelbyxml::SecureTaskOption, "Secure Task Execution"},
    {9, kelbyxml::TrustCimOption, "Trust of CIM"},
    {10, kelbyxml::ServerConsoleThumbnailsOption, "Server Console Thumbnails"},
};

// Null for a code that has no text.
const char* AnonymousResponseText(unsigned code) {
  constexpr const char* kByLowBits[] = {nullptr, "Return Small Information", "Return Most Information",
                                        "Return No Information"};
  return code == 0 ? "Return Least Information" : kByLowBits[code & 3];
}

XmlObject StatusGroup(const SmifStatus& status) {
  XmlObject group = PropertyGroup("TarvoStatus", "Tarvo Status");
  AddFinding(group, kelbyxml::TarvoRemote, "Tarvo Remote Connection",
             status.remoteUserLoggedIn ? "Remote Connection Currently Established"
                                       : "No Remote Connection Currently Established");
  AddFinding(group, kelbyxml::TarvoLoginThreshold, "Tarvo Login Threshold",
             status.loginThresholdExceeded ? "Login Threshold Exceeded" : "Login Threshold Not Exceeded");
  return group;
}

XmlObject SelfTestGroup(std::uint32_t failed) {
  XmlObject group = PropertyGroup("PellamDiags", "Tarvo POST Diagnostics");
  if (failed == 0) AddFinding(group, kelbyxml::PellamPOST, "Power On Self Tests", "Passed");
  for (const SelfTestItem& item : PostDiagnosticBits) {
    if (IsBitSet(failed, item.bit)) AddFinding(group, item.key, item.caption, "Failed");
  }
  return group;
}

}  // namespace

void PellamDevice::GetFirmwareID(XmlObject& element) {
  const SmifStatus status = SmifStatus::Decode(Send(*this, SmifRequest(SMIF_GET_STATUS)));
  const PackedDate date = PackedDate::Decode(status.firmwareDate, kProcessorYearBase);
  TraceFirmwarePage(status.firmwareRevision, date);

  const int cpld = FlashControl(*this, FlashOperation::readCpldVersion).cpldVersion;

  PciIdentity identity = {0x0E11, 0xB203, 0x0E11, 0xB206};
  if (IsGeneration(kSecondGeneration)) identity = {0x0E11, 0xB203, 0x103C, 0x3304};
  if (IsGeneration(kThirdGeneration)) identity = {0x103C, 0x3306, 0x103C, 0x3309};

  AddControllerAndFirmware(element, identity, status.firmwareRevision, date);
  AddReading(element, kelbyxml::CpldVersion, "CPLD Version", strprintf("0x%02x, (%d)", cpld, cpld));
  AddSerialNumberAndClock(element, status.serialNumber, status.serverDateTime, kProcessorYearBase);
}

void PellamDevice::GetLogID(XmlObject& element) {
  const SmifStatus status = SmifStatus::Decode(Send(*this, SmifRequest(SMIF_GET_STATUS)));
  AddReading(element, kelbyxml::Max_Users, "Max Users", ToText(status.maxUsers));

  const SmifLog log = SmifLog::Decode(Send(*this, SmifLog::RequestLatest(status.eventCount)));
  const std::string shown = log.entries.empty() ? "" : log.entries.front();
  dbgprintf("Log = %s\n", shown.c_str());
  AddReading(element, kelbyxml::TotalLogEvents, "Total Events in Tarvo Log", ToText(log.totalEvents));
  AddReading(element, kelbyxml::LatestLogEntry, "Most Recent Tarvo Log Entry", shown);

  element.AddObject(StatusGroup(status));
  element.AddObject(SelfTestGroup(status.FailedSelfTests()));
}

void PellamDevice::GetNicID(XmlObject& element) {
  const SmifNetwork network = SmifNetwork::Decode(Send(*this, SmifRequest(SMIF_GET_NETWORK)));
  TraceMac(network.mac);
  element.AddObject(NetworkGroup(network, {.dhcp = true, .degraded = true}));
}

void PellamDevice::GetSecurityID(XmlObject& element) {
  const SmifSecurity security = SmifSecurity::Decode(Send(*this, SmifRequest(SMIF_GET_SECURITY)));

  XmlObject options = PropertyGroup("SecurityOptions", "Options");
  AddBits(options, security.cipherOptions, kCipherOptions);

  XmlObject group = PropertyGroup("Security", "Security");
  group.AddObject(std::move(options));
  AddReading(group, kelbyxml::SessionTimeout, "Session Timeout (Minutes)",
             security.sessionTimeout == 0 ? Translate("No Timeout") : ToText(security.sessionTimeout));
  AddReading(group, kelbyxml::PasswordLength, "Minimum Password Length (Characters)", ToText(security.passwordLength));
  AddReading(group, kelbyxml::HackerThreshold, "Hack attempts before alert and delay", ToText(security.loginAttempts));
  AddFinding(group, kelbyxml::AnonymousIDResponse, "Anonymous ID Response",
             AnonymousResponseText(security.anonymousResponse));
  element.AddObject(std::move(group));
}

void PellamDevice::GetMiscellaneousConfigurationID(XmlObject& element, bool statusPart) {
  const SmifMiscConfig config = SmifMiscConfig::Decode(Send(*this, SmifRequest(SMIF_GET_MISC_CONFIG)));

  if (statusPart) {
    if (config.IsProcessorEnabled()) return;
    XmlObject status = PropertyGroup("TarvoRemoteManagementStatus", "Tarvo Remote Management Status:");
    AddFinding(status, kelbyxml::TarvoRemoteStatus, "Remote Management through Tarvo is disabled",
               "Ardel II card is installed");
    element.AddObject(std::move(status));
    element.AddObject(PropertyGroup("TarvoInternalStatus", "Tarvo Internal Status is available:"));
    return;
  }

  XmlObject options = PropertyGroup("MiscellaneousConfigurationOptions", "Options");
  AddBits(options, config.options, kConfigurationOptions);

  XmlObject group = PropertyGroup("MiscellaneousConfiguration", "Miscellaneous Configuration");
  if (config.postErrors == 0) AddFinding(group, kelbyxml::PostErrorCode, "Post Error Code", "No Post Errors");
  AddBits(group, config.postErrors, kPostErrors);
  group.AddObject(std::move(options));
  AddReading(group, kelbyxml::ServerName, "Server Name", config.serverName);
  AddReading(group, kelbyxml::ServerName, "Server ID", config.serverId);
  AddFinding(group, kelbyxml::UsbStatus, "USB", config.usbDisabled ? "Disabled" : "Enabled");
  element.AddObject(std::move(group));
}

void PellamDevice::GetSecurityJumperID(XmlObject& element) {
  AddFinding(element, kelbyxml::SecurityJumper, "Tarvo Security Override Jumper",
             IsSecurityJumperSet(*this) ? "Jumper is set - Security Disabled" : "Jumper is Not set - Normal Operation");
}
