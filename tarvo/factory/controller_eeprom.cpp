#include "tarvo/factory/controller_eeprom.h"

#include "platform/trace.h"

ControllerEeprom::ControllerEeprom(Tarvoclass& processor) {
  processor.Read128(kBus, kAddress, 0, image.Bytes().first<kSize>());
}

ControllerEeprom::ControllerEeprom(const std::function<std::uint8_t(std::uint8_t offset)>& readByte) {
  std::uint8_t offset = 0;
  for (std::uint8_t& byte : image.Bytes()) byte = readByte(offset++);
}

std::string ControllerEeprom::Bytes(EepromField field) const {
  const std::span<const std::uint8_t> bytes = image.View().Bytes(field.offset, field.length);
  return {bytes.begin(), bytes.end()};
}

void ControllerEeprom::SetText(EepromField field, std::string_view text) {
  dbgprintf("Checksum before = %x\n", SumOfWords());
  image.PutText(field.offset, field.length, text);
  dbgprintf("Checksum after = %x\n", SumOfWords());
  image.PutU16(kChecksum.offset, CalculatedChecksum());
}

std::uint32_t ControllerEeprom::SumOfWords() const {
  std::uint32_t sum = 0;
  for (std::size_t offset = 0; offset < kChecksum.offset; offset += 2) sum += image.View().U16(offset);
  return sum;
}

std::string ControllerEeprom::ShownByte(std::uint8_t offset, std::uint8_t value) {
  return kPasswordBytes.Contains(offset) ? "*" : ToText(value);
}

EepromChannel::EepromChannel() {
  if (!controller.PowerSupplyDiagnosisChannelOpen()) throw CommunicationError("The diagnosis channel did not open");
}

std::uint8_t EepromChannel::ReadByte(std::uint8_t offset) {
  return controller.PowerSupplyDiagnosisReadByte(ControllerEeprom::kBus, ControllerEeprom::kAddress, offset);
}

std::string EepromChannel::Read(EepromField field) {
  std::string bytes;
  auto offset = static_cast<std::uint8_t>(field.offset);
  while (bytes.size() < field.length) bytes += static_cast<char>(ReadByte(offset++));
  return bytes;
}

void EepromChannel::Write(const ControllerEeprom& block, EepromField field) {
  auto offset = static_cast<std::uint8_t>(field.offset);
  for (const std::uint8_t byte : block.Bytes(field)) {
    if (!controller.PowerSupplyDiagnosisWriteByte(ControllerEeprom::kBus, ControllerEeprom::kAddress, offset, byte)) {
      throw CommunicationError(strprintf("The write of EEPROM byte %d failed", offset));
    }
    ++offset;
  }
}
