// Input: bytes that pick the server and a command, then a script that says what becomes of each reply.

#include "tests/fuzz/harness.h"

namespace {

class Script {
 public:
  explicit Script(std::span<const std::uint8_t> steps) : steps(steps) {}

  void Spoil(std::optional<sim::Bytes>& reply) {
    if (intact > 0) {
      --intact;
      return;
    }
    // The last step goes on for good: that is how a chain loops, or a device never finishes.
    if (position < steps.size()) lastStep = position;
    position = lastStep;
    if (!reply) reply.emplace();

    switch (Next() % 5) {
      case 0:
        intact = Next();
        break;
      case 1:
        reply.reset();
        break;
      case 2:
        reply->resize(Next());
        break;
      case 3:
        for (std::size_t offset = Next(), end = offset + Next() % 8; offset < end; ++offset) {
          if (offset < reply->size()) (*reply)[offset] = Next();
        }
        break;
      default:
        reply->resize(Next() * std::size_t{24}, Next());
    }
  }

 private:
  std::uint8_t Next() { return position < steps.size() ? steps[position++] : 0; }

  std::span<const std::uint8_t> steps;
  std::size_t position = 0;
  std::size_t lastStep = 0;
  unsigned intact = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char index = 0;
  for (const Target& target : Targets()) {
    for (std::size_t command = 0; command < target.commands.size(); ++command) {
      AddSeed({index, static_cast<char>(command), 0, 0, 3, 2, 1, 9});
    }
    ++index;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Target& target = Targets()[data[0] % Targets().size()];
  Script script({data + 2, size - 2});
  FuzzHost host(target.server, target.stateFile);
  host.server.wire.filter = [&](const sim::Request&, std::optional<sim::Bytes>& reply) { script.Spoil(reply); };
  host.Send(target.commands[data[1] % target.commands.size()]);
  return 0;
}
