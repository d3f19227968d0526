#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <clocale>

#include "platform/files.h"
#include "platform/local_config.h"
#include "platform/translator.h"
#include "tests/support/hosted.h"

namespace {

TEST(Strings, NamesSortByTheirNumbers) {
  const Texts sorted = {"Kelby0", "Kelby10", "dev", "dev02", "dev2", "dev10", "dev99999999999999999999", "deva"};
  Texts names(sorted.rbegin(), sorted.rend());
  std::ranges::sort(names, [](const auto& a, const auto& b) { return strnumcmp(a, b) < 0; });
  EXPECT_EQ(names, sorted);
}

TEST(Strings, NumbersDoNotWrap) {
  EXPECT_EQ(LeadingInt(" -12abc"), -12);
  EXPECT_EQ(LeadingInt("4294967297"), INT_MAX);
  std::uint8_t byte = 0;
  EXPECT_FALSE(StringParseUtility::StringToValue("1a3", byte, 16));
  EXPECT_THROW(StringParseUtility::ParseLong("12x", 10), std::invalid_argument);
}

TEST(IniFiles, AWriteChangesOneValueAndNothingElse) {
  const ScratchDirectory scratch;
  const std::pair<const char*, const char*> cases[] = {
      {"; note\r\n[unit]\r\n key = old\r\nother=1\r\n", "; note\r\n[unit]\r\n key =new\r\nother=1\r\n"},
      {"[A]\nKey=a\n[UNIT]\nother=1", "[A]\nKey=a\n[UNIT]\nKey=new\nother=1\n"},
      {"[A]\nKey=a", "[A]\nKey=a\n[UNIT]\nKey=new\n"},
      {"\xEF\xBB\xBF[unit]\nother=1\n", "\xEF\xBB\xBF[unit]\nKey=new\nother=1\n"},
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF[UNIT]\nKey=new\n"},
  };
  for (const auto& [before, after] : cases) {
    WriteFile("file.ini", before);
    chmod("file.ini", 0640);
    ASSERT_TRUE(WriteLocalConfigString("UNIT", "Key", "new", "file.ini"));
    EXPECT_EQ(ReadFile("file.ini"), after);
    EXPECT_EQ(std::filesystem::status("file.ini").permissions(), std::filesystem::perms{0640});
    EXPECT_EQ(GetLocalConfigString("unit", "KEY", "absent", 2, "file.ini"), "ne");
  }
  EXPECT_EQ(GetLocalConfigString("B", "Key", "absent", 99, "file.ini"), "absent");
  EXPECT_FALSE(WriteLocalConfigString("UNIT", "Key", "new\n[A]", "file.ini"));

  const OrdinaryUser user;
  WriteFile("unreadable.ini", "[A]\nKey=a\n");
  chmod("unreadable.ini", 0200);
  EXPECT_FALSE(WriteLocalConfigString("UNIT", "Key", "new", "unreadable.ini")) << "its other lines would be lost";
}

TEST(Files, AWriteHeedsTheModeAndGoesThroughALink) {
  const ScratchDirectory scratch;
  const OrdinaryUser user;
  WriteFile("kept", "old");
  chmod("kept", 0444);
  EXPECT_FALSE(ReplaceFile("kept", "new", 0666));
  EXPECT_EQ(ReadFile("kept"), "old");

  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("folder/second", "first");
  std::filesystem::create_symlink("target", "folder/second");
  for (const char* content : {"created", "replaced"}) {
    EXPECT_TRUE(ReplaceFile("first", content, 0666));
    EXPECT_EQ(ReadFile("folder/target"), content);
  }
  std::filesystem::create_symlink("loop", "loop");
  EXPECT_FALSE(ReplaceFile("loop", "", 0666));
}

class Translation : public Hosted {
 protected:
  ~Translation() override {
    TranslatorInitialize("");
    std::setlocale(LC_ALL, "C");
  }
};

TEST_F(Translation, CataloguesReachTheRepliesButCannotChangeAFormat) {
  WriteFile("de.po", R"(
      msgid ""
      msgstr "Content-Type: text/plain; charset=UTF-8\n"
      msgid "Integrated Noctil II"
      msgstr "Eingebauter Noctil II"
      msgid "Self-Diagnostics Test"
      msgstr "Selbstprüfung"
      msgid "Device Diagnosis for %s"
      msgstr "Diagnose %n für %s")");
  ASSERT_EQ(std::system("mkdir -p de/LC_MESSAGES && msgfmt -o de/LC_MESSAGES/tckelby.mo de.po"), 0);
  setenv("LANGUAGE", "de", 1);
  ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8"));
  InitializeTCTranslator(std::filesystem::current_path().c_str());

  const XmlObject processor = Discover("tarvo2");
  EXPECT_EQ(processor.GetAttributeValue("description"), "Eingebauter Noctil II");
  EXPECT_THAT(ValuesOf(processor, "test", "caption"), testing::Contains("Selbstprüfung"));
  EXPECT_EQ(RunTest("DiagTest").verdict, "passed");
  EXPECT_EQ(Send("<runDiagnosis device='tarvoDevice0'/>").GetAttributeValue("caption"), "Device Diagnosis for Tarvo");
  EXPECT_EQ(Translate(""), "");
}

}  // namespace
