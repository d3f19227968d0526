#include <filesystem>

#include "build_settings.h"
#include "platform/files.h"
#include "platform/processor/channel_library.h"
#include "tarvo/factory/verify_password_test.h"
#include "tests/tarvo/factory/production_line.h"

using sim::Fault;
using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

using Passwords = ProductionLine;

const std::string kDefault = build_settings::kDefaultPassword;
const std::string kFullLength = "abcdefghijklmnopqrstuvwx";
const std::string kMasked(25, '*');

TEST_F(Passwords, TheWriterTakesAScanThenTheFileThenTheOptionThenTheDefault) {
  WriteFile("diaginfo.ini", "[UNIT]\nTarvoPassword=filed\n");
  const std::tuple<Options, Texts, std::string> cases[] = {
      {{{"passwordString", kFullLength + "yz"}}, {}, kFullLength},
      {{}, {}, kDefault},
      {{{"uppercase", "1"}}, {}, ToUpper(kDefault)},
      {{{"passwordString", "given"}, {"readfromfile", "1"}, {"path", "."}}, {}, "filed"},
      {{{"scan", "1"}, {"readfromfile", "1"}, {"length", "8"}}, {"1234567", "12345678"}, "12345678"},
  };
  for (const auto& [options, scans, stored] : cases) {
    EXPECT_EQ(Verdict("WritePasswordTest", options, scans), "passed");
    EXPECT_EQ(StoredPassword(), stored);
  }
  EXPECT_THAT(Prompts(), ElementsAre("Please Scan Password", "Please Scan Password Again"));
  // After the block's 128 reads come bytes 64 to 88 and the checksum.
  EXPECT_EQ(RequestBytes(128), (sim::Bytes{2, 0xA0, 64, '1'}));
  EXPECT_EQ(RequestBytes(152), (sim::Bytes{2, 0xA0, 88, 0xD8}));
  EXPECT_EQ(Requests().at(154), "i2c 79");

  EXPECT_EQ(Verdict("WritePasswordTest", {{"scan", "1"}}, {"", ""}), kBadParameter);
  EXPECT_THAT(Requests(), IsEmpty());
}

TEST_F(Passwords, TheEnvironmentReplacesTheDefault) {
  setenv("VORNDIAGSDEFAULTPASSWORD", "", 1);
  EXPECT_EQ(Verdict("ConfirmPasswordTest"), "passed");
  setenv("VORNDIAGSDEFAULTPASSWORD", "of-this-site", 1);
  EXPECT_EQ(Verdict("VerifyPasswordTest"), kWrongPassword);
  for (const char* test : {"WritePasswordTest", "VerifyPasswordTest", "ConfirmPasswordTest"}) {
    EXPECT_EQ(Verdict(test), "passed");
  }
  EXPECT_EQ(StoredPassword(), "of-this-site");
  unsetenv("VORNDIAGSDEFAULTPASSWORD");
}

TEST_F(Passwords, AFileWithoutAPasswordIsRefused) {
  for (const char* content : {"", "[UNIT]\nTarvoPassword=\n", "[Tarvo]\nPassword=other-layout\n"}) {
    if (*content != '\0') WriteFile("diaginfo.ini", content);
    for (const char* test : {"WritePasswordTest", "VerifyPasswordTest"}) {
      EXPECT_EQ(Verdict(test, {{"readfromfile", "1"}, {"path", "."}}), kBadParameter) << content;
      EXPECT_THAT(Requests(), IsEmpty());
    }
  }
}

