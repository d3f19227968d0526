#include "tarvo/tests/loop_back_test.h"

#include <algorithm>

#include "platform/processor/pellam_interface.h"
#include "platform/trace.h"
#include "tarvo/commands.h"

namespace {

const ClassRegistrar<LoopBackTest> registrar;

struct ModeRow {
  LoopBackTest::Mode mode;
  OptionTexts option;  // without a caption, the catalogue does not offer it
  const char* headline;
  bool needsConnector = false;
};

constexpr ModeRow kModes[] = {
    {LoopBackTest::MAC_LOOPBACK, {tarvoxml::macloopback, "MAC", "MAC Loopback Test"}, "Tarvo MAC Loopback test failed"},
    {LoopBackTest::BACK_PHY_LOOPBACK,
     {tarvoxml::backphyloopback, "Back PHY", "Back PHY Loopback Test"},
     "Tarvo Back Phy Loopback test failed"},
    {LoopBackTest::FRONT_PHY_LOOPBACK,
     {tarvoxml::frontphyloopback, "Front PHY", "Front PHY Loopback Test"},
     "Tarvo Front Loopback test failed"},
    {LoopBackTest::BACK_EXTERNAL_PORT,
     {tarvoxml::backexternalportloopback, "Back External Port", "Back External Port Loopback Test"},
     "Tarvo Back External Port Loopback test failed",
     true},
    {LoopBackTest::FRONT_EXTERNAL_PORT,
     {tarvoxml::frontexternalportloopback, nullptr, nullptr},
     "Tarvo Front External Port Loopback test failed",
     true},
    {LoopBackTest::UART_A_LOOPBACK,
     {tarvoxml::uartaloopback, "UART A", "UART A Loopback Test"},
     "Tarvo UART A Loopback test failed"},
    {LoopBackTest::UART_B_LOOPBACK,
     {tarvoxml::uartbloopback, "UART B", "UART B Loopback Test"},
     "Tarvo UART B Loopback test failed"},
};

constexpr int kDefaultTarvo3Packets = 127;

std::int16_t Wait(std::int64_t milliseconds) {
  return static_cast<std::int16_t>(std::min<std::int64_t>(milliseconds, INT16_MAX));
}

// 25 ms for each packet; from 1310 packets on, the longest wait there is.
std::int16_t WaitForPackets(int packets) { return Wait(packets <= 1309 ? packets * 25 : INT16_MAX); }

// An absent attribute counts as set.
bool IsTestTimeSet(const XmlObject& run) { return run.GetAttributeValue(tarvoxml::testtime) != "0"; }
bool IsNumberOfPacketsSet(const XmlObject& run) { return run.GetAttributeValue(tarvoxml::numberofpackets) != "0"; }

void StopLoopbackTest() {
  if (PellamInterface().TestNetworkLoopback(LoopBackTest::STOP_LOOPBACK, 0).state != 0) {
    throw ZelError("Tarvo Loopback test does not stop");
  }
}

void StartLoopbackTestWithMode(LoopBackTest::Mode mode, int count) {
  StopLoopbackTest();
  PellamInterface().TestNetworkLoopback(mode, count);
}

void StopAfter(std::int16_t milliseconds) {
  SleepMS(milliseconds);
  StopLoopbackTest();
}

void GetReturnStatisticsPackets(bool hadTimeToSend) {
  const LoopbackStatus counters = PellamInterface().TestNetworkLoopback(LoopBackTest::RETURN_STATISTICS_PACKETS, 0);
  dbgprintf("Loopback results:  TX: %5d RX: %5d BAD %5d DISCARD %5d\n\n", counters.sent, counters.received,
            counters.bad, counters.discarded);
  // One packet may still be on its way, but not the only one. A dead transmitter loses none.
  const bool isLost = counters.sent > counters.received + 1 || (counters.sent > 0 && counters.received == 0);
  if (counters.bad != 0 || isLost || (hadTimeToSend && counters.sent == 0)) {
    throw ZelError("Tarvo sent packets do not match received packets or bad packets were received");
  }
}

// What is wrong with a mode, if anything. A processor that does not answer is not the mode's fault.
std::optional<std::string> FailureOf(const std::function<void(LoopBackTest::Mode)>& steps, LoopBackTest::Mode mode) {
  try {
    steps(mode);
    return std::nullopt;
  } catch (const CommunicationError&) {
    throw;
  } catch (const ZelError& error) {
    return error.GetCaption();
  }
}

}  // namespace

