#include "tests/support/hosted.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::StartsWith;

namespace {

class ProcessorPages : public Hosted {
 protected:
  // The values shown under that key, joined by commas, for a processor with these attributes.
  std::string Shown(const std::string& attributes, const std::string& key) {
    const XmlObject processor =
        Discover("<server><pci at='1:4.0' vendor='0e11' device='b203' subVendor='103c' subDevice='3305'/><processor " +
                 attributes + "/></server>");
    std::string values;
    for (const XmlObject* property : processor.FindMatchingObjects("property", "@name='" + key + "'")) {
      values += (values.empty() ? "" : ",") + property->GetAttributeValue("value");
    }
    return values;
  }
};

TEST_F(ProcessorPages, AHealthyProcessorIsShownInFull) {
  const Texts expected = {
      "Controller|Controller|Tarvo controller",
      "FirmwareVersion|Firmware Version|1.82",
      "FirmwareDate|Firmware Date|3/7/2005",
      "CpldVersion|CPLD Version|0x1a, (26)",
      "SerialNumber|Serial Number|SIM0012345",
      "ServerDate|Server Date|1/2/2010",
      "ServerTime|Server Time|9:07:05",
      "Max Users|Max Users|12",
      "TotalLogEvents|Total Events in Tarvo Log|5",
      "LatestLogEntry|Most Recent Tarvo Log Entry|Network link up at 100 Mbps",
      "TarvoStatus|Tarvo Status",
      " TarvoRemote|Tarvo Remote Connection|No Remote Connection Currently Established",
      " TarvoLoginThreshold|Tarvo Login Threshold|Login Threshold Not Exceeded",
      "PellamDiags|Tarvo POST Diagnostics",
      " PellamPOST|Power On Self Tests|Passed",
      "NetworkInterface|Network Interface",
      " ProductName|Product Name|Simulated processor",
      " ProductName|DNS Name|TARVOSIM0012345",
      " NetworkOptions|Options",
      "  NicOption|NIC|Enabled",
      "  DhcpOption|DHCP|Enabled",
      "  AutoSelectOption|Auto Select|Enabled",
      "  Force10mbOption|Force 10mb|Disabled",
      "  ForceHalfDuplexOption|Force Half Duplex|Disabled",
      " NicCondition|NIC Condition|OK",
      " MacAddress|MAC Address|02-1a-4b-0c-ff-05",
      " MTU|Maximum Transfer Unit|1500",
      " IPAddress|IP Address|192.0.2.10",
      " SubNetMask|Subnet Mask|255.255.255.0",
      " GatewayIP|Gateway IP|192.0.2.1",
      " DNSServerIP|DNS Server IP|192.0.2.53",
      " HTTPPort|TCP Port for HTTP Server|80",
      " TelnetPort|TCP Port for Telnet Server|23",
      " HTTPSPort|TCP Port for HTTPS Server|443",
      " TelnetStatus|Telnet Status|Disabled",
      "Security|Security",
      " SecurityOptions|Options",
      "  MinimumCipherOption|Minimum Cipher|Minimum 128-bit Cipher",
      " SessionTimeout|Session Timeout (Minutes)|30",
      " PasswordLength|Minimum Password Length (Characters)|8",
      " HackerThreshold|Hack attempts before alert and delay|3",
      " AnonymousIDResponse|Anonymous ID Response|Return Least Information",
      "MiscellaneousConfiguration|Miscellaneous Configuration",
      " PostErrorCode|Post Error Code|No Post Errors",
      " MiscellaneousConfigurationOptions|Options",
      "  TarvoOption|Tarvo|Enabled",
      "  KvorOption|KVOR|Enabled",
      "  EmergencyManagementOption|Emergency Management Serial Service|Disabled",
      "  TelnetOption|TELNET|Disabled",
      "  RemoteConsoleOption|Remote Console|Enabled",
      "  ScriptedDeployOption|Scripted Deploy|Disabled",
      "  PocketPCAccessOption|Pocket PC Access|Disabled",
      "  SingleSignOnOption|Single Sign-on|Disabled",
      "  SecureTaskOption|Secure Task Execution|Disabled",
      "  TrustCimOption|Trust of CIM|Disabled",
      "  ServerConsoleThumbnailsOption|Server Console Thumbnails|Disabled",
      " ServerName|Server Name|sim-server",
      " ServerName|Server ID|RACK01-U07",
      " UsbStatus|USB|Enabled",
      "SecurityJumper|Tarvo Security Override Jumper|Jumper is Not set - Normal Operation",
  };
  EXPECT_EQ(PagesOf(Discover("tarvo2")), expected);
  EXPECT_THAT(Requests(), ElementsAre("smif 67", "smif 02", "smif 50", "smif 02", "smif 0F", "smif 32", "smif 5D",
                                      "smif 67", "smif 6B"));
  EXPECT_EQ(server->processor.openChannels, 0);
}

TEST_F(ProcessorPages, CodesAndBitsHaveTheirTexts) {
  const std::array<const char*, 3> cases[] = {
      {"firmware='0x0A00'", "FirmwareVersion", "10.0"},
      {"dateTime='2008-12-31 23:59:58'", "ServerDate", "12/31/2008"},
      {"dateTime='2008-12-31 23:59:58'", "ServerTime", "23:59:58"},
      {"serialNumber='ABCDEFGHIJKLMNOPQRSTUVWXYZ'", "SerialNumber", "ABCDEFGHIJKLMNOPQRSTUV"},
      {"statusFlags='0x10'", "TarvoRemote", "Remote Connection Currently Established"},
      {"statusFlags='0x40'", "TarvoLoginThreshold", "Login Threshold Exceeded"},
      {"postFailures='0x10002'", "PellamPOSTI2C", "Failed"},
      {"postFailures='1'", "PellamPOST", ""},
      {"postFailures='2' postPerformed='0'", "PellamPOST", "Passed"},
      {"networkOptions='0'", "AutoSelect", "Disabled"},
      {"nicCondition='7'", "NicCondition", "Degraded"},
      {"nicCondition='5'", "NicCondition", "Inactive"},
      {"nicCondition='1'", "NicCondition", ""},
      {"telnetStatus='0'", "TelnetStatus", "Enabled"},
      {"telnetStatus='2'", "TelnetStatus", "Enabled if Remote Console Session Opened"},
      {"telnetStatus='4'", "TelnetStatus", ""},
      {"cipherOptions='2'", "StrongCipherOption", "Require Strong Cipher"},
      {"sessionTimeout='0'", "SessionTimeout", "No Timeout"},
      {"sessionTimeout='0xFFFFFFFF'", "SessionTimeout", "-1"},
      {"anonymousResponse='5'", "AnonymousIDResponse", "Return Small Information"},
      {"anonymousResponse='2'", "AnonymousIDResponse", "Return Most Information"},
      {"anonymousResponse='7'", "AnonymousIDResponse", "Return No Information"},
      {"anonymousResponse='4'", "AnonymousIDResponse", ""},
      {"postErrors='3'", "PostErrorCode", "NVRAM Invalid,NVRAM Bad"},
      {"options='2'", "TarvoRemoteStatus", "Ardel II card is installed"},
      {"usbDisabled='1'", "UsbStatus", "Disabled"},
      {"jumperSet='1'", "SecurityJumper", "Jumper is set - Security Disabled"},
  };
  for (const auto& [attributes, key, values] : cases) EXPECT_EQ(Shown(attributes, key), values) << attributes;
}

TEST_F(ProcessorPages, ADeadProcessorShowsOnlyErrorsAndStillOffersItsTests) {
  Start("tarvo2");
  server->wire.faults = {{"smif"}};
  const XmlObject processor = Rediscover();
  EXPECT_THAT(PagesOf(processor), testing::AllOf(testing::SizeIs(7), testing::Each(StartsWith("error|Communication"))));
  EXPECT_THAT(ValuesOf(processor, "test", "name"), Contains("DiagTest"));
}

TEST_F(ProcessorPages, WhatADeviceSendsIsShownButNotTrusted) {
  Start("tarvo2");
  server->processor.serialNumber = "A<\x01\xFF";
  server->wire.filter = [](const sim::Request& request, std::optional<sim::Bytes>& reply) {
    sim::Put(*reply, 8, 4, 1);
    if (request.command != 0x0F) return;
    sim::Put(*reply, 14, 2, 0xFFFF);
    std::fill(reply->begin() + 16, reply->end(), 'x');
  };
  EXPECT_THAT(PagesOf(Rediscover()),
              IsSupersetOf(Texts{"SerialNumber|Serial Number|A<\xEF\xBF\xBD\xEF\xBF\xBD",
                                 "LatestLogEntry|Most Recent Tarvo Log Entry|" + std::string(100, 'x')}));
}

}  // namespace
