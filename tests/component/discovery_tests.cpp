/*
 * Gives the component XML descriptions of servers and checks what it reports for them: device
 * attributes, property pages, offered tests and errors. A test starts a server with Discover or
 * Start, may then change the simulated hardware or settings through server, and calls Rediscover
 * to see the effect. The catalogue is checked apart from this, since it must describe the tests
 * without sending anything to the hardware.
 */
#include "component/test_component.h"
#include "tests/support/hosted.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace {

using Discovery = Hosted;

// The identity holds four fields in the order vendor, device, subsystem vendor, subsystem device,
// and must have all four because they are indexed without a check. "0e11:b203:103c:3304" gives
// subVendor 103c and subDevice 3304. Elements in more become children of the server, after the
// processor.
std::string ServerWith(const std::string& identity, const std::string& more = "") {
  const std::vector<std::string_view> ids = Split(identity, ':');
  return "<server><pci at='1:4.0' vendor='" + std::string(ids[0]) + "' device='" + std::string(ids[1]) +
         "' subVendor='" + std::string(ids[2]) + "' subDevice='" + std::string(ids[3]) + "'/><processor/>" + more +
         "</server>";
}

TEST_F(Discovery, EachGenerationIsKnownByItsPciIdentity) {
  // The subsystem fields matter as much as the first two: b203 is a different generation with 3304
  // than with 3305, and the name tarvo0 goes with 0e11:b206 alone among these cases.
  const std::array<const char*, 3> cases[] = {
      {"0e11:b203:0e11:b206", "tarvo0", "Integrated Noctil"},
      {"0e11:b203:103c:3304", "tarvoDevice0", "Integrated Noctil"},
      {"0e11:b203:103c:3305", "tarvoDevice0", "Integrated Noctil II"},
      {"103c:3306:103c:3309", "tarvoDevice0", "Integrated Noctil III"},
      {"103c:3306:103c:330e", "tarvoDevice0", "Integrated Noctil III"},
  };
  for (const auto& [identity, name, description] : cases) {
    EXPECT_EQ(Discover(ServerWith(identity)).GetAttributes(),
              (Options{{"name", name},
                       {"class", "Tarvo"},
                       {"caption", "Tarvo"},
                       {"description", description},
                       {"category", "Remote Management|System Management"},
                       {"diagnosable", "0"}}));
    EXPECT_THAT(EventValues("diagEvent", "description"), ElementsAre("", std::string("Tarvo - ") + description));
    EXPECT_EQ(RunTest("DiagTest").verdict, "passed");
  }
  // A known vendor and device with an unlisted subsystem gives an empty result, not an error.
  EXPECT_EQ(Discover(ServerWith("0e11:b203:103c:9999")).GetXmlString(), "<idResult/>");
}

TEST_F(Discovery, ConfiguredProcessorsGetUniqueNamesInNaturalOrder) {
  std::string entries;
  // The entries share the name mp7, so the expected names cannot come from the configuration.
  // Eleven of them are needed to tell natural order from text order, which would put mp10 right
  // after mp1.
  for (int i = 0; i < 11; ++i) entries += "<APPARATUS type='Tarvo' name='mp7' controller='main' bus='zz'/>";
  Start(ServerWith("0e11:b203:0e11:b206", "<platform><sysconf>" + entries + "</sysconf></platform>"));
  // The second round must start again at mp0, without devices left from the first round or
  // complaints about duplicate names.
  for (int round = 0; round < 2; ++round) {
    const XmlObject reply = Send("<id/>");
    EXPECT_EQ(ValuesOf(reply, "device", "name"),
              (Texts{"mp0", "mp1", "mp2", "mp3", "mp4", "mp5", "mp6", "mp7", "mp8", "mp9", "mp10"}));
    EXPECT_THAT(ValuesOf(reply, "error", "key"), IsEmpty());
  }
}

TEST_F(Discovery, AnEntryWithoutAControllerIsTheDevicesError) {
  // The entry type has to fit the generation found on the PCI bus, so each identity is paired with
  // its own type.
  const std::pair<const char*, std::string> generations[] = {
      {"0e11:b203:103c:3304", "Tarvo"}, {"0e11:b203:103c:3305", "Tarvo2"}, {"103c:3306:103c:3309", "Tarvo3"}};
  for (const auto& [identity, type] : generations) {
    const XmlObject processor =
        Discover(ServerWith(identity, "<platform><sysconf><APPARATUS type='" + type + "'/></sysconf></platform>"));
    // Asserted because the next check indexes the first child. A count of one also shows that no
    // tests or properties accompany the error.
    ASSERT_EQ(processor.GetObjects().size(), 1) << type;
    EXPECT_EQ(processor.GetObjects()[0].GetXmlString(),
              R"(<error errorCode="Tarvo.ID" key="Failed to get valid controller"/>)");
    EXPECT_FALSE(processor.HasAttribute("diagnosable"));
  }
}

