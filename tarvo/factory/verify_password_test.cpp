#include "tarvo/factory/verify_password_test.h"

#include <algorithm>

#include "platform/processor/channel_library.h"
#include "platform/processor/smif.h"
#include "platform/trace.h"
#include "tarvo/factory/controller_eeprom.h"
#include "tarvo/factory/password.h"
#include "tarvo/factory/scan.h"

namespace {

const ClassRegistrar<VerifyPasswordTest> registrar;

ChannelLibrary LoadLibrary(std::ostream& trace) {
  constexpr const char* kNotFunctioning = "Tarvo Host Channel Interface not functioning";
  const ChannelLibrary library = ChannelLibrary::Load();
  trace << "\nLibrary Handle: " << library.handle << '\n';
  if (!library.handle) throw ZelError(kNotFunctioning, "dlopen on libkdxci.so failed!");

  const std::pair<const char*, bool> entryPoints[] = {
      {"KdxCiInitialize", library.KdxCiInitialize != nullptr},
      {"KdxCiCreate", library.KdxCiCreate != nullptr},
      {"KdxCiSend", library.KdxCiSend != nullptr},
      {"KdxCiRecv", library.KdxCiRecv != nullptr},
      {"KdxCiClose", library.KdxCiClose != nullptr},
  };
  for (const auto& [name, isFound] : entryPoints) trace << "fp " << name << ": " << isFound << '\n';
  for (const auto& [name, isFound] : entryPoints) {
    if (!isFound) throw ZelError(kNotFunctioning, strprintf("libkdxci64.so has no entry point %s", name));
  }
  return library;
}

ChannelLibrary::Channel OpenChannel(const ChannelLibrary& library, std::ostream& trace) {
  const auto check = [&](const char* call, int status) {
    trace << call << " Status: " << status << '\n';
    if (status == 0) return;
    throw CommunicationError(strprintf("\f%s error in linuxwritepasswordtest, status: %d\n", call, status));
  };
  ChannelLibrary::Channel channel(nullptr, nullptr);
  trace << '\n';
  check("KdxCiInitialize", library.KdxCiInitialize(0));
  check("KdxCiCreate", library.Create(channel));
  return channel;
}

std::uint8_t ReadByteFromPellamEeprom(const ChannelLibrary& library, const ChannelLibrary::Channel& channel,
                                      std::ostream& trace, std::uint8_t offset, std::uint16_t sequence) {
  Packet request = FactoryI2cRequest({ControllerEeprom::kBus, ControllerEeprom::kAddress, offset}, sequence);
  const ChannelLibrary::Transfer sent = library.Send(channel, request.Bytes().data(), request.Size());
  trace << "  Send - status: " << sent.status << "  seq: " << sequence;
  dbgprintf("Send - status: %d  seq: %d  length: %d \n", sent.status, sequence, sent.length);
  if (sent.status != 0) {
    throw CommunicationError(strprintf("\nfKdxCiSend error in ReadByteFromPellamEeprom, status: %d\n", sent.status));
  }

  Packet buffer(request.Size());
  const ChannelLibrary::Transfer received = library.Receive(channel, buffer.Bytes().data(), buffer.Size());
  const FactoryI2cReply reply = FactoryI2cReply::Decode(buffer.View());
  const std::string shown = ControllerEeprom::ShownByte(offset, reply.value);
  trace << "   Recv - status: " << received.status << "  seq: " << reply.sequence << "  err: " << reply.error
        << "  val: " << shown;
  dbgprintf("Recv - status: %d  seq: %d  length: %d  err: %d  val: %s  \n", received.status, reply.sequence,
            received.length, reply.error, shown.c_str());
  constexpr const char* kReceiveError = "\fKdxCiRecv error in ReadByteFromPellamEeprom";
  if (received.status != 0) throw CommunicationError(strprintf("%s, status: %d\n", kReceiveError, received.status));
  if (reply.error != 0) {
    throw CommunicationError(strprintf("%s, error code returned: %d\n", kReceiveError, reply.error));
  }

  // Replies that end before their value would read as a block of zeros, whose checksum is right.
  RequireAnswer(SMIF_FACTORY_I2C, buffer.View(), std::max(received.length, 0));
  return reply.value;
}

ControllerEeprom ReadBlock() {
  EepromTrace trace("linuxVerifyPasswordTestOutput.txt");
  const ChannelLibrary library = LoadLibrary(trace);
  const ChannelLibrary::Channel channel = OpenChannel(library, trace);

  trace.BeginBlock();
  ControllerEeprom block([&](std::uint8_t offset) {
    trace.BeginByte(offset);
    return ReadByteFromPellamEeprom(library, channel, trace, offset, FactoryI2cSequence(offset));
  });
  trace.EndBlock();
  return block;
}

}  // namespace

VerifyPasswordTest::VerifyPasswordTest(Device* device) : Persistable(tarvoxml::verifyPasswordTest, device) {
  Describe("Verify Tarvo Password Test", "Verify default Tarvo administrator password", {.singleThread = true});
}

void VerifyPasswordTest::SetParameters() {
  Declare(passwordString, kPasswordStringOption, "");
  Declare(uppercase, kUppercaseOption, false);
  Declare(checksumonly, {tarvoxml::checksumonly, "Checksum Only", "Calculate and confirm Checksum only"}, false);
  Declare(notquesar, {tarvoxml::notquesar, "Not quesar", "Confirm Password is not -quesar-"}, false);
  Declare(readfromfile, kReadFromFileOption, false);
  Declare(path, kDiagInfoPathOption, "");
}

bool VerifyPasswordTest::DoRun(const XmlObject& /*run*/) {
  const std::string expected = ExpectedPassword();
  dbgprintf("Password = %s \n", Masked(expected).c_str());
  const ControllerEeprom block = ReadBlock();

  const bool mustMatch = !notquesar.GetValue();
  if (checksumonly.GetValue()) {
    dbgprintf("Verify checksum only\n");
  } else if (PasswordsMatch(block.Text(ControllerEeprom::kPassword), expected) != mustMatch) {
    throw WrongPassword();
  }

  if (!block.ChecksumFits()) {
    dbgprintf("Checksum NOT correct = %x Should be = %x\n", block.StoredChecksum(), block.CalculatedChecksum());
    throw WrongChecksum();
  }
  dbgprintf("Checksum correct = %x calculated = %x\n", block.StoredChecksum(), block.CalculatedChecksum());
  return true;
}

std::string VerifyPasswordTest::ExpectedPassword() const {
  std::string password = passwordString.GetValue();
  if (password.empty()) password = readfromfile.GetValue() ? PasswordFile(path.GetValue()).Read() : DefaultPassword();
  if (password.size() > ControllerEeprom::kPassword.length) throw BadParameter();
  return uppercase.GetValue() ? ToUpper(password) : password;
}
