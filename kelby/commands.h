#pragma once

#include <string>
#include <vector>

#include "kelby/kelby_device.h"
#include "kelby/packets.h"

// The exchanges of the board's tests. One that fails raises CommunicationError.

// For these two, so does a refusal.
KelbyStatus ReadStatus(KelbyDevice& board);
std::vector<std::string> ReadLatestLogEntries(KelbyDevice& board);

// True when the board accepted the command.
[[nodiscard]] bool ClearLog(KelbyDevice& board);
KelbyLoopback RunNicLoopback(KelbyDevice& board);