TEST_F(Discovery, AMissingDriverIsAPropertyAndAClosedChannelEndsTheCommand) {
  Start("tarvo2");
  // Without a driver the device is still reported, with one page that says so and no tests to run.
  server->processor.driver = false;
  const XmlObject processor = Rediscover();
  EXPECT_THAT(PagesOf(processor),
              ElementsAre("TarvoDriver|Tarvo Driver|Driver not installed - no information available"));
  EXPECT_THAT(ValuesOf(processor, "test", "name"), IsEmpty());

  server->processor.driver = true;
  // The driver is present again but its channel reports status 4. Now the whole reply is an error,
  // and the number appears in its content.
  server->processor.channelStatus = 4;
  const XmlObject error = Rediscover();
  EXPECT_EQ(error.GetAttributeValue("key"), "Halvar Diagnostics internal error");
  EXPECT_EQ(error.GetContent(), "Tarvo Host Channel Interface not functioning: driver status 4");
}

TEST_F(Discovery, FactoryModeAddsTheScanChainAndACapableBist) {
  Start("factory");
  EXPECT_EQ(Send("<id/>").GetObjects()[0].GetTag(), "scanChain");
  // The built-in test comes last in the list, so back() is enough to find it.
  EXPECT_EQ(ValuesOf(Rediscover(), "test", "name").back(), "BISTTest");

  server->settings->factory = false;
  EXPECT_THAT(ValuesOf(Rediscover(), "test", "name"), Not(Contains("BISTTest")));
  server->settings->factory = true;
  // Factory mode is on again here, so the missing capability of the PCI function is what removes
  // the test.
  server->pci.functions[1].bist = 0;
  EXPECT_THAT(ValuesOf(Rediscover(), "test", "name"), Not(Contains("BISTTest")));
}

TEST_F(Discovery, TheCatalogueAsksNoHardwareAndLeavesTheDevices) {
  Discover("tarvo2");
  // Recording begins after discovery, so the list of requests holds what the catalogue command
  // causes and nothing earlier.
  server->wire.Record();
  const XmlObject catalogue = Send("<catalog/>");
  EXPECT_THAT(Requests(), IsEmpty());
  // No discovery runs in between: the test passes only if the catalogue left the discovered device
  // in place.
  EXPECT_EQ(RunTest("DiagTest").verdict, "passed");

  // The expected text is parsed and written out again, so its single quotes do not matter while
  // the order of elements still does.
  EXPECT_EQ(
      catalogue.FindFirstMatch("test", "@name='LogTextTest'")->GetXmlString(),
      XmlObject("<test name='LogTextTest' caption='Log Text Search Test' description='Search for text in contents "
                "of Tarvo log' interactive='0' requiresMedia='0' requiresEquipment='0' quick='0' complete='0' "
                "requiresWindow='0' localOnly='0' singleThread='1' destructive='0' romTest='0' fieldtest='0'>"
                "<parameter name='retries' caption='Retries' description='Number of retries if test fails' "
                "type='int' min='0' max='5' defaultValue='1'/>"
                "<parameter name='logtext' type='dword' caption='Log Text' description='Text to find in Log' "
                "defaultValue=''/>"
                "<parameter name='included' type='ENUM' defaultValue='Included' caption='Log Text' "
                "description='Text to find in Log'>"
                "<textItem name='Included' caption='Included' description='Test for text Included in Log'/>"
                "<textItem name='Not Included' caption='Not Included' description='Test for text Not Included in "
                "Log'/></parameter></test>")
          .GetXmlString());
  EXPECT_THAT(ValuesOf(*catalogue.FindFirstMatch("test", "@name='LoopBackTest'"), "parameter", "name"),
              ElementsAre("retries", "testtime", "numberofpackets", "baudrate", "macloopback", "backphyloopback",
                          "frontphyloopback", "backexternalportloopback", "uartaloopback", "uartbloopback"));
}

}  // namespace
