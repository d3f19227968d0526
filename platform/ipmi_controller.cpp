#include "platform/ipmi_controller.h"

namespace {

const ClassRegistrar<IpmiController> registrar;

}  // namespace

bool IpmiController::SendRequest(const IpmiRequest& request, IpmiResponse& response) {
  const std::lock_guard lock(mutex);
  if (!channel) channel = CurrentBackend().GetIpmi().Open();
  if (!channel) return false;
  const std::vector<std::uint8_t> reply = channel->Exchange(request.command.netFn, request.command.code, request.data);
  if (reply.empty()) return false;
  response.completionCode = reply.front();
  response.data.assign(reply.begin() + 1, reply.end());
  return true;
}

IpmiReply IpmiController::Ask(const IpmiRequest& request, std::size_t length) {
  IpmiReply reply = {{}, request.command};
  reply.answered = SendRequest(request, reply);
  reply.carried = reply.answered && reply.completionCode == 0 && reply.data.size() >= length;
  return reply;
}
