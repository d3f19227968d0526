// Input: bytes that pick the server and a command, and the content of a state file. The file gets a right signature
// and checksum, which would otherwise keep the fuzzer from the reader behind them.

#include "component/test_component.h"
#include "platform/files.h"
#include "platform/persistence/streams.h"
#include "tests/fuzz/harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  constexpr std::size_t kFrame = 8;
  char index = 0;
  for (const Target& target : Targets()) {
    const std::string file = ReadFile(target.stateFile).value();
    AddSeed(std::string{index++, 1} + file.substr(kFrame, file.size() - 2 * kFrame));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  optstream file("states/fuzzed");
  for (std::size_t i = 2; i < size; ++i) file << data[i];
  file.close();

  const Target& target = Targets()[data[0] % Targets().size()];
  FuzzHost host(target.server, "states/fuzzed");
  // A copy walks all that was restored, as a save does.
  pTestComponent->CreateCopy();
  host.Send(target.commands[data[1] % target.commands.size()]);
  return 0;
}
