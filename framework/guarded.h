#pragma once

#include <mutex>
#include <utility>

#include "platform/persistence/streams.h"

// A value that threads share: each read and each write is atomic. Unlike std::atomic it can be copied and streamed,
// and it can hold a text.
template <class T>
class Guarded {
 public:
  Guarded() = default;
  Guarded(const Guarded& other) : value(other.Get()) {}

  T Get() const {
    const std::lock_guard lock(mutex);
    return value;
  }
  operator T() const { return Get(); }

  T Exchange(T next) {
    const std::lock_guard lock(mutex);
    return std::exchange(value, std::move(next));
  }
  // Stores `next` only if the value is `expected`.
  void Replace(const T& expected, T next) {
    const std::lock_guard lock(mutex);
    if (value == expected) value = std::move(next);
  }
  Guarded& operator=(T next) {
    Exchange(std::move(next));
    return *this;
  }

  friend optstream& operator<<(optstream& stream, const Guarded& field) { return stream << field.Get(); }
  friend iptstream& operator>>(iptstream& stream, Guarded& field) {
    const std::lock_guard lock(field.mutex);
    return stream >> field.value;
  }

 private:
  mutable std::mutex mutex;
  T value{};
};
