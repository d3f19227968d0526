/*
 * Discovers a simulated board and checks what is made of it: the property pages, the list of
 * tests, the catalogue and the saved state. Discovery asks for the status twice, then for the
 * latest log entry and the network settings, and each reply fills its own part of the pages. Most
 * cases therefore compare pages as lists of text lines, first for a healthy board and then after a
 * changed bit, an odd value or a failed request. A last case saves and restores the device and
 * runs its tests again.
 */
#include "platform/files.h"
#include "tests/support/hosted.h"

using sim::Fault;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

namespace {

// Either of these sets of PCI numbers makes discovery find a board. A case below changes only the
// subDevice of the first to c001, and nothing is found.
const std::string kFirstModel = "<pci at='02:01.0' vendor='8086' device='1960' subVendor='0e11' subDevice='c000'/>";
const std::string kSecondModel = "<pci at='02:02.0' vendor='0e11' device='005a' subVendor='0e11' subDevice='00b2'/>";

// The order matters, since the list is compared with the tests in the order in which discovery
// gives them.
const Texts kTests = {"FirmwareTest", "InitializeTest", "KeyboardTest", "LogTest", "MouseTest",
                      "NICTest",      "PowerTest",      "ResetTest",    "SelfTest"};

class BoardDevice : public Hosted {
 protected:
  XmlObject DiscoverBoard(const std::string& attributes) {
    return Discover("<server>" + kSecondModel + "<board " + attributes + "/></server>");
  }
};

// A missing group gives a text of its own, so that it cannot pass for a group that is there but
// empty.
Texts GroupOf(const XmlObject& device, const std::string& name) {
  const XmlObject* group = device.FindFirstMatch("structure", "@name='" + name + "'");
  return group ? PagesOf(*group) : Texts{"no such group"};
}

TEST_F(BoardDevice, AHealthyBoardShowsItsThreePagesAndNineTests) {
  const XmlObject board = Discover("board");
  EXPECT_EQ(device, "Kelby0");
  EXPECT_EQ(board.GetAttributeValue("class"), "Kelby");
  EXPECT_EQ(board.GetAttributeValue("caption"), "Remote Halvar Board");
  EXPECT_EQ(board.GetAttributeValue("category"), "Remote Management|System Management");
  EXPECT_EQ(ValuesOf(board, "test", "name"), kTests);
  // A line holds name, caption and value, with one space in front for each level below the device.
  // A group has no value, so its line ends after the caption.
  EXPECT_EQ(PagesOf(board),
            (Texts{
                "Controller|Controller|Ardel II controller",
                "FirmwareVersion|Firmware Version|2.41",
                "FirmwareDate|Firmware Date|5/11/2004",
                "SerialNumber|Serial Number|SIMB067890",
                "ServerDate|Server Date|3/17/2005",
                "ServerTime|Server Time|9:05:07",
                "Max Users|Max Users|25",
                "TotalLogEvents|Total Events in Ardel Log|5",
                "LatestLogEntry|Most Recent Ardel Log Entry|03/17/05 09:05 Browser logout: Administrator",
                "KelbyStatus|Ardel Status",
                " KelbyAuxPower|Ardel Power|Ardel running on Server power",
                " KelbyExternalPowerCable|Ardel External Power Cable|Actual status of external power cable is reported",
                " KelbyKeyboard|Ardel Keyboard Cable|Keyboard cable connected",
                " KelbyMouse|Ardel Mouse Cable|Mouse cable connected",
                " KelbyVideoDisable|Ardel Video|Video enabled",
                " KelbyEMSData|EMS Data|Diverted to Ardel",
                " KeyboardMode|Keyboard Mode|Operate in keyboard present mode",
                "KelbyDiags|Ardel POST Diagnostics",
                " CorranPOST|Power On Self Tests|Passed",
                "CableStatus|Ardel Cable Status",
                " KeyboardMouseCable|Keyboard-Mouse Cable|Connected",
                " EthernetCable|Ethernet Cable|Connected",
                " ExternalCable|External Power Cable|Available",
                " Virtual4Cable|4-Wire Virtual Power Button Cable|Connected",
                " Virtual16Cable|16-Wire Virtual Console Cable|Connected",
                " Virtual30Cable|30-Wire Virtual Console Cable|Connected",
                "NetworkInterface|Network Interface",
                " ProductName|Product Name|Simulated board",
                " ProductName|DNS Name|ARDELSIMB067890",
                " NetworkOptions|Options",
                "  NicOption|NIC|Enabled",
                "  AutoSelectOption|Auto Select|Enabled",
                "  Force10mbOption|Force 10mb|Disabled",
                "  ForceHalfDuplexOption|Force Half Duplex|Disabled",
                " NicCondition|NIC Condition|OK",
                " MacAddress|MAC Address|02-0b-cd-1f-02-a0",
                " MTU|Maximum Transfer Unit|1500",
                " IPAddress|IP Address|192.0.2.20",
                " SubNetMask|Subnet Mask|255.255.255.0",
                " GatewayIP|Gateway IP|192.0.2.1",
                " DNSServerIP|DNS Server IP|192.0.2.53",
                " HTTPPort|TCP Port for HTTP Server|80",
                " TelnetPort|TCP Port for Telnet Server|23",
                " HTTPSPort|TCP Port for HTTPS Server|443",
                " TelnetStatus|Telnet Status|Enabled",
            }));

  // The command numbers are hexadecimal here: 0F is the log's 15, and 32 is the network's 50. Both
  // status requests come first, because the pages are filled from two separate replies.
  EXPECT_THAT(Requests(), ElementsAre("board 02", "board 02", "board 0F", "board 32"));
  EXPECT_EQ(RequestBytes(0), Padded({8, 0, 0, 0, 2}, 8));
  // An index of all ones with a count of one fetches the most recent entry, however many there
  // are.
  EXPECT_EQ(RequestBytes(2), (sim::Bytes{14, 0, 0, 0, 15, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0}));
  EXPECT_EQ(RequestBytes(3), Padded({8, 0, 0, 0, 50}, 8));
  EXPECT_EQ(server->board.openNodes, 0);
}

TEST_F(BoardDevice, EachBitOfTheStatusChangesItsOwnProperty) {
  const Texts healthy = PagesOf(DiscoverBoard(""));
  sim::Board& board = server->board;
  // These pointers reach into the server of the first discovery, so the loop relies on Rediscover
  // to go on with that same server.
  const std::tuple<unsigned*, int, const char*> cases[] = {
      {&board.statusFlags, 0, "KelbyAuxPower|Ardel Power|Ardel running on Aux power"},
      {&board.statusFlags, 2,
       "KelbyExternalPowerCable|Ardel External Power Cable|External power cable always reported as plugged in"},
      {&board.statusFlags, 4, "KelbyRemote|Ardel Remote Connection|Remote Connection Currently Established"},
      {&board.statusFlags, 5, "KelbyKeyboard|Ardel Keyboard Cable|Keyboard cable disconnected"},
      {&board.statusFlags, 6, "KelbyLoginThreshold|Ardel Login Threshold|Login Threshold Exceeded"},
      {&board.statusFlags, 7, "KelbyMouse|Ardel Mouse Cable|Mouse cable disconnected"},
      {&board.statusFlags, 10, "KelbyVideoDisable|Ardel Video|Video disabled"},
      {&board.statusFlags, 12, "KelbyEMSData|EMS Data|Not diverted to Ardel"},
      {&board.statusFlags, 14, "KeyboardMode|Keyboard Mode|Operate in keyboard not present mode"},
      {&board.postFailures, 1, "CorranPOSTMemory|Memory Test|Failed"},
      {&board.postFailures, 4, "CorranPOSTSerialUART|Serial Port UART Test|Failed"},
      {&board.postFailures, 5, "CorranPOSTKeyboardIF|Keyboard Interface Test|Failed"},
      {&board.postFailures, 7, "CorranPOSTNvramIF|NVRAM Interface Test|Failed"},
      {&board.postFailures, 8, "CorranPOSTNvramWR|NVRAM Write-Read-Verify Test|Failed"},
      {&board.postFailures, 11, "CorranPOSTNic|NIC Test|Failed"},
      {&board.postFailures, 12, "CorranPOSTMouse|Mouse Interface Test|Failed"},
      {&board.cables, 0, "KeyboardMouseCable|Keyboard-Mouse Cable|Not connected"},
      {&board.cables, 1, "EthernetCable|Ethernet Cable|Not connected"},
      {&board.cables, 2, "ExternalCable|External Power Cable|Not available"},
      {&board.cables, 3, "Virtual4Cable|4-Wire Virtual Power Button Cable|Not connected"},
      {&board.cables, 4, "Virtual16Cable|16-Wire Virtual Console Cable|Not connected"},
      {&board.cables, 5, "Virtual30Cable|30-Wire Virtual Console Cable|Not connected"},
  };
  // Flipping a bit works for flags that are healthy when set as well as for those that are healthy
  // when clear, and flipping it again restores the board for the next case.
  for (const auto& [word, bit, line] : cases) {
    *word ^= 1U << bit;
    Texts changed = PagesOf(Rediscover());
    *word ^= 1U << bit;
    // Lines that the healthy pages also show are removed, so exactly one new line must remain. Its
    // leading space shows that it belongs to a group.
    for (const std::string& same : healthy) std::erase(changed, same);
    EXPECT_THAT(changed, ElementsAre(std::string(" ") + line));
  }
}

TEST_F(BoardDevice, OnlyPerformedSelfTestsOfTheLowWordCount) {
  const Texts passed = {"CorranPOST|Power On Self Tests|Passed"};
  // In the first board bit 1 failed but was not performed, and in the second bit 16 lies above the
  // low word, so both show a pass. Bit 0 counts as a failure but belongs to no named test, so the
  // third group has neither a pass nor a failed line.
  const std::pair<const char*, Texts> cases[] = {
      {"postFailures='0x02' postPerformed='0xFFFD'", passed},
      {"postFailures='0x10000' postPerformed='0x10000'", passed},
      {"postFailures='0x01'", {}},
  };
  for (const auto& [attributes, lines] : cases) {
    EXPECT_EQ(GroupOf(DiscoverBoard(attributes), "KelbyDiags"), lines) << attributes;
  }
}

TEST_F(BoardDevice, OddValuesStayInTheirFields) {
  // The 20 characters of the serial number must show whole, with nothing from the fields behind
  // them.
  const XmlObject board = DiscoverBoard("serialNumber='ABCDEFGHIJKLMNOPQRST' nicCondition='3'");
  EXPECT_THAT(PagesOf(board), IsSupersetOf({
                                  "Controller|Controller|",
                                  "SerialNumber|Serial Number|ABCDEFGHIJKLMNOPQRST",
                                  "TotalLogEvents|Total Events in Ardel Log|0",
                                  // The reply for an empty log ends before the entry, where the status reply had been.
                                  "LatestLogEntry|Most Recent Ardel Log Entry|00/00/00 00:00 ",
                                  " NicCondition|NIC Condition|OK",
                              }));

  server->wire.filter = [](const sim::Request& request, std::optional<sim::Bytes>& reply) {
    if (request.command == 15) reply->resize(30000, 'x');
  };
  // Date and time take 15 characters with the space after them, and the text runs from byte 24 to
  // the end of the 21616 bytes that are kept. That makes 21607, and the rest of the 30000 bytes is
  // dropped.
  EXPECT_EQ(Rediscover().GetProperty("LatestLogEntry").size(), 15 + 21616 - 24) << "a text without an end";
}

TEST_F(BoardDevice, AFailedCommandTakesOnlyItsOwnPartOfThePages) {
  const Texts healthy = PagesOf(Discover("board"));
  struct Case {
    Fault fault;
    int firstLost;
    int endOfLost;
  };
  const Case cases[] = {
      {{.command = 2, .times = 1}, 0, 6},
      {{.command = 2, .skip = 1}, 6, 26},
      {{.command = 15}, 7, 9},
      {{.command = 50, .effect = Fault::garbled}, 26, 45},
      {{}, 0, 45},
  };
  for (const Case& c : cases) {
    server->wire.faults = {c.fault};
    Texts expected = healthy;
    expected.erase(expected.begin() + c.firstLost, expected.begin() + c.endOfLost);
    const XmlObject board = Rediscover();
    EXPECT_EQ(PagesOf(board), expected);
    // The list of tests does not depend on a reply, so it stays complete even when no request
    // succeeds.
    EXPECT_EQ(ValuesOf(board, "test", "name"), kTests);
  }
}

TEST_F(BoardDevice, AMissingDriverGivesOnePropertyAndNoTests) {
  const XmlObject board = DiscoverBoard("driver='0'");
  // The board is still listed as a device without its driver, but a run then finds no test to
  // start.
  EXPECT_THAT(PagesOf(board), ElementsAre("KelbyDriver|Ardel Driver|Driver not installed - no information available"));
  EXPECT_THAT(board.FindObjects("test"), IsEmpty());
  EXPECT_THAT(RunTest("SelfTest").verdict, HasSubstr("Test not found"));
}

TEST_F(BoardDevice, DiscoveryFindsOneBoardOfEitherModelBesideAProcessor) {
  const std::string processor =
      "<pci at='01:04.0' vendor='0e11' device='b203' subVendor='103c' subDevice='3304'/><processor/>";
  // Two boards give one device. Beside a processor the board gets a longer description and comes
  // first in the list, although the processor comes first in the hardware.
  const std::pair<std::string, Texts> cases[] = {
      {kFirstModel, {"Remote Halvar"}},
      {kSecondModel + kFirstModel, {"Remote Halvar"}},
      {processor + kSecondModel, {"Remote Halvar Noctil Edition II (Ardel II)", "Integrated Noctil"}},
      {"<pci at='02:01.0' vendor='8086' device='1960' subVendor='0e11' subDevice='c001'/>", {}},
  };
  for (const auto& [hardware, descriptions] : cases) {
    Start("<server><board/>" + hardware + "</server>");
    EXPECT_EQ(ValuesOf(Send("<id/>"), "device", "description"), descriptions);
  }
}

TEST_F(BoardDevice, TheCatalogueListsTheTestsWithOrWithoutADriver) {
  // The first server has no hardware at all and the second has a healthy board. The catalogue must
  // be the same for both, and making it must not send the board a request.
  for (const char* description : {"<server/>", "board"}) {
    Start(description);
    const XmlObject board = Send("<catalog/>").GetObjects().at(1);
    EXPECT_EQ(board.GetAttributeValue("name"), "Kelby");
    EXPECT_EQ(board.GetAttributeValue("caption"), "Remote Halvar");
    EXPECT_THAT(PagesOf(board), IsEmpty());
    EXPECT_THAT(Requests(), IsEmpty());

    Texts entries;
    for (const XmlObject* test : board.FindObjects("test")) {
      std::string& entry = entries.emplace_back(test->GetAttributeValue("caption") + ":");
      // An attribute counts as a flag when its value is 1. The Reset Test has one such flag and no
      // option besides retries, so its entry is just Reset Test: singleThread.
      for (const auto& [flag, value] : test->GetAttributes()) entry += value == "1" ? " " + flag : "";
      for (const std::string& option : ValuesOf(*test, "parameter", "name"))
        entry += option == "retries" ? "" : " -" + option;
    }
    EXPECT_THAT(entries, ElementsAre("Firmware Test: interactive singleThread -romrevision -romday -rommonth -romyear "
                                     "-rom2revision -rom2day -rom2month -rom2year -flag -file",
                                     "Initialize Test: singleThread -clearlog", "Keyboard Test: singleThread",
                                     "Log Test: interactive singleThread -logtext -included",
                                     "Mouse Test: singleThread", "NIC External Loopback: interactive singleThread",
                                     "Virtual Power Test: singleThread -VirtualPowerCable -VirtualConsole16Cable "
                                     "-VirtualConsole30Cable -KeyboardMouseCable -EthernetCable -ExternalPowerCable",
                                     "Reset Test: singleThread", "Self-Diagnostics Test: singleThread fieldtest"));
  }
}

TEST_F(BoardDevice, ASavedBoardComesBackWithItsTestsAndItsReplyBlock) {
  Start("board");
  // The network reply comes last, and leaves the end of a long log reply as it is.
  server->wire.filter = [](const sim::Request& request, std::optional<sim::Bytes>& reply) {
    // The mark takes bytes 21609 to 21615, the very end of the block, so finding it in the state
    // file shows that the block is saved in its full length.
    if (request.command != 15) return;
    reply->resize(21616);
    sim::PutText(*reply, 21616 - 7, 7, "the end");
  };
  Rediscover();
  // The test runs at the end need the log reply as the board gives it.
  server->wire.filter = nullptr;

  SaveAndRestore();
  const std::string first = ReadFile("state").value_or("");
  EXPECT_THAT(first, AllOf(HasSubstr("ARDELSIMB067890"), HasSubstr("the end")));
  // Saving what was just restored must give the same file again, or something was lost on the way.
  SaveAndRestore();
  // A failed EXPECT_TRUE does not print the two strings, so a mismatch does not fill the output
  // with whole state files.
  EXPECT_TRUE(ReadFile("state") == first);

  // Running every test shows that the restored device can still talk to the board, and not only
  // that its data came back.
  for (const std::string& test : kTests) EXPECT_EQ(RunTest(test, {{"logtext", "fan"}}).verdict, "passed") << test;
}

}  // namespace
