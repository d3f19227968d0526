#pragma once

#include <string>
#include <string_view>

void EnableDebugOutput(bool enabled);
bool DebugOutputEnabled();

// Writes to standard error while debug output is on.
[[gnu::format(printf, 1, 2)]] void dbgprintf(const char* format, ...);

// What stands for a secret in traces and error texts: one asterisk for each character.
std::string Masked(std::string_view secret);
