#include "framework/failures.h"

#include "platform/trace.h"

void AlwaysFollow(const std::function<void()>& work, const std::function<void()>& last) {
  try {
    work();
  } catch (...) {
    try {
      last();
    } catch (...) {
      TraceCurrentException();
    }
    throw;
  }
  last();
}

std::optional<std::string> CurrentExceptionText() {
  try {
    throw;
  } catch (const char* text) {
    return text ? text : "";
  } catch (const std::string& text) {
    return text;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return std::nullopt;
  }
}

void TraceCurrentException() {
  if (const std::optional<std::string> text = CurrentExceptionText()) {
    dbgprintf("exception: %s\n", text->c_str());
  } else {
    dbgprintf("unknown exception\n");
  }
}
