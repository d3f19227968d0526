#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/persistence/persistent.h"

inline constexpr std::string_view kStateFileSignature = "ZELSTAT1";

// The state file: a signature, the values, and a checksum over both.
//
// Numbers are little-endian; a string and a container begin with a 64-bit count. An object reference is an int:
// 0 for null, else the object's number in the stream. The first reference to an object is followed by its class
// name, its version and its fields.
class ptstream {
 public:
  virtual ~ptstream() = default;
};

// A state file that cannot be written, or cannot be read as one.
class StreamError : public std::runtime_error {
  using runtime_error::runtime_error;
};

template <class T>
concept StreamedNumber =
    std::same_as<T, unsigned char> || std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, unsigned long>;

class optstream : public ptstream {
 public:
  explicit optstream(std::string path);
  ~optstream() override;

  // Puts the file in place. Until then, and when this fails, an earlier file stays whole.
  void close();

  template <StreamedNumber T>
  optstream& operator<<(T value) {
    WritePrimitive(value);
    return *this;
  }
  optstream& operator<<(const std::string& text);
  // A reference; the object itself is written only once.
  optstream& operator<<(const Persistent* object);
  // An embedded object.
  optstream& operator<<(const Persistent& object);

  template <class T>
  optstream& operator<<(const std::unique_ptr<T>& object) {
    return *this << object.get();
  }
  template <class T>
  optstream& operator<<(const std::shared_ptr<T>& object) {
    return *this << object.get();
  }
  template <class T>
  optstream& operator<<(const std::vector<T>& elements) {
    *this << elements.size();
    for (const T& element : elements) *this << element;
    return *this;
  }

  void WriteString(const std::string& text);

 private:
  template <StreamedNumber T>
  void WritePrimitive(T value) {
    for (std::size_t i = 0; i < sizeof value; ++i)
      bytes += static_cast<char>(static_cast<std::uint64_t>(value) >> 8 * i);
  }

  std::string path;
  std::string bytes;
  std::map<const Persistent*, int> numbers;
  bool closed = false;
  int exceptionsAtOpen = std::uncaught_exceptions();
};

// Trusts nothing in the file: whatever does not fit raises StreamError.
//
// The stream owns each object that it creates until the object is read into a smart pointer. A plain pointer only
// borrows, so whatever finds no owner goes with the stream.
class iptstream : public ptstream {
 public:
  explicit iptstream(const std::string& path);

  // Raises StreamError when the file holds more than was read.
  void close();

  template <StreamedNumber T>
  iptstream& operator>>(T& value) {
    value = ReadPrimitive<T>();
    return *this;
  }
  iptstream& operator>>(std::string& text);
  // An embedded object.
  iptstream& operator>>(Persistent& object);

  template <std::derived_from<Persistent> T>
  iptstream& operator>>(T*& object) {
    const indexed_pointer* entry = ReadReference(IsA<T>);
    object = entry ? static_cast<T*>(entry->object) : nullptr;
    return *this;
  }
  template <class T>
  iptstream& operator>>(std::unique_ptr<T>& object) {
    indexed_pointer* entry = ReadReference(IsA<T>);
    object.reset(entry ? static_cast<T*>(Release(*entry).release()) : nullptr);
    return *this;
  }
  template <class T>
  iptstream& operator>>(std::shared_ptr<T>& object) {
    indexed_pointer* entry = ReadReference(IsA<T>);
    if (entry && !entry->shared) entry->shared = Release(*entry);
    object = entry ? std::static_pointer_cast<T>(entry->shared) : nullptr;
    return *this;
  }
  // Appends to what the vector holds. Elements come one by one, so a false count runs into the end of the file.
  template <class T>
  iptstream& operator>>(std::vector<T>& elements) {
    for (auto count = ReadPrimitive<unsigned long>(); count > 0; --count) {
      T element{};
      *this >> element;
      if constexpr (!std::derived_from<T, Persistent>) {
        if (!element) throw StreamError("a list holds a null reference");
      }
      elements.push_back(std::move(element));
    }
    return *this;
  }

  std::string ReadString();

 private:
  struct indexed_pointer {
    Persistent* object;
    std::unique_ptr<Persistent> unowned;
    std::shared_ptr<Persistent> shared;
  };

  template <class T>
  static bool IsA(const Persistent* object) {
    return dynamic_cast<const T*>(object) != nullptr;
  }

  template <StreamedNumber T>
  T ReadPrimitive() {
    return static_cast<T>(ReadNumber(sizeof(T)));
  }

  std::string_view Take(std::size_t length);
  std::uint64_t ReadNumber(std::size_t length);
  indexed_pointer* ReadReference(bool (*isExpected)(const Persistent*));
  static std::unique_ptr<Persistent> Release(indexed_pointer& entry);

  std::string bytes;
  std::size_t position = 0;
  std::map<int, indexed_pointer> objects;
  int depth = 0;
};

// The body of a ReadAndWrite: reads or writes the fields in the order given.
template <class... Fields>
void StreamFields(ptstream& stream, direction dir, Fields&... fields) {
  if (dir == direction::read) {
    (dynamic_cast<iptstream&>(stream) >> ... >> fields);
  } else {
    (dynamic_cast<optstream&>(stream) << ... << fields);
  }
}
