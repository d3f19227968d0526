#include "noctil/tests/nk100_confirm_login_test.h"

#include "framework/common/login_wait.h"
#include "noctil/noctil_nk100_device.h"
#include "platform/trace.h"

namespace {

const ClassRegistrar<NK100ConfirmLoginTest> registrar;

struct SessionInfo {
  // For a slot without a session, the reply ends after the counts.
  static constexpr std::size_t kCountsSize = 3;
  static constexpr std::size_t kSize = 6;

  // The handle 0 says that the slot has no session.
  static bool IsCutShort(PacketView reply) { return reply.Size() < kSize && (reply.Size() == 0 || reply.U8(0) != 0); }
  static int SlotCount(PacketView reply) { return reply.U8(1) & 0x3F; }
  static SessionInfo Decode(PacketView reply) { return {reply.U8(2) & 0x3F, reply.U8(5) >> 4, reply.U8(5) & 0x0F}; }
  // The protocols 0 and 1 are IPMI 1.5 and 2.0.
  bool IsLoginOn(int lanChannel) const { return activeSessions > 0 && protocol <= 1 && channel == lanChannel; }

  int activeSessions;
  int protocol;
  int channel;
};

}  // namespace

NK100ConfirmLoginTest::NK100ConfirmLoginTest(Device* device) : Persistable(kelbyxml::Nk100RemoteLoginTest, device) {
  Describe("NK100 Remote Login Test", "Verifies if a user is remotely logged into NK100",
           {.interactive = true, .singleThread = true});
}

void NK100ConfirmLoginTest::DescribeOptions(XmlObject& element) const { element.AddObject(LoginOption()); }

bool NK100ConfirmLoginTest::DoRun(const XmlObject& run) {
  const bool wanted = WantsLogin(run);
  if (CheckForRemoteLogin() == wanted) return true;

  const std::string message =
      wanted ? Translate("Open the link https://") + DeviceAs<NoctilNk100Device>().GetIpAddress() + ", " +
                   Translate(
                       "Start Remote KVM Console, Start SOL Console, then click Start menu button in SOL Console - "
                       "then Press OK")
             : Translate("Log out of SOL Console and Remote KVM Console, then press OK");
  PromptUser(message, Translate("OK"), Translate("Cancel"));
  if (WaitAndCheckLogin(*this, [&] { return CheckForRemoteLogin(); }) == wanted) return true;
  throw ZelError(wanted ? "Problem found in Remote logging through Remote KVM Console or SOL Console"
                        : "A remote user is logged into NK100");
}

bool NK100ConfirmLoginTest::CheckForRemoteLogin() const {
  const auto& card = DeviceAs<NoctilNk100Device>();
  const IpmiReply first = card.Ask({IPMI_GET_SESSION_INFO, {1}}, SessionInfo::kCountsSize);
  dbgprintf(
      "NoctilNk100Device::Login Test - start test comp= %x byte0 = %x byte1 = %x byte2 = %x byte3 = %x length = %zx\n",
      first.completionCode, first.ByteOrZero(0), first.ByteOrZero(1), first.ByteOrZero(2), first.ByteOrZero(3),
      first.data.size());
  if (!first) throw first.Failure();
  const int slots = SessionInfo::SlotCount(first.View());
  dbgprintf("maxSlotCount:%x\n", slots);

  // The card refuses an index that it does not use, but behind silence or half a reply there may be a session.
  std::optional<IpmiReply> unanswered;
  for (std::uint8_t index = 0; index <= slots; ++index) {
    const IpmiReply reply = card.Ask({IPMI_GET_SESSION_INFO, {index}}, SessionInfo::kSize);
    if (!reply.answered || (reply.completionCode == 0 && SessionInfo::IsCutShort(reply.View()))) unanswered = reply;
    if (!reply || !SessionInfo::Decode(reply.View()).IsLoginOn(card.GetChannelNumber())) continue;
    dbgprintf(
        "Channel type of the session is found to be LAN and Channel number also matches...Active SOL Session is "
        "found...\n");
    return true;
  }
  if (unanswered) throw unanswered->Failure();
  return false;
}