TEST_F(Passwords, RecordingInTheFileLeavesTheRestAlone) {
  const Options toFile = {{"writetofile", "1"}, {"passwordString", "unused"}, {"uppercase", "1"}, {"path", "."}};
  EXPECT_EQ(Verdict("WritePasswordTest", toFile, {"first"}), "passed");
  EXPECT_EQ(std::filesystem::status("diaginfo.ini").permissions(), std::filesystem::perms{0600});

  WriteFile("diaginfo.ini", "[UNIT]\nTarvoPassword=old\nOther=1\n");
  EXPECT_EQ(Verdict("WritePasswordTest", toFile, {"second"}), "passed");
  EXPECT_THAT(Requests(), IsEmpty());
  EXPECT_EQ(Verdict("WritePasswordTest", toFile, {"x\nOther=2"}), kBadParameter);
  EXPECT_EQ(ReadFile("diaginfo.ini"), "[UNIT]\nTarvoPassword=SECOND\nOther=1\n");

  // An editor's byte-order mark hides no section, and stays where it is.
  const std::string marked = "\xEF\xBB\xBF[UNIT]\r\nTarvoPassword=";
  WriteFile("diaginfo.ini", marked + kDefault + "\r\nOther=1\r\n");
  EXPECT_EQ(Verdict("VerifyPasswordTest", {toFile[3], {"readfromfile", "1"}}), "passed");
  EXPECT_EQ(Verdict("WritePasswordTest", toFile, {"third"}), "passed");
  EXPECT_EQ(ReadFile("diaginfo.ini"), marked + "THIRD\r\nOther=1\r\n");

  // Its editor could no longer read a file of two encodings.
  for (const std::string& wide : {"\xFF\xFE" + Utf16("[UNIT]\r\nOther=1\r\n"), Utf16("[A]\r\n")}) {
    WriteFile("diaginfo.ini", wide);
    EXPECT_EQ(Verdict("WritePasswordTest", toFile, {"fourth"}), "File Open Failed");
    EXPECT_EQ(ReadFile("diaginfo.ini"), wide);
  }

  EXPECT_EQ(Verdict("WritePasswordTest", {toFile[0], {"path", "missing"}}, {"third"}), "File Open Failed");
  EXPECT_FALSE(std::filesystem::exists("linuxWritePasswordTestOutput.txt"));
}

TEST_F(Passwords, TheVerifierJudgesThePasswordAndThenTheChecksum) {
  WriteFile("diaginfo.ini", "[UNIT]\nTarvoPassword=" + kFullLength);
  RunTest("WritePasswordTest", {{"passwordString", ToUpper(kFullLength)}});
  const XmlObject::Attribute upper = {"uppercase", "1"};
  const std::pair<Options, const char*> cases[] = {
      {{{"passwordString", kFullLength}, upper}, "passed"},
      {{{"passwordString", kFullLength}}, kWrongPassword},
      {{{"readfromfile", "1"}, {"path", "."}, upper}, "passed"},
      {{{"readfromfile", "1"}, {"path", "."}, upper, {"passwordString", "abc"}}, kWrongPassword},
      {{{"notquesar", "1"}}, "passed"},
      {{{"notquesar", "1"}, {"passwordString", kFullLength}, upper}, kWrongPassword},
      {{{"notquesar", "1"}, {"passwordString", kFullLength + "y"}}, kBadParameter},
      {{{"checksumonly", "1"}}, "passed"},
  };
  // No byte, the last that is summed, and each of the checksum's own.
  const sim::Bytes whole = Eeprom();
  for (const int damaged : {-1, 119, 120, 121}) {
    Eeprom() = whole;
    if (damaged >= 0) Eeprom()[damaged] ^= 0x01;
    for (const auto& [options, verdict] : cases) {
      EXPECT_EQ(Verdict("VerifyPasswordTest", options),
                damaged >= 0 && verdict == std::string("passed") ? kWrongChecksum : verdict)
          << testing::PrintToString(options);
    }
  }
  EXPECT_EQ(RequestBytes(64), Padded({57,  0,   106, 0,   0x72, 0,   0, 0,    0, 0, 0, 0, 'F',
                                      'a', 'c', 't', 'o', 'r',  'y', 0, 0xA0, 0, 2, 1, 1, 64},
                                     57));
}

