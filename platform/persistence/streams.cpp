#include "platform/persistence/streams.h"

#include <cerrno>
#include <system_error>

#include "platform/files.h"
#include "platform/trace.h"

namespace {

constexpr std::size_t kChecksumSize = sizeof(unsigned long);
// Component, device, test: a sound file nests three deep.
constexpr int kMaxDepth = 16;

// 64-bit FNV-1a.
unsigned long Checksum(std::string_view bytes) {
  unsigned long hash = 0xCBF29CE484222325;
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001B3;
  return hash;
}

}  // namespace

optstream::optstream(std::string path) : path(std::move(path)), bytes(kStateFileSignature) {}

optstream::~optstream() {
  // What an exception cut short must not replace the earlier file.
  if (std::uncaught_exceptions() > exceptionsAtOpen) return;
  try {
    close();
  } catch (const std::exception& error) {
    dbgprintf("%s\n", error.what());
  }
}

void optstream::close() {
  if (std::exchange(closed, true)) return;
  WritePrimitive(Checksum(bytes));
  if (!ReplaceFile(path, bytes, 0666)) {
    const std::string reason = std::generic_category().message(errno);
    throw StreamError("cannot write " + path + ": " + reason);
  }
}

void optstream::WriteString(const std::string& text) {
  WritePrimitive(text.size());
  bytes += text;
}

optstream& optstream::operator<<(const std::string& text) {
  WriteString(text);
  return *this;
}

optstream& optstream::operator<<(const Persistent* object) {
  if (!object) return *this << 0;
  const auto [entry, isNew] = numbers.emplace(object, static_cast<int>(numbers.size()) + 1);
  *this << entry->second;
  if (isNew) *this << std::string(object->GetRealClassName()) << *object;
  return *this;
}

optstream& optstream::operator<<(const Persistent& object) {
  *this << static_cast<int>(object.Version());
  // One operation serves both directions, so it cannot be const; writing changes nothing.
  const_cast<Persistent&>(object).ReadAndWrite(*this, direction::write, object.Version());
  return *this;
}

iptstream::iptstream(const std::string& path) {
  std::optional<std::string> content = ReadRegularFile(path);
  if (!content) throw StreamError(errno == EINVAL ? "the file is no regular file" : "the file cannot be read");
  bytes = std::move(*content);
  if (!bytes.starts_with(kStateFileSignature) || bytes.size() < kStateFileSignature.size() + kChecksumSize) {
    throw StreamError("the file is not a state file");
  }
  position = bytes.size() - kChecksumSize;
  const auto stored = ReadPrimitive<unsigned long>();
  bytes.resize(bytes.size() - kChecksumSize);
  if (stored != Checksum(bytes)) throw StreamError("the file is damaged or cut short");
  position = kStateFileSignature.size();
}

void iptstream::close() {
  if (position != bytes.size()) throw StreamError("the file holds more than was expected");
}

std::string_view iptstream::Take(std::size_t length) {
  if (length > bytes.size() - position) throw StreamError("the file ends too early");
  position += length;
  return std::string_view(bytes).substr(position - length, length);
}

std::uint64_t iptstream::ReadNumber(std::size_t length) {
  const std::string_view field = Take(length);
  std::uint64_t value = 0;
  for (auto byte = field.rbegin(); byte != field.rend(); ++byte) value = value << 8 | static_cast<unsigned char>(*byte);
  return value;
}

std::string iptstream::ReadString() { return std::string(Take(ReadPrimitive<unsigned long>())); }

iptstream& iptstream::operator>>(std::string& text) {
  text = ReadString();
  return *this;
}

iptstream& iptstream::operator>>(Persistent& object) {
  if (++depth > kMaxDepth) throw StreamError("objects are nested too deeply");
  object.ReadAndWrite(*this, direction::read, ReadPrimitive<int>());
  --depth;
  return *this;
}

iptstream::indexed_pointer* iptstream::ReadReference(bool (*isExpected)(const Persistent*)) {
  const int number = ReadPrimitive<int>();
  if (number == 0) return nullptr;

  // A new object is on record before it is filled, so that its own fields can refer to it.
  const auto [found, isNew] = objects.try_emplace(number);
  indexed_pointer& entry = found->second;
  if (isNew) {
    entry.unowned = PersistentClassRegistry::Create(ReadString());
    entry.object = entry.unowned.get();
  }
  if (!isExpected(entry.object)) throw StreamError("an object is of an unknown or unexpected class");
  if (isNew) *this >> *entry.object;
  return &entry;
}

std::unique_ptr<Persistent> iptstream::Release(indexed_pointer& entry) {
  if (!entry.unowned) throw StreamError("an object has two owners");
  return std::move(entry.unowned);
}
