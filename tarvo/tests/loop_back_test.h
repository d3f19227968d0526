#pragma once

#include <array>
#include <functional>

#include "framework/numeric_parameter.h"
#include "tarvo/tarvo_test.h"
#include "tarvo/tests/baud_rate.h"

// Loops packets back through the network and UART paths that the run selects.
class LoopBackTest : public Persistable<LoopBackTest, TarvoTest> {
 public:
  enum Mode : std::uint32_t {
    STOP_LOOPBACK = 0,
    MAC_LOOPBACK = 1,
    BACK_PHY_LOOPBACK = 2,
    FRONT_PHY_LOOPBACK = 3,
    BACK_EXTERNAL_PORT = 4,
    FRONT_EXTERNAL_PORT = 5,
    UART_A_LOOPBACK = 10,
    UART_B_LOOPBACK = 11,
    RETURN_STATISTICS_PACKETS = 15,
  };

  LoopBackTest() = default;
  explicit LoopBackTest(Device* device);

  void SetParameters() override;
  bool DoRun(const XmlObject& run) override;

 private:
  void TestWithNumberOfPackets(const XmlObject& run);
  void TestWithtestTime(const XmlObject& run);
  void TestWithTarvo3(const XmlObject& run);
  // Runs `steps` for each selected mode, and reports a failure under that mode's headline.
  void ForEachMode(const XmlObject& run, const std::function<void(Mode)>& steps);
  bool SetBaudRate() const;

  BaudRateParameter baudRate;
  NumericParameter<int> testTime;
  NumericParameter<int> packetCount;
  // They list and check the options; the modes are selected from the command, since one of them has no parameter.
  std::array<BooleanParameter, 6> modeOptions;
};
