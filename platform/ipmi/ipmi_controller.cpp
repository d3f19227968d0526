/*
 * Carries IPMI requests over one channel, opened on demand, and judges the replies. Ask relies on
 * SendRequest, which holds the lock for the whole exchange, busy waits included.
 */
#include "platform/ipmi/ipmi_controller.h"

#include "platform/timing.h"

namespace {

const ClassRegistrar<IpmiController> registrar;

constexpr std::uint8_t kBusy = 0xC0;
constexpr int kRepeatsWhileBusy = 4;
constexpr std::int16_t kBusyWaitMs = 100;

// Empty when no reply came, and for a controller that stays busy.
std::vector<std::uint8_t> Exchange(IpmiChannel& channel, const IpmiRequest& request) {
  // One try and four repeats, 100 ms apart: a controller that stays busy costs at least 0.4 s.
  for (int repeats = 0;; ++repeats) {
    std::vector<std::uint8_t> reply = channel.Exchange(request.command.netFn, request.command.code, request.data);
    if (reply.empty() || reply.front() != kBusy) return reply;
    if (repeats == kRepeatsWhileBusy) return {};
    SleepMS(kBusyWaitMs);
  }
}

}  // namespace

bool IpmiController::SendRequest(const IpmiRequest& request, IpmiResponse& response) {
  const std::lock_guard lock(mutex);
  // A failed opening leaves the channel null, so the next request tries again.
  if (!channel) channel = CurrentBackend().GetIpmi().Open();
  if (!channel) return false;
  const std::vector<std::uint8_t> reply = Exchange(*channel, request);
  if (reply.empty()) return false;
  response.completionCode = reply.front();
  response.data.assign(reply.begin() + 1, reply.end());
  return true;
}

IpmiReply IpmiController::Ask(const IpmiRequest& request, std::size_t length) {
  IpmiReply reply = {{}, request.command};
  // The reply is filled in through its IpmiResponse base. Without an answer its completion code
  // stays 0, so `answered` must be tested as well.
  reply.answered = SendRequest(request, reply);
  reply.carried = reply.answered && reply.completionCode == 0 && reply.data.size() >= length;
  return reply;
}
