#include <CLI/CLI.hpp>
#include <iostream>

#include "host/session.h"
#include "platform/files.h"

namespace {

enum ExitStatus { kPassed = 0, kFailed = 1, kBadUsage = 2 };

std::string CheckAssignment(const std::string& argument) {
  const std::string name = argument.substr(0, argument.find('='));
  const bool isName = !name.empty() && std::isalpha(static_cast<unsigned char>(name[0])) &&
                      std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c); });
  return isName && name != argument ? "" : "an option is written name=value";
}

std::string RunCommand(const std::string& device, const std::string& test, const std::vector<std::string>& options) {
  XmlObject command = XmlObject::Element(
      xmldef::runTest, {{xmldef::component, "libtckelby.so"}, {xmldef::device, device}, {xmldef::test, test}});
  for (const std::string& option : options) {
    const std::size_t equals = option.find('=');
    command.SetAttribute(option.substr(0, equals), option.substr(equals + 1));
  }
  return command.GetXmlString();
}

// The elements of the file. Text that is not a row of elements goes as it is, for the library to judge.
std::vector<std::string> ReadCommands(const std::string& path) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text) throw std::runtime_error("cannot read " + path);
  try {
    const XmlObject row("<commands>" + *text + "</commands>");
    std::vector<std::string> commands;
    for (const XmlObject& command : row.GetObjects()) commands.push_back(command.GetXmlString());
    return commands.empty() ? std::vector{*text} : commands;
  } catch (const std::runtime_error&) {
    return {*text};
  }
}

bool SendAll(Session& session, const std::vector<std::string>& commands) {
  bool allPassed = true;
  for (const std::string& command : commands) {
    if (session.WasInterrupted()) return false;
    allPassed = session.Send(command) && allPassed;
  }
  return allPassed;
}

ExitStatus Run(int argc, char** argv) {
  CLI::App app("Drives libtckelby.so as a host application does.", "tckelby-host");
  app.footer("Exit status: 0 passed, 1 failed or error, 2 bad usage.");
  app.require_subcommand(1);
  app.fallthrough();

  SessionOptions options;
  std::string serverFile;
  app.add_option("--simulate", serverFile, "Use the simulated server that this file describes")
      ->check(CLI::ExistingFile);
  app.add_option("--state", options.stateFile, "Restore the component from this file, and save it there");
  app.add_flag("--debug", options.debug, "Write the library's trace to standard error");
  app.add_flag("--xml", options.rawXml, "Print the replies as they are");

  const CLI::App* id = app.add_subcommand("id", "Find the hardware and describe it");
  const CLI::App* catalog = app.add_subcommand("catalog", "List every test with its options");

  std::string device;
  std::string test;
  std::vector<std::string> testOptions;
  CLI::App* run = app.add_subcommand("run", "Run one test");
  run->add_option("DEVICE", device, "A device that id shows")->required();
  run->add_option("TEST", test, "One of that device's tests")->required();
  run->add_option("OPTIONS", testOptions, "The test's options")->check(CheckAssignment, "name=value");

  std::string commandFile;
  CLI::App* send = app.add_subcommand("send", "Send the XML commands in a file, one after the other");
  send->add_option("FILE", commandFile, "The commands")->required()->check(CLI::ExistingFile);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? kPassed : kBadUsage;
  }

  if (!serverFile.empty()) {
    Simulate(serverFile);
    std::cerr << "This server is SIMULATED (" << serverFile << "): no real hardware is tested.\n";
  }
  Session session(options);
  bool passed = false;
  if (*id) passed = session.Send("<id/>");
  if (*catalog) passed = session.Send("<catalog/>");
  if (*run) passed = session.FindDevice(device) && session.Send(RunCommand(device, test, testOptions));
  if (*send) passed = SendAll(session, ReadCommands(commandFile));
  return passed ? kPassed : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "tckelby-host: " << error.what() << '\n';
    return kFailed;
  }
}
