#include "platform/processor/channel_library.h"

#include <dlfcn.h>

namespace {

constexpr std::int64_t kTimeout = 5000;
// What a transfer's status holds until the library stores its own, so that silence is not success.
constexpr int kNoStatus = -1;

template <class Function>
void Resolve(void* library, const char* name, Function*& entry) {
  entry = reinterpret_cast<Function*>(dlsym(library, name));
}

}  // namespace

ChannelLibrary ChannelLibrary::Load() {
  ChannelLibrary library;
  library.handle = dlopen("libkdxci64.so", RTLD_LAZY);
  if (!library.handle) return library;
  Resolve(library.handle, "KdxCiInitialize", library.KdxCiInitialize);
  Resolve(library.handle, "KdxCiCreate", library.KdxCiCreate);
  Resolve(library.handle, "KdxCiSend", library.KdxCiSend);
  Resolve(library.handle, "KdxCiRecv", library.KdxCiRecv);
  Resolve(library.handle, "KdxCiClose", library.KdxCiClose);
  return library;
}

int ChannelLibrary::Create(Channel& channel) const {
  void* created = nullptr;
  std::int64_t timeout = kTimeout;
  const int status = KdxCiCreate(nullptr, &created, 3, 4096, 3, 4096, 0, &timeout);
  if (status == 0) channel = Channel(created, KdxCiClose);
  return status;
}

ChannelLibrary::Transfer ChannelLibrary::Send(const Channel& channel, const std::uint8_t* request,
                                              std::size_t length) const {
  int status = kNoStatus;
  const int sent = KdxCiSend(channel.get(), request, static_cast<int>(length), &status, nullptr);
  return {status, sent};
}

ChannelLibrary::Transfer ChannelLibrary::Receive(const Channel& channel, std::uint8_t* reply,
                                                 std::size_t capacity) const {
  int status = kNoStatus;
  std::int64_t timeout = kTimeout;
  const int received = KdxCiRecv(channel.get(), reply, static_cast<int>(capacity), &status, &timeout);
  return {status, received};
}
