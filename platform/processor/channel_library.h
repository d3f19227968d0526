#pragma once

#include <cstdint>
#include <memory>

// libkdxci64.so, the processor maker's channel-interface library. It is loaded by name and stays loaded.
struct ChannelLibrary {
  // Closes its channel with KdxCiClose.
  using Channel = std::unique_ptr<void, int (*)(void*)>;

  struct Transfer {
    int status;  // 0 when the transfer worked
    int length;
  };

  // Loads the library and looks up its entry points; what is missing stays null.
  static ChannelLibrary Load();
  bool IsComplete() const { return KdxCiInitialize && KdxCiCreate && KdxCiSend && KdxCiRecv && KdxCiClose; }

  // The calls, with the arguments that never vary. Create answers the library's status.
  int Create(Channel& channel) const;
  Transfer Send(const Channel& channel, const std::uint8_t* request, std::size_t length) const;
  Transfer Receive(const Channel& channel, std::uint8_t* reply, std::size_t capacity) const;

  void* handle = nullptr;
  int (*KdxCiInitialize)(int flags) = nullptr;
  int (*KdxCiCreate)(void* name, void** channel, int sendCount, int sendSize, int receiveCount, int receiveSize,
                     int flags, std::int64_t* timeout) = nullptr;
  int (*KdxCiSend)(void* channel, const void* request, int length, int* status, std::int64_t* timeout) = nullptr;
  int (*KdxCiRecv)(void* channel, void* reply, int capacity, int* status, std::int64_t* timeout) = nullptr;
  int (*KdxCiClose)(void* channel) = nullptr;
};
