#pragma once

#include "platform/board_node.h"
#include "platform/persistence/persistent.h"

// The way to the board's kernel driver. The node is open only within a call, so each call sees the driver as it is now.
class kelbydriver : public Persistable<kelbydriver> {
 public:
  void ReadAndWrite(ptstream&, direction, unsigned) override {}

  // The ioctl's result, which is 0 on success; 1 when the node does not open.
  int submitioctl(int code, ioctl_arg_type* argument) const;
  // The driver counts as installed when its node opens.
  bool checkkelbydriver() const { return OpenBoardNode() != nullptr; }
};