TEST_F(Passwords, TheVerifierNamesTheLibraryCallThatFailed) {
  const std::pair<unsigned sim::Processor::*, const char*> calls[] = {
      {&sim::Processor::initializeStatus, "KdxCiInitialize error in linuxwritepasswordtest, status: 7\n"},
      {&sim::Processor::channelStatus, "KdxCiCreate error in linuxwritepasswordtest, status: 7\n"},
      {&sim::Processor::sendStatus, "\nfKdxCiSend error in ReadByteFromPellamEeprom, status: 7\n"},
  };
  for (const auto& [status, detail] : calls) {
    server->processor.*status = 7;
    EXPECT_THAT(RunTest("VerifyPasswordTest").detail, EndsWith(detail));
    server->processor.*status = 0;
  }

  const std::pair<Fault, const char*> replies[] = {
      {{"smif"}, "KdxCiRecv error in ReadByteFromPellamEeprom, status: 1\n"},
      {{"smif", 0x72, Fault::refused, 7}, "KdxCiRecv error in ReadByteFromPellamEeprom, error code returned: 7\n"},
      {{.effect = Fault::truncated, .length = 25}, "SMIF_FACTORY_I2C was answered with only 25 bytes"},
  };
  for (const auto& [fault, detail] : replies) {
    server->wire.faults = {fault};
    EXPECT_THAT(RunTest("VerifyPasswordTest", {{"checksumonly", "1"}}).detail, EndsWith(detail));
  }
  EXPECT_EQ(server->processor.openChannels, 0);
}

TEST(PasswordVerifier, SaysSoWhenTheLibraryIsMissing) {
  if (ChannelLibrary::Load().handle) GTEST_SKIP() << "this process has the library";
  const ScratchDirectory scratch;
  EXPECT_THAT([] { VerifyPasswordTest(nullptr).DirectDoRun(XmlObject()); },
              testing::ThrowsMessage<ZelError>("Tarvo Host Channel Interface not functioning"));
  EXPECT_EQ(ReadFile("linuxVerifyPasswordTestOutput.txt"), "\nLibrary Handle: 0\n");
}

TEST_F(Passwords, BothTraceFilesAreAppendedToAndMayBeMissing) {
  WriteFile("linuxWritePasswordTestOutput.txt", "earlier");
  RunTest("WritePasswordTest");
  EXPECT_THAT(ReadFile("linuxWritePasswordTestOutput.txt").value(),
              AllOf(StartsWith("earlier\nReading bytes from Pellam EEPROM: \n  Byte 0: 128\n"),
                    HasSubstr("Byte 63: 191\n  Byte 64: *\n"), HasSubstr("Byte 88: *\n  Byte 89: 217\n"),
                    EndsWith("Byte 127: 255\n\nCurrent password: " + kMasked +
                             "\n\nWriting password back to Pellam EEPROM: \n"
                             "\n\nWriting checksums back to Pellam EEPROM: \n"
                             "\n\nReading new password from Pellam EEPROM: \n"
                             "\n\nNew password read from Pellam EEPROM: " +
                             kMasked + "\n" + std::string(88, '-') + "\n")));

  RunTest("VerifyPasswordTest");
  EXPECT_THAT(ReadFile("linuxVerifyPasswordTestOutput.txt").value(),
              AllOf(ContainsRegex("^\nLibrary Handle: 0x[0-9a-f]+\nfp KdxCiInitialize: 1\nfp KdxCiCreate: 1\n"),
                    HasSubstr("fp KdxCiClose: 1\n\nKdxCiInitialize Status: 0\nKdxCiCreate Status: 0\n"
                              "\nReading bytes from Pellam EEPROM: \n"
                              "  Byte 0:   Send - status: 0  seq: 42   Recv - status: 0  seq: 42  err: 0  val: 128\n"),
                    EndsWith("seq: 169  err: 0  val: 255\n\nCurrent password: " + kMasked)));

  std::filesystem::remove("linuxWritePasswordTestOutput.txt");
  std::filesystem::create_directory("linuxWritePasswordTestOutput.txt");
  EXPECT_EQ(Verdict("WritePasswordTest"), "passed");
}

