#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/errors.h"
#include "platform/processor/pellam_controller.h"
#include "tarvo/tarvoclass.h"

struct EepromField {
  constexpr bool Contains(std::size_t position) const { return position >= offset && position < offset + length; }

  std::size_t offset;
  std::size_t length;
};

// An image of the processor's configuration EEPROM, which holds the unit's identity.
class ControllerEeprom {
 public:
  static constexpr std::uint8_t kBus = 2;
  static constexpr std::uint8_t kAddress = 0xA0;
  static constexpr std::size_t kSize = 128;

  // A text is padded with NULs; one that fills its field has none.
  static constexpr EepromField kSerialNumber = {4, 24};
  static constexpr EepromField kPassword = {64, 24};
  // The byte after the password is written, read and masked along with it.
  static constexpr EepromField kPasswordBytes = {64, 25};
  // The sum of the 16-bit words before it.
  static constexpr EepromField kChecksum = {120, 2};

  // In one call through the device, or a byte at a time from offset 0 up.
  explicit ControllerEeprom(Tarvoclass& processor);
  explicit ControllerEeprom(const std::function<std::uint8_t(std::uint8_t offset)>& readByte);

  std::string Bytes(EepromField field) const;
  std::string Text(EepromField field) const { return image.View().Text(field.offset, field.length); }
  // Gives the image a right checksum too, whatever it had before.
  void SetText(EepromField field, std::string_view text);

  std::uint16_t StoredChecksum() const { return image.View().U16(kChecksum.offset); }
  std::uint16_t CalculatedChecksum() const { return static_cast<std::uint16_t>(SumOfWords()); }
  bool ChecksumFits() const { return StoredChecksum() == CalculatedChecksum(); }

  // What a trace shows of the byte at that offset.
  static std::string ShownByte(std::uint8_t offset, std::uint8_t value);

 private:
  std::uint32_t SumOfWords() const;

  Packet image{kSize};
};

// The way to the EEPROM's single bytes, through a controller of its own. Every failure raises CommunicationError.
class EepromChannel {
 public:
  EepromChannel();
  ~EepromChannel() { controller.PowerSupplyDiagnosisChannelClose(); }

  std::uint8_t ReadByte(std::uint8_t offset);
  std::string Read(EepromField field);
  void Write(const ControllerEeprom& block, EepromField field);

  PellamController& GetController() { return controller; }

 private:
  PellamController controller;
};

inline ZelError WrongSerialNumber() { return ZelError("Serial number in Tarvo controller EEPROM is incorrect"); }
inline ZelError WrongPassword() { return ZelError("Password in Tarvo controller EEPROM is incorrect"); }
inline ZelError WrongChecksum() { return ZelError("Checksum in Tarvo controller EEPROM is incorrect"); }
