#include "tests/support/fitting_runs.h"

#include "build_settings.h"
#include "tests/support/scratch.h"

namespace {

struct Row {
  const char* device;
  const char* test;
  std::vector<XmlObject::Attribute> options;
};

const Row kRows[] = {
    {"tarvoDevice0", "ConfirmLoginTest", {{"login", "Not Logged In"}}},
    {"tarvoDevice0", "LogTextTest", {{"logtext", "fan"}, {"included", "Not Included"}}},
    {"tarvoDevice0", "LoopBackTest", {{"testtime", "500"}, {"macloopback", "1"}, {"backexternalportloopback", "1"}}},
    {"tarvoDevice0", "LoopBackTest", {{"testtime", "0"}, {"numberofpackets", "9"}, {"uartaloopback", "1"}}},
    {"tarvoDevice0", "MisclConfigTest", {{"enable", "Enable"}}},
    {"tarvoDevice0", "SecurityJumperTest", {{"enabled", "Enabled"}}},
    {"tarvoDevice0", "VerifyPasswordTest", {}},
    {"tarvoDevice0", "VerifyPasswordTest", {{"checksumonly", "1"}}},
    {"Kelby0", "InitializeTest", {{"clearlog", "1"}}},
    {"Kelby0", "LogTest", {{"logtext", "fan"}, {"included", "Not Included"}}},
    {"Kelby0", "PowerTest", {{"EthernetCable", "1"}}},
    {"NoctilDevice0", "NoctilLogTest", {{"checkErrors", "1"}}},
};

}  // namespace

XmlObject SampleServer(const std::string& name) {
  return sim::Server::Load(SOURCE_DIR "/sim/servers/" + name + ".xml");
}

std::vector<std::vector<XmlObject::Attribute>> FittingOptions(const std::string& device, const std::string& test) {
  std::vector<std::vector<XmlObject::Attribute>> sets;
  for (const Row& row : kRows) {
    if (device == row.device && test == row.test) sets.push_back(row.options);
  }
  if (sets.empty()) sets.emplace_back();
  return sets;
}

void WriteFittingFiles() {
  WriteFile("sn.txt", "SIM0012345\n");
  WriteFile("macrange.xml", "<maclist><mac>02-1A-4B</mac><mac>02-0B-CD</mac></maclist>");
  std::filesystem::copy_file(SOURCE_DIR "/sim/files/selignore.xml", "selignore.xml",
                             std::filesystem::copy_options::overwrite_existing);
}

std::string FittingAnswer(const XmlObject& prompt, const sim::Server& server) {
  if (prompt.GetAttributeValue("type") == "text") return build_settings::kDefaultPassword;
  const bool asksForLedPattern = prompt.GetObjects().size() == 3;
  return asksForLedPattern && !server.card.ledWasSolid ? "2" : "0";
}
