#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/server.h"

// What the fuzzers share. They work in the current directory, and leave their seeds in its folder "corpus".

// A healthy sample server, and what discovery made of it.
struct Target {
  XmlObject server;
  std::string stateFile;
  std::vector<std::string> commands;  // id, and a passing runTest for each test
};

// The first call cuts the process off from every display, and discovers the servers.
const std::vector<Target>& Targets();

void AddSeed(const std::string& input);

// One life of the library on a fresh server. A reply or an event that is not well-formed XML aborts the process.
class FuzzHost {
 public:
  FuzzHost(const XmlObject& description, const std::string& stateFile);
  FuzzHost(const FuzzHost&) = delete;
  FuzzHost& operator=(const FuzzHost&) = delete;
  ~FuzzHost();

  XmlObject Send(const std::string& command);

  sim::Server server;
  std::optional<std::string> rawAnswer;  // for every prompt, in the place of a fitting answer
};
