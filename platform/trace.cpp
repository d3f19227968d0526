#include "platform/trace.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

std::atomic<bool> debugOutput = false;

}  // namespace

void EnableDebugOutput(bool enabled) { debugOutput = enabled; }

bool DebugOutputEnabled() { return debugOutput; }

void dbgprintf(const char* format, ...) {
  if (!debugOutput) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
}

std::string Masked(std::string_view secret) {
  const auto beginsCharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
  return std::string(std::ranges::count_if(secret, beginsCharacter), '*');
}
