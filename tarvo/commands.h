#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "component/keywords.h"
#include "framework/common/common_pages.h"
#include "framework/common/formats.h"
#include "platform/processor/smif.h"
#include "tarvo/tarvoclass.h"

// The payloads of the processor's commands and replies. platform/processor/smif.h has the packets and the status block.

inline constexpr int kProcessorYearBase = 1990;

struct SelfTestItem {
  int bit;  // in the status block's failure and performed words
  unsigned bistCode;
  const char* key;
  const char* caption;
  const char* error;
};

inline constexpr SelfTestItem PostDiagnosticBits[] = {
    {1, 1, kelbyxml::PellamPOSTMemory, "Memory Test", "Memory Test Error"},
    {4, 2, kelbyxml::PellamPOSTSerialUART, "Serial Port UART Test", "UART Error"},
    {7, 3, kelbyxml::PellamPOSTNvramIF, "NVRAM Interface Test", "NVRAM Interface Error"},
    {8, 4, kelbyxml::PellamPOSTNvramWR, "NVRAM Write-Read-Verify Test", "NVRAM Data Error"},
    {11, 5, kelbyxml::PellamPOSTNic, "NIC Test", "NIC Error"},
    {13, 6, kelbyxml::PellamPOSTCPLD, "CPLD Test", "CPLD Error"},
    {14, 7, kelbyxml::PellamPOSTSRAM, "SRAM Test", "SRAM Error"},
    {15, 8, kelbyxml::PellamPOSTEEPROM, "EEPROM Test", "EEPROM Error"},
    {16, 9, kelbyxml::PellamPOSTI2C, "I2C Test", "I2C Error"},
    {17, 10, kelbyxml::PellamPOSTBootBlock, "Bootblock Test", "BootBlock Error"},
    {18, 11, kelbyxml::PellamPOSTThread, "Thread Initialization Test", "Thread Initialization Error"},
    {19, 12, kelbyxml::PellamPOSTRack, "Rack Infrastructure Test", "Rack Infrastructure Error"},
};

// The built-in self-test register in a PCI function's configuration header.
struct BistRegister {
  static BistRegister Read(std::uint8_t bus, std::uint8_t device, std::uint8_t function);

  bool capable;
  unsigned completionCode;  // 0 when the self-test passed
};

struct SmifLog {
  // Asks for the last three entries of a log that holds `eventCount`.
  static Packet RequestLatest(std::uint32_t eventCount);
  static SmifLog Decode(const SmifReply& reply);

  std::uint16_t totalEvents;
  std::uint16_t announced;           // the reply's own count of its entries
  std::vector<std::string> entries;  // those of them that arrived whole
};

struct SmifNetwork : NetworkSettings {
  static SmifNetwork Decode(const SmifReply& reply) { return {NetworkSettings::Decode(reply.Fields())}; }
};

// The NIC configuration record. What these operations do not change goes back to the processor as it was read.
class SmifNicConfig {
 public:
  explicit SmifNicConfig(const SmifReply& reply) : request(SmifRequest(SMIF_SET_NIC_CONFIG, reply.Fields())) {}

  bool HasIpAddress() const;
  void EnableDhcpClient(bool enable);
  void ClearDomainSuffix();
  void ClearAddressAndMask();
  const Packet& WriteRequest() const { return request; }

 private:
  Packet request;
};

struct SmifSecurity {
  static SmifSecurity Decode(const SmifReply& reply);

  std::uint32_t cipherOptions;
  std::int32_t sessionTimeout;  // in minutes; 0 for none
  std::uint16_t passwordLength;
  std::uint16_t loginAttempts;
  std::uint16_t anonymousResponse;
};

struct SmifMiscConfig {
  static SmifMiscConfig Decode(const SmifReply& reply);
  // Sends the reply's configuration back with the processor switched on or off.
  static Packet RequestEnabled(const SmifReply& reply, bool enable);
  bool IsProcessorEnabled() const { return IsBitSet(options, 0); }

  std::uint32_t postErrors;
  std::uint32_t options;
  std::string serverName;
  std::string serverId;
  bool usbDisabled;
};

enum class FlashOperation : std::uint32_t {
  queryFirstInterface = 1,
  closeFirstInterface = 2,
  readCpldVersion = 4,
  querySecondInterface = 5,
  closeSecondInterface = 6,
};

struct SmifFlash {
  std::uint32_t status;  // after a query, 0 when that interface can flash the EPROM
  std::string flashText;
  std::uint8_t cpldVersion;
};

// Whole exchanges, for which silence raises CommunicationError.

// For these four, so does a refusal.
SmifStatus ReadStatus(Tarvoclass& processor);
SmifNetwork ReadNetwork(Tarvoclass& processor);
std::vector<std::string> ReadLatestLogEntries(Tarvoclass& processor);
void ClearLog(Tarvoclass& processor);

SmifFlash FlashControl(Tarvoclass& processor, FlashOperation operation);
// True when the processor accepted the erase.
bool EraseNvram(Tarvoclass& processor);
// Answers the reply's status: 0 when the rate is set, 1 for an invalid speed.
std::uint32_t SetLoopbackBaud(Tarvoclass& processor, std::uint8_t baudCode);
// A jumper that is set overrides the processor's security.
bool IsSecurityJumperSet(Tarvoclass& processor);
