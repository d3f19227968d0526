#include "tarvo/factory/write_password_test.h"

#include "framework/scope_exit.h"
#include "platform/trace.h"
#include "tarvo/factory/controller_eeprom.h"
#include "tarvo/factory/password.h"
#include "tarvo/factory/scan.h"

namespace {

const ClassRegistrar<WritePasswordTest> registrar;

constexpr EepromField kField = ControllerEeprom::kPasswordBytes;

void Store(const std::string& password) {
  EepromTrace trace("linuxWritePasswordTestOutput.txt");
  const ScopeExit ruleOff([&] { trace << '\n' << std::string(88, '-') << '\n'; });
  EepromChannel channel;

  trace.BeginBlock();
  ControllerEeprom block([&](std::uint8_t offset) {
    trace.BeginByte(offset);
    const std::uint8_t value = channel.ReadByte(offset);
    trace << ControllerEeprom::ShownByte(offset, value);
    return value;
  });
  trace.EndBlock();

  block.SetText(ControllerEeprom::kPassword, password);
  trace << "\n\nWriting password back to Pellam EEPROM: \n";
  channel.Write(block, kField);
  trace << "\n\nWriting checksums back to Pellam EEPROM: \n";
  channel.Write(block, ControllerEeprom::kChecksum);

  trace << "\n\nReading new password from Pellam EEPROM: \n";
  // All of it, because the checksum may have been made from a byte that was misread.
  const ControllerEeprom stored([&](std::uint8_t offset) {
    if (kField.Contains(offset)) dbgprintf("\n  Byte %zu:", offset - kField.offset);
    return channel.ReadByte(offset);
  });
  trace.MaskedPassword("New password read from Pellam EEPROM");
  if (stored.Bytes(kField) != block.Bytes(kField)) throw WrongPassword();
  if (!stored.ChecksumFits()) throw WrongChecksum();
}

}  // namespace

WritePasswordTest::WritePasswordTest(Device* device) : Persistable(tarvoxml::writePasswordTest, device) {
  Describe("Write Tarvo Password Test", "Write default Tarvo administrator password",
           {.interactive = true, .singleThread = true, .destructive = true});
}

void WritePasswordTest::SetParameters() {
  Declare(passwordString, kPasswordStringOption, "");
  Declare(length, kLengthOption, 0, 8, 50);
  Declare(uppercase, kUppercaseOption, false);
  Declare(scan, kScanOption, false);
  Declare(writetofile,
          {tarvoxml::writetofile, "Write to diaginfo.ini", "Option to write password to a file instead of EEPROM"},
          false);
  Declare(readfromfile, kReadFromFileOption, false);
  Declare(path, kDiagInfoPathOption, "");
}

bool WritePasswordTest::DoRun(const XmlObject& /*run*/) {
  std::string password = ObtainPassword().substr(0, ControllerEeprom::kPassword.length);
  if (uppercase.GetValue()) password = ToUpper(password);
  dbgprintf("Password = %s\n", Masked(password).c_str());

  if (writetofile.GetValue()) {
    PasswordFile(path.GetValue()).Write(password);
  } else {
    Store(password);
  }
  return true;
}

std::string WritePasswordTest::ObtainPassword() {
  if (scan.GetValue() || writetofile.GetValue()) return ScanPassword(*this, length.GetValue());
  if (readfromfile.GetValue()) return PasswordFile(path.GetValue()).Read();
  return passwordString.GetValue().empty() ? DefaultPassword() : passwordString.GetValue();
}
