#include "platform/processor/pellam_controller.h"

#include "platform/errors.h"
#include "platform/processor/smif.h"

namespace {

const ClassRegistrar<PellamController> registrar;

ProcessorPort& Port() { return CurrentBackend().GetProcessor(); }

}  // namespace

bool PellamController::TarvoOpen() {
  const std::lock_guard lock(mutex);
  channel.reset();
  return Port().Open(channel) == 0;
}

void PellamController::Close() {
  const std::lock_guard lock(mutex);
  channel.reset();
}

std::size_t PellamController::SendSMIFCommand(const Packet& request, Packet& reply) {
  const std::lock_guard lock(mutex);
  if (!channel && Port().Open(channel) != 0) return 0;
  const std::size_t length = channel->Exchange(request.View().Bytes(), reply.Bytes());
  // A reply that comes late must not be taken for the answer to the next request.
  if (length == 0) channel.reset();
  return length;
}

std::uint8_t PellamController::ReadByte(int asic, std::uint8_t bus, std::uint8_t device, std::uint8_t index, int sB,
                                        int sA, int sO) {
  const std::optional<std::uint8_t> value = Port().ReadRegister({asic, bus, device, index, sB, sA, sO});
  if (!value) throw CommunicationError(strprintf("The read of register %d was not answered", index));
  return *value;
}

bool PellamController::WriteByte(int asic, std::uint8_t bus, std::uint8_t device, std::uint8_t index,
                                 std::uint8_t value, int sB, int sA, int sO) {
  return Port().WriteRegister({asic, bus, device, index, sB, sA, sO}, value);
}

void PellamController::ReadI2c(I2cLocation from, std::span<std::uint8_t> buffer) {
  for (std::uint8_t& byte : buffer) {
    const SmifReply reply = SendAccepted(*this, FactoryI2cRequest(from, FactoryI2cSequence(from.offset)));
    byte = FactoryI2cReply::Decode(reply.Fields()).value;
    ++from.offset;
  }
}

void PellamController::Read16(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                              std::span<std::uint8_t, 16> buffer) {
  ReadI2c({bus, address, offset}, buffer);
}

void PellamController::Read128(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                               std::span<std::uint8_t, 128> buffer) {
  ReadI2c({bus, address, offset}, buffer);
}

bool PellamController::WriteMultiple(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                                     std::span<const std::uint8_t> bytes) {
  return std::ranges::all_of(bytes, [&](std::uint8_t byte) { return Port().WriteI2c({bus, address, offset++}, byte); });
}

bool PellamController::WriteRead(std::uint8_t bus, std::uint8_t address, std::span<const std::uint8_t> write,
                                 std::span<std::uint8_t> read) {
  if (write.empty() || !WriteMultiple(bus, address, write.front(), write.subspan(1))) return false;
  ReadI2c({bus, address, static_cast<std::uint8_t>(write.front() + write.size() - 1)}, read);
  return true;
}

bool PellamController::WriteEprom(std::span<const std::uint8_t, 128> block) { return WriteMultiple(2, 0xA0, 0, block); }

std::uint8_t PellamController::PowerSupplyDiagnosisReadByte(std::uint8_t bus, std::uint8_t address,
                                                            std::uint8_t offset) {
  std::uint8_t value = 0;
  ReadI2c({bus, address, offset}, {&value, 1});
  return value;
}

bool PellamController::PowerSupplyDiagnosisWriteByte(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                                                     std::uint8_t value) {
  return Port().WriteI2c({bus, address, offset}, value);
}

bool PellamController::LoginLogoutWithPassword(bool logout, std::string_view user, std::string_view password) {
  password = password.substr(0, std::min(password.find('\0'), kMaxPasswordLength));
  if (!logout) return Send(*this, LoginRequest(user, password)).Status() == 0;
  const std::optional<bool> accepted = Port().Logout(user, password);
  if (!accepted) throw CommunicationError("The logout was not answered");
  return *accepted;
}

void PellamController::RequireLogout() { Port().RequireLogout(); }
