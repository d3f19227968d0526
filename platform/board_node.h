#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The device node of the older board's kernel driver.

inline constexpr int kBoardExchangeIoctl = 0x5A00;  // carries one packet to the board and its reply back
inline constexpr int kBoardResetIoctl = 0x5A02;     // takes a record of zeros

// The argument of both ioctls. The padding is spelt out so that the driver gets zeros there.
struct ioctl_arg_type {
  const void* request = nullptr;
  std::uint16_t requestLength = 0;
  std::uint8_t requestPadding[6] = {};
  void* reply = nullptr;
  std::uint16_t replyLength = 0;
  std::uint8_t replyPadding[6] = {};
};
static_assert(sizeof(ioctl_arg_type) == 32 && offsetof(ioctl_arg_type, reply) == 16);

// The node, open for as long as this object lives.
class BoardNode {
 public:
  virtual ~BoardNode() = default;
  // As ioctl(2): 0 on success, else errno says why.
  virtual int Ioctl(int code, ioctl_arg_type* argument) = 0;
};

// Opens it for reading and writing. Null, with errno set, when it does not open.
std::unique_ptr<BoardNode> OpenBoardNode();
