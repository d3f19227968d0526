#include "component/device.h"
#include "framework/parameter.h"
#include "platform/files.h"
#include "platform/persistence/streams.h"
#include "tests/support/hosted.h"

namespace {

struct Link : Persistable<Link> {
  void ReadAndWrite(ptstream& stream, direction dir, unsigned) override { StreamFields(stream, dir, next); }

  std::shared_ptr<Link> next;
};
const ClassRegistrar<Link> linkRegistrar;

class Streams : public testing::Test {
  ScratchDirectory scratch;
};

TEST_F(Streams, NumbersAreLittleEndian) {
  optstream out("file");
  out << -1 << 3UL << true << static_cast<unsigned char>(2);
  out.close();
  EXPECT_EQ(ReadFile("file")->substr(8, 14), std::string("\xFF\xFF\xFF\xFF\3\0\0\0\0\0\0\0\1\2", 14));
}

TEST_F(Streams, AnObjectIsStoredOnceAndComesBackShared) {
  EnumerationParameter colour("colour", "Colour", "Of the LED", "red");
  colour.AddOption("green", "Green", "Go");
  BooleanParameter blink("blink", "Blink", "Or shine", true);
  ParameterList list;
  list.Insert(&colour);
  list.Insert(&blink);
  optstream("file") << &list << &colour << static_cast<Persistent*>(nullptr);

  std::unique_ptr<ParameterList> restored;
  EnumerationParameter* shared = nullptr;
  Persistent* none = &list;
  iptstream("file") >> restored >> shared >> none;
  EXPECT_EQ(restored->ToXml().GetXmlString(), list.ToXml().GetXmlString());
  restored->Parse(XmlObject("<run colour='green'/>"));
  EXPECT_EQ(shared->GetValue(), "green");
  EXPECT_EQ(none, nullptr);
}

TEST_F(Streams, AFileThatChecksOutIsStillNotTrusted) {
  const auto readsAsDevices = [](const auto&... values) {
    {
      optstream out("file");
      (out << ... << values);
    }
    std::vector<std::unique_ptr<Device>> devices;
    try {
      iptstream("file") >> devices;
      return true;
    } catch (const StreamError&) {
      return false;
    }
  };
  const SearchDevice device;
  const StringParameter other;
  EXPECT_TRUE(readsAsDevices(1UL, &device));
  EXPECT_FALSE(readsAsDevices(~0UL, &device)) << "a false count";
  EXPECT_FALSE(readsAsDevices(2UL, &device, &device)) << "two owners";
  EXPECT_FALSE(readsAsDevices(1UL, 0)) << "a null device";
  EXPECT_FALSE(readsAsDevices(1UL, &other)) << "another class";
  EXPECT_FALSE(readsAsDevices(1UL, 1, std::string("Unknown"), 0)) << "no such class";
  EXPECT_FALSE(readsAsDevices(1UL, 1, ~0UL)) << "a false length";
}

TEST_F(Streams, NestingThatCouldExhaustTheStackIsRefused) {
  Link chain;
  for (int i = 0; i < 100; ++i) chain.next = std::make_shared<Link>(chain);
  optstream("file") << chain;
  EXPECT_THAT([&] { iptstream("file") >> chain; },
              testing::ThrowsMessage<StreamError>("objects are nested too deeply"));
}

}  // namespace
