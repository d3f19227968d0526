#include "framework/common/pages.h"
#include "noctil/noctil_nk100_device.h"
#include "platform/dvm.h"
#include "platform/trace.h"
#include "platform/translator.h"

namespace {

// The presence sensor's state bits with "device present" set.
constexpr int kPresentReading = 2;

// A set bit turns its service off.
constexpr BitProperty kServiceBits[] = {
    {0, kelbyxml::pingStatus, "Ping Status", "Disabled", "Enabled"},
    {1, kelbyxml::TelnetStatus, "Telnet Status", "Disabled", "Enabled"},
    {2, kelbyxml::httpStatus, "HTTP Status", "Disabled", "Enabled"},
};
constexpr const char* kServiceNames[] = {"Ping", "Telnet", "HTTP"};

// Nothing unless exactly one sensor tells of the card.
std::optional<bool> PresenceBySensor() {
  const XmlObject summary(dvmGetIPMISummary());
  const std::vector<const XmlObject*> sensors =
      summary.FindMatchingObjects(xmldef::property, "@value=" + XmlObject::Quote(kelbyxml::NK100Present));
  if (sensors.size() != 1) return std::nullopt;
  // Silence is not absence.
  if (sensors.front()->HasAttribute("unanswered")) throw IpmiReply{{}, IPMI_GET_SENSOR_READING}.Failure();
  return LeadingInt(sensors.front()->GetAttributeValue("reading")) == kPresentReading;
}

std::string ProductName() {
  try {
    return StringParseUtility::Trim(dvmGetProductName());
  } catch (const std::exception& error) {
    dbgprintf("Exception in dvmGetProductName: %s\n", error.what());
  } catch (...) {
    dbgprintf("Unknown Exception in dvmGetProductName\n");
  }
  return {};
}

// A value that cannot be read is an error, because a guessed request could do harm.
std::uint8_t HexByte(const XmlObject& port, const char* name) {
  try {
    return static_cast<std::uint8_t>(StringParseUtility::ParseLong(port.GetAttributeValue(name), 16));
  } catch (const std::invalid_argument& error) {
    throw ZelError("Bad platform settings file", strprintf("%s of NK100ManagementPort: %s", name, error.what()));
  }
}

// The request with which this product asks for the card, if the system configuration names one.
std::optional<IpmiRequest> PresenceRequest() {
  const XmlObject configuration(dvmGetSysConfXml());
  const XmlObject* system = configuration.FindFirstMatch("SYSTEM", "@key=" + XmlObject::Quote(ProductName()));
  const XmlObject* port = system ? system->FindFirstMatch("APPARATUS[@name='NK100ManagementPort']") : nullptr;
  if (!port) return std::nullopt;

  IpmiRequest request = {{HexByte(*port, "ipmiNetfn"), HexByte(*port, "ipmiCmd"), "The presence request"},
                         {HexByte(*port, "ipmidata1")}};
  dbgprintf("The values read from sysconf.xmlf ile %x %x %x\n", request.command.netFn, request.command.code,
            request.data[0]);
  return request;
}

}  // namespace

void NoctilNk100Device::GetNK100CardInfo(XmlObject& element) {
  const std::optional<bool> sensed = PresenceBySensor();
  presenceUnknown = !sensed.has_value();
  cardPresent = sensed.value_or(false);

  if (const std::optional<IpmiRequest> request = cardPresent ? std::nullopt : PresenceRequest()) {
    presenceUnknown = false;
    if (const IpmiReply reply = Ask(*request, 1)) {
      const std::uint8_t answer = reply.View().U8(0);
      dbgprintf("NK100 card present IPMI response %x\n", answer);
      cardPresent = answer == 1;
    }
  }
  if (presenceUnknown) return;

  const std::string value = Translate(cardPresent ? "Yes" : "No");
  AddReading(element, kelbyxml::NK100CardPresent, "Noctil 100 Remote Management Card Present", value);
  dbgprintf("Noctil 100 Remote Management Card Present: %s \n", value.c_str());
}

void NoctilNk100Device::GetNK100NetworkConfig(XmlObject& element) {
  XmlObject group = PropertyGroup("NetworkInterface", "Network Interface");
  const auto show = [&](const char* key, const char* caption, const char* tracedAs, const std::string& value) {
    AddReading(group, key, caption, value);
    dbgprintf("NK100 %s = %s \n", tracedAs, value.c_str());
  };
  macAddress = GetMACorIPAddress(kMacAddress);
  show(kelbyxml::MacAddress, "MAC Address", "MAC Address", macAddress);
  ipAddress = GetMACorIPAddress(kIpAddress);
  show(kelbyxml::IPAddress, "IP Address", "IP Address", ipAddress);
  subnetMask = GetMACorIPAddress(kSubnetMask);
  show(kelbyxml::SubNetMask, "Subnet Mask", "Subnet Mask", subnetMask);
  gatewayIP = GetMACorIPAddress(kGateway);
  show(kelbyxml::GatewayIP, "Gateway IP", "Gatway Address", gatewayIP);
  ipAddressSource = GetIPAddressSource();
  show(kelbyxml::ipAddressSource, "IP Address Configuration", "IP Address Configuration", ipAddressSource);
  GetNK100NetServices(group);
  element.AddObject(std::move(group));
}

void NoctilNk100Device::GetNK100NetServices(XmlObject& group) const {
  const std::optional<std::vector<std::uint8_t>> value = ReadLanParameter(kServices, 1);
  if (!value) {
    dbgprintf("Unable to get NK100 Network service status \n");
    return;
  }
  AddBits(group, value->front(), kServiceBits);
  for (const BitProperty& row : kServiceBits) {
    dbgprintf("NK100 %s %s \n", kServiceNames[row.bit], IsBitSet(value->front(), row.bit) ? "disabled" : "enabled");
  }
}