LoopBackTest::LoopBackTest(Device* device) : Persistable(tarvoxml::loopBackTest, device) {
  Describe("Loopback Test", "Perform various Tarvo loopback tests", {.interactive = true, .singleThread = true});
}

void LoopBackTest::SetParameters() {
  Declare(testTime, {tarvoxml::testtime, "Test time", "Time to run the loopback test"}, 0, 0, 0);
  Declare(packetCount, {tarvoxml::numberofpackets, "Number of packets", "Number of packets to send"}, 0, 0, 0);
  baudRate.Describe();
  AddParameter(&baudRate);
  std::size_t next = 0;
  for (const ModeRow& row : kModes) {
    if (row.option.caption) Declare(modeOptions.at(next++), row.option, false);
  }
}

bool LoopBackTest::DoRun(const XmlObject& run) {
  const bool isTestTime = IsTestTimeSet(run) || !IsNumberOfPacketsSet(run);
  if (isTestTime && !IsTestTimeSet(run)) testTime.SetValue("3000");

  if (PellamInterface().Get_HW_Version() > 2) {
    dbgprintf("Testing with Tarvo3 firmware\n");
    TestWithTarvo3(run);
  } else if (isTestTime) {
    TestWithtestTime(run);
  } else {
    TestWithNumberOfPackets(run);
  }
  return true;
}

void LoopBackTest::TestWithNumberOfPackets(const XmlObject& run) {
  if (!SetBaudRate()) throw ZelError("Tarvo Loopback test failed", "Error setting baud rate");
  const int packets = packetCount.GetValue();
  ForEachMode(run, [&](Mode mode) {
    StartLoopbackTestWithMode(mode, packets);
    if (mode == MAC_LOOPBACK) StopAfter(WaitForPackets(packets));
    GetReturnStatisticsPackets(mode == MAC_LOOPBACK && packets > 0);
  });
}

void LoopBackTest::TestWithtestTime(const XmlObject& run) {
  ForEachMode(run, [&](Mode mode) {
    StartLoopbackTestWithMode(mode, 0);
    StopAfter(Wait(testTime.GetValue()));
    GetReturnStatisticsPackets(testTime.GetValue() > 0);
  });
}

// This generation has no counters: a mode fails only by not stopping.
void LoopBackTest::TestWithTarvo3(const XmlObject& run) {
  const bool byCount = packetCount.GetValue() != 0;
  const int packets = byCount ? packetCount.GetValue() : kDefaultTarvo3Packets;
  const std::int16_t wait = byCount || testTime.GetValue() == 0 ? WaitForPackets(packets) : Wait(testTime.GetValue());
  dbgprintf("TestWithTarvo3: time=%d packets=%d\n", wait, packets);
  ForEachMode(run, [&](Mode mode) {
    StartLoopbackTestWithMode(mode, packets);
    if (mode == MAC_LOOPBACK) StopAfter(wait);
  });
}

void LoopBackTest::ForEachMode(const XmlObject& run, const std::function<void(Mode)>& steps) {
  for (const ModeRow& row : kModes) {
    if (!IsOn(run, row.option.name)) continue;
    std::optional<std::string> failure = FailureOf(steps, row.mode);
    if (failure && row.needsConnector) {
      dbgprintf("%s\n", failure->c_str());
      PromptUser(Translate("Verify RJ-45 loopback connector is plugged into Tarvo."), Translate("OK"));
      failure = FailureOf(steps, row.mode);
    }
    if (failure) throw ZelError(row.headline, *failure);
  }
}

bool LoopBackTest::SetBaudRate() const {
  dbgprintf("LoopBackTest: loopback baud = 0x%x\n", baudRate.Code());
  const unsigned long status = SetLoopbackBaud(Processor(), baudRate.Code());
  if (status == 1) dbgprintf("LoopBackTest: loopback invalid speed error: 0x%8lx\n", status);
  if (status > 1) dbgprintf("LoopBackTest: loopback baud set error: 0x%8lx\n", status);
  return status == 0;
}
