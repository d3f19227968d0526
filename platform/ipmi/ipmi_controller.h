#pragma once

#include <memory>
#include <mutex>

#include "platform/backend.h"
#include "platform/controller.h"
#include "platform/ipmi/ipmi.h"
#include "platform/persistence/persistent.h"

// Talks to the IPMI management controller. The channel opens with the first request and closes with this object.
class IpmiController : public Controller, public Persistable<IpmiController> {
 public:
  IpmiController() = default;
  // A copy opens a channel of its own.
  IpmiController(const IpmiController& other) : Controller(other), Persistable(other) {}

  // A controller has no state that outlives the process.
  void ReadAndWrite(ptstream&, direction, unsigned) override {}

  // True when a reply came, whatever its completion code; otherwise `response` is left as it was. "Busy" is no reply:
  // the request is repeated a few times.
  [[nodiscard]] virtual bool SendRequest(const IpmiRequest& request, IpmiResponse& response);
  // Sends a request and judges the reply, of which the caller will read `length` data bytes.
  [[nodiscard]] IpmiReply Ask(const IpmiRequest& request, std::size_t length = 0);

 private:
  // Two tests may run on one card at once; each must get the reply to its own request.
  std::mutex mutex;
  std::unique_ptr<IpmiChannel> channel;
};
