#include "kelby/tests/power_test.h"

#include "kelby/commands.h"

namespace {

const ClassRegistrar<PowerTest> registrar;

struct Cable {
  int bit;
  OptionTexts option;
};

// In the catalogue's order.
constexpr Cable kCables[] = {
    {3,
     {kelbyxml::virtualpowercable, "4-Wire Virtual Power Button Cable",
      "Confirm 4-Wire Virtual Power Button cable is connected"}},
    {4,
     {kelbyxml::virtualconsole16cable, "16-Wire Virtual Console Cable",
      "Confirm 16-Wire Virtual Console cable is connected"}},
    {5,
     {kelbyxml::virtualconsole30cable, "30-Wire Virtual Console Cable",
      "Confirm 30-Wire Virtual Console cable is connected"}},
    {0, {kelbyxml::keyboardmousecable, "Keyboard-Mouse Cable", "Confirm Keyboard-Mouse cable is connected"}},
    {1, {kelbyxml::ethernetcable, "Ethernet Cable", "Confirm Ethernet cable is connected"}},
    {2, {kelbyxml::externalpowercable, "External Power Cable", "Confirm External Power cable is connected"}},
};

}  // namespace

PowerTest::PowerTest(Device* device) : Persistable(kelbyxml::powerTest, device) {
  Describe("Virtual Power Test", "Confirm power cables are connected", {.singleThread = true});
}

void PowerTest::DescribeOptions(XmlObject& element) const {
  for (const Cable& cable : kCables) element.AddObject(SwitchOption(cable.option));
}

bool PowerTest::DoRun(const XmlObject& run) {
  const std::uint16_t connected = ReadStatus(DeviceAs<KelbyDevice>(), KelbyStatus::kThroughCables).cables;
  for (const auto& [bit, option] : kCables) {
    if (IsOn(run, option.name) && !IsBitSet(connected, bit)) throw ZelError("Virtual Power Cable Error");
  }
  return true;
}
