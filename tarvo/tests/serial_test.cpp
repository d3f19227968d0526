#include "tarvo/tests/serial_test.h"

#include "platform/trace.h"

namespace {

const ClassRegistrar<SerialTest> registrar;

constexpr std::uint32_t STOP_LOOPBACK = 0;
constexpr std::uint32_t RETURN_STATISTICS_PACKETS = 15;
// Starts a run of that many packets; with a count of 0 it asks how the run is doing.
constexpr std::uint32_t SERIAL_LOOPBACK = 42;

constexpr const char* kBadPacketTrace = "\nERROR: bad or discarded packet found!\n";

bool HasBadPackets(const LoopbackStatus& status) { return status.bad != 0 || status.discarded != 0; }

bool SetBaudRate(const PellamInterface& processor, std::uint8_t code) {
  return processor.SetCLI_Configuration(0, 0, code, 0);
}

void StartRun(const PellamInterface& processor, unsigned packets) {
  dbgprintf("\nStopping loopback test\n");
  processor.TestNetworkLoopback(STOP_LOOPBACK, 0);
  dbgprintf("\nStarting loopback test\n");
  processor.TestNetworkLoopback(SERIAL_LOOPBACK, packets);
  dbgprintf("\nPolling for results\n");
}

}  // namespace

void SerialTest::SetParameters() {
  Describe("Serial Loopback Test", "Perform Tarvo serial loopback tests", {.interactive = true, .singleThread = true});
  baudRate.Describe();
  AddParameter(&baudRate);
  Declare(packetCount, {tarvoxml::numberofpackets, "Number of packets", "Number of packets to send"}, 10, 1, 1024);
  Declare(timeout, {tarvoxml::timeoutseconds, "Timeout seconds", "Maximum time allowed to complete test"}, 60, 10, 100);
}

bool SerialTest::DoRun(const XmlObject& /*run*/) {
  const PellamInterface processor;
  processor.CheckLhwAccessFirmwareVersion();
  if (!SetBaudRate(processor, baudRate.Code())) {
    dbgprintf("\nSerialTest::SetBaudRate() failed");
    throw ZelError("Tarvo Serial Loopback test failed");
  }

  if (processor.Get_HW_Version() > 2) {
    SerialLoopbackTarvo3(processor, packetCount.GetValue());
  } else {
    SerialLoopbackTarvo2(processor, packetCount.GetValue());
  }
  return true;
}

void SerialTest::SerialLoopbackTarvo3(const PellamInterface& processor, unsigned packets) const {
  dbgprintf("\nIn SerialTest::SerialLoopbackTarvo3\n");
  StartRun(processor, packets);
  LoopbackStatus status = processor.TestNetworkLoopback(SERIAL_LOOPBACK, 0);
  int polls = 0;
  for (; status.state != 0 && polls < timeout.GetValue(); ++polls) {
    SleepMS(1000);
    status = processor.TestNetworkLoopback(SERIAL_LOOPBACK, 0);
  }
  FinishAndJudge(processor, status, packets, polls);
}

void SerialTest::SerialLoopbackTarvo2(const PellamInterface& processor, unsigned packets) const {
  dbgprintf("\nIn SerialTest::SerialLoopbackTarvo2\n");
  StartRun(processor, packets);
  LoopbackStatus status{};
  int polls = 0;
  for (bool done = false; !done && polls < timeout.GetValue(); ++polls) {
    SleepMS(1000);
    status = processor.TestNetworkLoopback(RETURN_STATISTICS_PACKETS, 0);
    if (HasBadPackets(status)) dbgprintf("%s", kBadPacketTrace);
    done = status.state == 0 || HasBadPackets(status) || (status.sent == packets && status.received == packets);
  }
  FinishAndJudge(processor, status, packets, polls);
}

void SerialTest::FinishAndJudge(const PellamInterface& processor, const LoopbackStatus& last, unsigned packets,
                                int polls) const {
  dbgprintf("\nFinished -- stopping loopback test\n");
  processor.TestNetworkLoopback(STOP_LOOPBACK, 0);
  dbgprintf("\nChecking final results\n");

  if (polls >= timeout.GetValue()) {
    dbgprintf("\nERROR: timeout reached before test finished!\n");
    throw ZelError("Tarvo Loopback test did not complete within expected time limit");
  }
  const auto failIf = [&](bool isWrong, const char* trace, const char* message) {
    if (!isWrong) return;
    dbgprintf("%s", trace);
    throw ZelError(message, strprintf("Baud: %s, Bad Packets: %d, Discarded: %d", baudRate.GetValue().c_str(), last.bad,
                                      last.discarded));
  };
  failIf(HasBadPackets(last), kBadPacketTrace, "Bad or discarded packets found");
  failIf(last.sent != last.received, "\nERROR: number received packets doesn't matched sent!\n",
         "Number of packets received does not equal packets sent");
  // With the two counts equal, this holds the number sent to the expected one too.
  failIf(last.received != packets, "\nERROR: number recv packets doesn't match expected parameter!\n",
         "Number of packets received does not match expected value");
}
