#include "platform/linux/linux_processor.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/processor/channel_library.h"

namespace {

class LibraryChannel : public ProcessorChannel {
 public:
  LibraryChannel(const ChannelLibrary& library, ChannelLibrary::Channel channel)
      : library(library), channel(std::move(channel)) {}

  std::size_t Exchange(std::span<const std::uint8_t> request, std::span<std::uint8_t> reply) override {
    if (library.Send(channel, request.data(), request.size()).status != 0) return 0;
    const auto [status, length] = library.Receive(channel, reply.data(), reply.size());
    return status == 0 && length > 0 ? std::min<std::size_t>(length, reply.size()) : 0;
  }

 private:
  ChannelLibrary library;
  ChannelLibrary::Channel channel;
};

[[noreturn]] void NotAvailable(const std::string& operation) {
  throw CommunicationError(operation + " is not available through the Linux channel library");
}

}  // namespace

bool LinuxProcessor::IsDriverInstalled() { return ChannelLibrary::Load().IsComplete(); }

int LinuxProcessor::Open(std::unique_ptr<ProcessorChannel>& channel) {
  const ChannelLibrary library = ChannelLibrary::Load();
  if (!library.IsComplete()) return kNoDriver;
  if (const int status = library.KdxCiInitialize(0)) return status;
  ChannelLibrary::Channel created(nullptr, nullptr);
  if (const int status = library.Create(created)) return status;
  channel = std::make_unique<LibraryChannel>(library, std::move(created));
  return 0;
}

std::optional<std::uint8_t> LinuxProcessor::ReadRegister(const RegisterLocation&) { NotAvailable("Register access"); }

bool LinuxProcessor::WriteRegister(const RegisterLocation&, std::uint8_t) { NotAvailable("Register access"); }

bool LinuxProcessor::WriteI2c(I2cLocation, std::uint8_t) { NotAvailable("Writing the EEPROM"); }

std::optional<std::vector<std::uint8_t>> LinuxProcessor::Loopback(std::uint32_t, std::uint32_t) {
  NotAvailable("Loopback");
}

std::optional<bool> LinuxProcessor::ConfigureSerialPort(std::array<std::uint8_t, 4>) {
  NotAvailable("Serial port set-up");
}

std::optional<bool> LinuxProcessor::Logout(std::string_view, std::string_view) { NotAvailable("Logout"); }

void LinuxProcessor::RequireLogout() { NotAvailable("Logout"); }
