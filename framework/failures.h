#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/errors.h"

// The errors that more than one place raises.

inline constexpr const char* kOutOfRange = "Parameter outside acceptable range";

inline ZelError BadParameter() { return ZelError("Bad or missing parameter"); }
inline ZelError FileOpenFailed() { return ZelError("File Open Failed"); }
inline ZelError DeviceNotFound(std::string name = {}) { return ZelError("Device not found", std::move(name)); }
inline ZelError InternalError(std::string detail) {
  return ZelError("Halvar Diagnostics internal error", std::move(detail));
}

// Cross-references an error to the host's side, as opposed to a device.
inline ZelError FromFrontEnd(ZelError error) { return error.CrossReference("frontEnd", "frontEnd"); }

// Runs `work` and then, however that ended, `last`. When both fail, the first error is the one that is raised.
void AlwaysFollow(const std::function<void()>& work, const std::function<void()>& last);

// Both are for a catch (...) block. An exception that is neither a standard one nor a string has no text.
std::optional<std::string> CurrentExceptionText();
void TraceCurrentException();
