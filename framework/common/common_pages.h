#pragma once

#include <cstdint>
#include <string>

#include "framework/common/formats.h"
#include "platform/packet.h"
#include "platform/settings.h"
#include "platform/xml/xml_object.h"

// What the processor and the older board show alike.

// The firmware page: its trace, its first three properties and its last three.
void TraceFirmwarePage(std::uint16_t revision, const PackedDate& date);
void AddControllerAndFirmware(XmlObject& element, const PciIdentity& controller, std::uint16_t revision,
                              const PackedDate& date);
void AddSerialNumberAndClock(XmlObject& element, std::string serialNumber, std::uint32_t clock, int yearBase);

// The reply to the network request, which has the same layout on both.
struct NetworkSettings {
  static NetworkSettings Decode(PacketView reply);

  std::uint32_t options;
  std::uint8_t condition;
  std::uint16_t mtu;
  MacAddress mac;
  std::uint32_t ipAddress;
  std::uint32_t subnetMask;
  std::uint32_t gateway;
  std::uint32_t dnsServer;
  std::string dnsName;
  std::string productName;
  std::uint16_t httpPort;
  std::uint16_t telnetPort;
  std::uint16_t httpsPort;
  std::uint8_t telnetStatus;
};

// What only the processor's network page tells.
struct NetworkExtras {
  bool dhcp = false;
  bool degraded = false;
};

XmlObject NetworkGroup(const NetworkSettings& network, NetworkExtras shows = {});
