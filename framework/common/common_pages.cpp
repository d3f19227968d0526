#include "framework/common/common_pages.h"

#include "component/keywords.h"
#include "framework/common/firmware_check.h"
#include "framework/common/pages.h"
#include "platform/dvm.h"
#include "platform/trace.h"
#include "platform/translator.h"

namespace {

std::string getPciDeviceName(const PciIdentity& id, const char* fallback) {
  std::string name;
  if (dvmGetPCIDeviceName(name, id.vendor, id.device, id.subVendor, id.subDevice)) return name;
  dbgprintf("Returned false\n");
  return fallback;
}

XmlObject NetworkOptionsGroup(std::uint32_t options, bool showsDhcp) {
  std::vector<BitProperty> rows = {
      {0, kelbyxml::NicOption, "NIC"},
      {.bit = 2, .key = kelbyxml::AutoSelectOption, .caption = "Auto Select", .keyWhenClear = kelbyxml::AutoSelect},
      {3, kelbyxml::Force10mbOption, "Force 10mb"},
      {4, kelbyxml::ForceHalfDuplexOption, "Force Half Duplex"},
  };
  if (showsDhcp) rows.insert(rows.begin() + 1, {1, kelbyxml::DhcpOption, "DHCP"});

  XmlObject group = PropertyGroup(kelbyxml::NetworkOptions, "Options");
  AddBits(group, options, rows);
  return group;
}

// These two answer null for a code that has no text.

const char* NicConditionText(unsigned bits, bool showsDegraded) {
  if (IsBitSet(bits, 1)) return showsDegraded && IsBitSet(bits, 0) ? "Degraded" : "OK";
  return IsBitSet(bits, 2) ? "Inactive" : nullptr;
}

const char* TelnetStatusText(unsigned code) {
  if (code == 0) return "Enabled";
  if (IsBitSet(code, 0)) return "Disabled";
  return IsBitSet(code, 1) ? "Enabled if Remote Console Session Opened" : nullptr;
}

}  // namespace

void TraceFirmwarePage(std::uint16_t revision, const PackedDate& date) {
  Firmware{revision, date}.Trace();
  dbgprintf("month = %d \nday = %d \nyear = %d \nrevision = %s \n", date.month, date.day, date.Year(),
            RevisionText(revision).c_str());
}

void AddControllerAndFirmware(XmlObject& element, const PciIdentity& controller, std::uint16_t revision,
                              const PackedDate& date) {
  AddReading(element, kelbyxml::Controller, "Controller", Translate(getPciDeviceName(controller, "")));
  AddReading(element, kelbyxml::FirmwareVersion, "Firmware Version", RevisionText(revision));
  AddReading(element, kelbyxml::FirmwareDate, "Firmware Date", date.ToText());
}

void AddSerialNumberAndClock(XmlObject& element, std::string serialNumber, std::uint32_t clock, int yearBase) {
  AddReading(element, kelbyxml::SerialNumber, "Serial Number", std::move(serialNumber));
  AddReading(element, kelbyxml::ServerDate, "Server Date", ClockDate(clock, yearBase).ToText());
  AddReading(element, kelbyxml::ServerTime, "Server Time", ClockTimeText(clock));
}

NetworkSettings NetworkSettings::Decode(PacketView reply) {
  return {.options = reply.U32(16),
          .condition = reply.U8(23),
          .mtu = reply.U16(24),
          .mac = reply.Array<6>(26),
          .ipAddress = reply.U32(32),
          .subnetMask = reply.U32(36),
          .gateway = reply.U32(40),
          .dnsServer = reply.U32(44),
          .dnsName = reply.Text(48, 50),
          .productName = reply.Text(98, 50),
          .httpPort = reply.U16(148),
          .telnetPort = reply.U16(150),
          .httpsPort = reply.U16(152),
          .telnetStatus = reply.U8(154)};
}

XmlObject NetworkGroup(const NetworkSettings& network, NetworkExtras shows) {
  XmlObject group = PropertyGroup("NetworkInterface", "Network Interface");
  AddReading(group, kelbyxml::ProductName, "Product Name", network.productName);
  AddReading(group, kelbyxml::ProductName, "DNS Name", network.dnsName);
  group.AddObject(NetworkOptionsGroup(network.options, shows.dhcp));
  AddFinding(group, kelbyxml::NicCondition, "NIC Condition", NicConditionText(network.condition, shows.degraded));
  AddReading(group, kelbyxml::MacAddress, "MAC Address", MacText(network.mac));
  AddReading(group, kelbyxml::MTU, "Maximum Transfer Unit", ToText(network.mtu));
  AddReading(group, kelbyxml::IPAddress, "IP Address", IpText(network.ipAddress));
  AddReading(group, kelbyxml::SubNetMask, "Subnet Mask", IpText(network.subnetMask));
  AddReading(group, kelbyxml::GatewayIP, "Gateway IP", IpText(network.gateway));
  AddReading(group, kelbyxml::DNSServerIP, "DNS Server IP", IpText(network.dnsServer));
  AddReading(group, kelbyxml::HTTPPort, "TCP Port for HTTP Server", ToText(network.httpPort));
  AddReading(group, kelbyxml::TelnetPort, "TCP Port for Telnet Server", ToText(network.telnetPort));
  AddReading(group, kelbyxml::HTTPSPort, "TCP Port for HTTPS Server", ToText(network.httpsPort));
  AddFinding(group, kelbyxml::TelnetStatus, "Telnet Status", TelnetStatusText(network.telnetStatus));
  return group;
}
