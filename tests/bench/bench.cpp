// Speed and memory, through the exported functions and on the simulated server.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>

#include "component/entry_points.h"
#include "platform/files.h"
#include "tests/support/fitting_runs.h"
#include "tests/support/scratch.h"

namespace {

constexpr const char* kDiagTest = "<runTest device='tarvoDevice0' test='DiagTest'/>";

// False when the reply holds an error.
bool Send(const char* command) {
  const bool succeeded = std::string_view(ExecuteXMLCommand(command)).find("<error") == std::string_view::npos;
  FreeLastExecuteXMLCommandResult();
  return succeeded;
}

// The library, on a sample server that it has discovered.
struct Running {
  explicit Running(const char* name) : server(SampleServer(name)) {
    Initialize("<configuration/>");
    SetCallback([](const char*) -> char* { return nullptr; });
    FreeLastSetCallbackResult();
    Send("<id/>");
  }
  ~Running() { Uninitialize(nullptr); }

  ScratchDirectory scratch;
  sim::Server server;
};

// A command that fails is usually quicker than the work that was to be measured.
void Measure(const char* command) {
  if (!Send(command)) throw std::runtime_error(std::string("failed: ") + command);
}

// A field of /proc/self/status.
double Megabytes(const std::string& field) {
  const std::string status = ReadFile("/proc/self/status").value();
  return LeadingInt(status.substr(status.find(field + ":") + field.size() + 1)) / 1024.0;
}

// Gives the free heap back, and resets the peak.
void ReleaseMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << 5;
}

double OpenFiles() {
  return static_cast<double>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

void Command(benchmark::State& state, const char* command) {
  const Running library("factory");
  for ([[maybe_unused]] auto iteration : state) Measure(command);
}
BENCHMARK_CAPTURE(Command, runTest, kDiagTest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Command, catalog, "<catalog/>")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Command, id, "<id/>")->Unit(benchmark::kMicrosecond);

// Passes, failures, files and discoveries in turn: none may leave anything behind.
void ManyCommands(benchmark::State& state) {
  const Running library("factory");
  WriteFittingFiles();
  const auto send = [](int number) {
    constexpr const char* kCommands[] = {kDiagTest, "<runTest device='tarvoDevice0' test='NicMacAddressTest'/>",
                                         "<runTest device='tarvoDevice0' test='FirmwareTest' romday='99'/>", "<broken"};
    Send(number % 100 == 0 ? "<id/>" : kCommands[number % std::size(kCommands)]);
  };
  int number = 0;
  while (number < 1000) send(number++);

  const double memory = Megabytes("VmRSS");
  const double files = OpenFiles();
  for ([[maybe_unused]] auto iteration : state) send(number++);
  state.counters["MB gained"] = Megabytes("VmRSS") - memory;
  state.counters["files gained"] = OpenFiles() - files;
}
BENCHMARK(ManyCommands)->Iterations(100'000)->Unit(benchmark::kMicrosecond);

// The worst order: only the last of the hundred ignore entries excuses the events.
void SelVerify(benchmark::State& state) {
  Running library("card");
  library.server.card.events.assign(state.range(), {.sensorType = 0xFF});
  std::string entries;
  for (int type = 0xFF - 99; type <= 0xFF; ++type) {
    entries += strprintf("<SEL><property name='SensorType' value='%x'/></SEL>", type);
  }
  WriteFile("selignore.xml", "<ignore>" + entries + "</ignore>");

  for ([[maybe_unused]] auto iteration : state) {
    // As in real use, each run has to get its memory from the system.
    state.PauseTiming();
    ReleaseMemory();
    state.ResumeTiming();
    Measure("<runTest device='NoctilDevice0' test='SelVerifyTest'/>");
  }
  state.counters["peak MB"] = Megabytes("VmHWM");
  state.counters["each entry"] = {static_cast<double>(state.range()),
                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}
BENCHMARK(SelVerify)->Arg(10'000)->Arg(60'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
