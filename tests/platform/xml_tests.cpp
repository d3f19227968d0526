#include "platform/xml/xml_object.h"
#include "tests/support/hosted.h"

namespace {

TEST(Xml, WhatIsWrittenReadsBack) {
  const std::string awkward = "<a b=\"c\" d='e'>&amp; \t\r\n]]> \xC3\xA9 \xF0\x9F\x99\x82";
  const XmlObject copy(XmlObject::Element("tag", {{"value", awkward}, {"empty", ""}}, awkward).GetXmlString());
  EXPECT_EQ(copy.GetAttributeValue("value"), awkward);
  EXPECT_EQ(copy.GetContent(), awkward);
  EXPECT_EQ(copy.GetAttributeValue("empty", "absent"), "");
  EXPECT_EQ(copy.GetAttributeValue("other", "absent"), "absent");
}

TEST(Xml, BytesThatXmlCannotCarryAreReplaced) {
  // A control character, stray and cut-off sequences, an overlong form, a surrogate and U+FFFF.
  for (const std::string bytes : {"\x01", "\xFF", "\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xEF\xBF\xBF"}) {
    std::string expected = "a";
    for (std::size_t i = 0; i < bytes.size(); ++i) expected += "\xEF\xBF\xBD";
    EXPECT_EQ(XmlObject(XmlObject::Element("t", {}, "a" + bytes).GetXmlString()).GetContent(), expected);
  }
}

TEST(Xml, ReadingIsStrict) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (const std::string& text : Texts{"<a>", "<a/><b/>", "plain", "<a b='1' b='2'/>", "<!DOCTYPE a><a/>", deep}) {
    EXPECT_THROW(XmlObject{text}, std::runtime_error) << text.substr(0, 20);
  }

  const ScratchDirectory scratch;
  XmlObject loaded;
  EXPECT_FALSE(loaded.LoadFromFile("missing.xml"));
  WriteFile("broken.xml", "<a>");
  EXPECT_THROW(loaded.LoadFromFile("broken.xml"), std::runtime_error);
}

TEST(Xml, SearchesCoverAllDescendantsAndNoValueCanChangeThem) {
  const XmlObject root(R"(<r>
      <s id='1' name='Top'><s id='2' name='top'><property name='Key' value='AB'/></s></s>
      <s id='3' name="x' @id='3"/>
    </r>)");
  const auto ids = [&](const std::string& tag, const std::string& pattern) {
    std::string found;
    for (const XmlObject* match : root.FindMatchingObjects(tag, pattern)) found += match->GetAttributeValue("id");
    return found;
  };
  EXPECT_EQ(ids("s", ""), "123");
  EXPECT_EQ(ids("s", "@name='top'"), "2");
  EXPECT_EQ(ids("s", "@#name='TOP'"), "12");
  EXPECT_EQ(ids("s[@#name='top']", "$KEY='ab'"), "2");
  EXPECT_EQ(ids("s", "@name=" + XmlObject::Quote("x' @id='3")), "3");
  EXPECT_EQ(ids("s", "@name=" + XmlObject::Quote("top' @id='2")), "");
  EXPECT_THROW(ids("s", "@name='top"), std::invalid_argument);
}

}  // namespace
