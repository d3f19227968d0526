// A stand-in for libkdxci64.so, whose channels lead to the simulated server's processor.

#include <algorithm>
#include <utility>

#include "sim/server.h"

namespace {

constexpr int kFailed = 1;

struct Channel {
  std::unique_ptr<ProcessorChannel> processor;
  sim::Bytes reply;
};

// The stand-in takes no other arguments than those that the real library is known to take.
bool IsUsual(const std::int64_t* timeout) { return timeout && *timeout == 5000; }

}  // namespace

extern "C" {

int KdxCiInitialize(int /*flags*/) {
  const sim::Server* server = sim::Server::Active();
  return server ? static_cast<int>(server->processor.initializeStatus) : kFailed;
}

int KdxCiCreate(void* name, void** created, int sendCount, int sendSize, int receiveCount, int receiveSize, int flags,
                std::int64_t* timeout) {
  sim::Server* server = sim::Server::Active();
  const bool isUsual = !name && sendCount == 3 && sendSize == 4096 && receiveCount == 3 && receiveSize == 4096 &&
                       flags == 0 && IsUsual(timeout);
  if (!server || !isUsual) return kFailed;
  auto channel = std::make_unique<Channel>();
  const int status = server->processor.Open(channel->processor);
  if (status == 0) *created = channel.release();
  return status;
}

int KdxCiSend(void* handle, const void* request, int length, int* status, std::int64_t* /*timeout*/) {
  *status = static_cast<int>(sim::Server::Active()->processor.sendStatus);
  if (*status != 0) return 0;
  Channel& channel = *static_cast<Channel*>(handle);
  channel.reply.resize(4096);
  channel.reply.resize(channel.processor->Exchange(
      {static_cast<const std::uint8_t*>(request), static_cast<std::size_t>(length)}, channel.reply));
  return length;
}

int KdxCiRecv(void* handle, void* buffer, int capacity, int* status, std::int64_t* timeout) {
  const sim::Bytes reply = std::exchange(static_cast<Channel*>(handle)->reply, {});
  const int length = std::min(static_cast<int>(reply.size()), capacity);
  std::copy_n(reply.begin(), length, static_cast<std::uint8_t*>(buffer));
  *status =
      reply.empty() || !IsUsual(timeout) ? kFailed : static_cast<int>(sim::Server::Active()->processor.receiveStatus);
  return length;
}

int KdxCiClose(void* handle) {
  delete static_cast<Channel*>(handle);
  return 0;
}
}
