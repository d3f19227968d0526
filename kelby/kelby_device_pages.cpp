#include "framework/common/common_pages.h"
#include "framework/common/pages.h"
#include "kelby/kelby_device.h"
#include "platform/trace.h"

namespace {

// Both models go by the name of the second.
constexpr PciIdentity kController = {0x0E11, 0x005A, 0x0E11, 0x00B2};

constexpr BitProperty kStatusFlags[] = {
    {4, kelbyxml::KelbyRemote, "Ardel Remote Connection", "Remote Connection Currently Established", nullptr},
    {6, kelbyxml::KelbyLoginThreshold, "Ardel Login Threshold", "Login Threshold Exceeded", nullptr},
    {0, kelbyxml::KelbyAuxPower, "Ardel Power", "Ardel running on Aux power", "Ardel running on Server power"},
    {2, kelbyxml::KelbyExternalPowerCable, "Ardel External Power Cable",
     "Actual status of external power cable is reported", "External power cable always reported as plugged in"},
    {KelbyStatus::kKeyboardBit, kelbyxml::KelbyKeyboard, "Ardel Keyboard Cable", "Keyboard cable connected",
     "Keyboard cable disconnected"},
    {KelbyStatus::kMouseBit, kelbyxml::KelbyMouse, "Ardel Mouse Cable", "Mouse cable connected",
     "Mouse cable disconnected"},
    {10, kelbyxml::KelbyVideoDisable, "Ardel Video", "Video disabled", "Video enabled"},
    {12, kelbyxml::KelbyEMSData, "EMS Data", "Not diverted to Ardel", "Diverted to Ardel"},
    {14, kelbyxml::KeyboardMode, "Keyboard Mode", "Operate in keyboard not present mode",
     "Operate in keyboard present mode"},
};

constexpr BitProperty kSelfTests[] = {
    {1, kelbyxml::CorranPOSTMemory, "Memory Test", "Failed", nullptr},
    {4, kelbyxml::CorranPOSTSerialUART, "Serial Port UART Test", "Failed", nullptr},
    {5, kelbyxml::CorranPOSTKeyboardIF, "Keyboard Interface Test", "Failed", nullptr},
    {7, kelbyxml::CorranPOSTNvramIF, "NVRAM Interface Test", "Failed", nullptr},
    {8, kelbyxml::CorranPOSTNvramWR, "NVRAM Write-Read-Verify Test", "Failed", nullptr},
    {11, kelbyxml::CorranPOSTNic, "NIC Test", "Failed", nullptr},
    {12, kelbyxml::CorranPOSTMouse, "Mouse Interface Test", "Failed", nullptr},
};

constexpr BitProperty kCables[] = {
    {0, kelbyxml::KeyboardMouseCable, "Keyboard-Mouse Cable", "Connected", "Not connected"},
    {1, kelbyxml::EthernetCable, "Ethernet Cable", "Connected", "Not connected"},
    {2, kelbyxml::ExternalCable, "External Power Cable", "Available", "Not available"},
    {3, kelbyxml::Virtual4Cable, "4-Wire Virtual Power Button Cable", "Connected", "Not connected"},
    {4, kelbyxml::Virtual16Cable, "16-Wire Virtual Console Cable", "Connected", "Not connected"},
    {5, kelbyxml::Virtual30Cable, "30-Wire Virtual Console Cable", "Connected", "Not connected"},
};

XmlObject BitGroup(const char* key, const char* caption, std::uint32_t word, std::span<const BitProperty> bits) {
  XmlObject group = PropertyGroup(key, caption);
  AddBits(group, word, bits);
  return group;
}

XmlObject SelfTestGroup(std::uint32_t failed) {
  XmlObject group = BitGroup("KelbyDiags", "Ardel POST Diagnostics", failed, kSelfTests);
  if (failed == 0) AddFinding(group, kelbyxml::CorranPOST, "Power On Self Tests", "Passed");
  return group;
}

}  // namespace

template <class Reply>
std::optional<Reply> KelbyDevice::Ask(const KelbyRequest& request) {
  // Or what an earlier reply left would show as the fields that a short one lacks.
  const std::span<std::uint8_t> room = std::span(replyBlock).first(request.replyLength);
  std::ranges::fill(room, 0);
  if (sendRecv(request.packet.View(), room)) return std::nullopt;
  return Reply::Decode(PacketView(room));
}

void KelbyDevice::GetFirmwareID(XmlObject& element) {
  const auto status = Ask<KelbyStatus>(KelbyRequest::Status());
  if (!status) return;
  TraceFirmwarePage(status->firmwareRevision, status->firmwareDate);
  AddControllerAndFirmware(element, kController, status->firmwareRevision, status->firmwareDate);
  AddSerialNumberAndClock(element, status->serialNumber, status->serverDateTime, kBoardYearBase);
}

void KelbyDevice::GetLogID(XmlObject& element) {
  const auto status = Ask<KelbyStatus>(KelbyRequest::Status());
  if (!status) return;
  AddReading(element, kelbyxml::Max_Users, "Max Users", ToText(status->maxUsers));

  if (const auto newest = Ask<KelbyNewestLogEntry>(KelbyRequest::NewestLogEntry())) {
    dbgprintf("Capturing Log \nLog = %s\n", newest->text.c_str());
    AddReading(element, kelbyxml::TotalLogEvents, "Total Events in Ardel Log", ToText(newest->totalEvents));
    AddReading(element, kelbyxml::LatestLogEntry, "Most Recent Ardel Log Entry",
               ClockStampText(newest->dateTime) + " " + newest->text);
  }

  element.AddObject(BitGroup("KelbyStatus", "Ardel Status", status->flags, kStatusFlags));
  element.AddObject(SelfTestGroup(status->FailedSelfTests()));
  element.AddObject(BitGroup("CableStatus", "Ardel Cable Status", status->cables, kCables));
}

void KelbyDevice::GetNicID(XmlObject& element) {
  if (const auto network = Ask<NetworkSettings>(KelbyRequest::Network())) element.AddObject(NetworkGroup(*network));
}
