#pragma once

#include "framework/numeric_parameter.h"
#include "platform/processor/pellam_interface.h"
#include "tarvo/tarvo_test.h"
#include "tarvo/tests/baud_rate.h"

// Has the processor loop packets back through its serial port, and judges the counters.
class SerialTest : public Persistable<SerialTest, TarvoTest> {
 public:
  SerialTest() = default;
  explicit SerialTest(Device* device) : Persistable(kelbyxml::serialTest, device) {}

  void SetParameters() override;
  bool DoRun(const XmlObject& run) override;

 private:
  // The two ways of polling a run.
  void SerialLoopbackTarvo3(const PellamInterface& processor, unsigned packets) const;
  void SerialLoopbackTarvo2(const PellamInterface& processor, unsigned packets) const;
  void FinishAndJudge(const PellamInterface& processor, const LoopbackStatus& last, unsigned packets, int polls) const;

  BaudRateParameter baudRate;
  NumericParameter<int> packetCount;
  NumericParameter<int> timeout;
};