TEST_F(Passwords, APasswordIsConfirmedByLoggingIn) {
  constexpr const char* kRefused = "Tarvo Login Name Incorrect";
  sim::PutText(Eeprom(), 64, 24, "EIGHT-CH");
  const std::tuple<Options, Texts, const char*> cases[] = {
      {{}, {}, kRefused},
      {{{"password", "eight-ch"}}, {}, kRefused},
      {{{"password", kFullLength + "y"}}, {}, kBadParameter},
      {{{"scan", "True"}, {"length", "264"}}, {"EIGHT-C", "EIGHT-CH"}, "passed"},
      {{{"scan", "1"}, {"length", "-3"}, {"password", "EIGHT-CH"}}, {"other"}, kRefused},
      {{{"scan", "1"}, {"length", "9"}}, {"", "EIGHT-CH"}, kBadParameter},
      {{{"scan", "1"}, {"length", "7"}}, {"EIGHT-CH", "EIGHT-CH"}, kBadParameter},
      {{{"password", "eight-ch"}, {"uppercase", "1"}, {"length", "3"}}, {}, "passed"},
  };
  for (const auto& [options, scans, verdict] : cases) {
    EXPECT_EQ(Verdict("ConfirmPasswordTest", options, scans), verdict) << testing::PrintToString(options);
  }
  sim::Bytes login = Padded({0x0C, 0x01, 0, 0, 0x78}, 268);
  sim::PutText(login, 12, 128, "Administrator");
  sim::PutText(login, 140, 128, "EIGHT-CH");
  EXPECT_EQ(RequestBytes(0), login);
}

TEST_F(Passwords, AScanIsConfirmedAgainstTheBracketLayout) {
  constexpr const char* kDifferent = "Missing Error Description";
  const Options compare = {{"comparetofile", "1"}, {"path", "./"}};
  EXPECT_EQ(Verdict("ConfirmPasswordTest", compare, {"a=b"}), "File Open Failed");

  const std::tuple<std::string, std::string, const char*> cases[] = {
      {"[Tarvo]\nPassword=a=b", "a=b", "passed"},
      {"\xEF\xBB\xBF[Tarvo]\r\nPassword=abc\r\n", "abc", "passed"},
      {"Password=early [tarvo2] ! Password=comment\n[Next] PASSWORD=abc;d", "abc", "passed"},
      {"[Tarvo]\nPassword=abc\n", "ABC", kDifferent},
      {"[Tarvo]\nPassword=abc\n", "ab", kDifferent},
      {"[Tarvo]\nPassword=\nabc", "abc", kDifferent},
      {"[Tarvo]\nPassword=" + kFullLength, kFullLength, kDifferent},
      {"[Tarvo]\nPassword =abc", "abc", kBadParameter},
      {"[Tarv]\nPassword=abc", "abc", kBadParameter},
  };
  for (const auto& [content, scan, verdict] : cases) {
    WriteFile("diaginfo.ini", content);
    EXPECT_EQ(Verdict("ConfirmPasswordTest", compare, {scan}), verdict) << content;
    EXPECT_THAT(Requests(), IsEmpty());
  }
}

TEST_F(Passwords, TheTagMustEqualTheField) {
  sim::PutText(Eeprom(), 64, 24, kFullLength);
  EXPECT_EQ(Verdict("VerifyTarvoTagPasswordTest", {}, {kFullLength}), "passed");
  for (const std::string& scan : {ToUpper(kFullLength), kFullLength + " ", std::string()}) {
    EXPECT_EQ(Verdict("VerifyTarvoTagPasswordTest", {}, {scan}), "Password in Tarvo Tag is incorrect");
  }
  sim::PutText(Eeprom(), 64, 24, "");
  EXPECT_EQ(Verdict("VerifyTarvoTagPasswordTest", {}, {""}), "Password in Tarvo Tag is incorrect");
}

TEST_F(Passwords, TheStoredPasswordLogsInAndOut) {
  // Neither byte 88 nor what follows a NUL belongs to the password.
  for (const std::string& field : {kFullLength, std::string("abc\0junk", 8)}) {
    sim::PutText(Eeprom(), 64, 24, field);
    EXPECT_EQ(Verdict("TarvoVerifyLoginTest"), "passed");
    EXPECT_EQ(server->processor.sessions, 0);
  }
  EXPECT_EQ(sim::Get(RequestBytes(25), 144, 4), 0);

  const std::pair<Fault, const char*> cases[] = {{{"smif", 0x78, Fault::refused}, "Tarvo login failed"},
                                                 {{"logout", 0, Fault::refused}, "Tarvo logout failed"}};
  for (const auto& [fault, verdict] : cases) {
    server->wire.faults = {fault};
    const Outcome outcome = RunTest("TarvoVerifyLoginTest");
    EXPECT_EQ(outcome.verdict, verdict);
    EXPECT_EQ(outcome.detail, "Username: Administrator, Password: ***");
  }
}

}  // namespace
