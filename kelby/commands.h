#pragma once

#include <string>
#include <vector>

#include "kelby/kelby_device.h"
#include "kelby/packets.h"

// The exchanges of the board's tests. One that fails, or whose reply ends before what is needed of it, raises
// CommunicationError.

// For these two, so does a refusal. A field beyond `needed` may not have come, and then reads as 0.
KelbyStatus ReadStatus(KelbyDevice& board, KelbyStatus::Extent needed);
std::vector<std::string> ReadLatestLogEntries(KelbyDevice& board);

// True when the board accepted the command.
[[nodiscard]] bool ClearLog(KelbyDevice& board);
KelbyLoopback RunNicLoopback(KelbyDevice& board);
