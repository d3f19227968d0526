#pragma once

#include "platform/backend.h"

// The kernel driver behind /dev/blix.
class LinuxBoard : public BoardPort {
 public:
  std::unique_ptr<BoardNode> Open() override;
};
