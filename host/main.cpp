#include <CLI/CLI.hpp>
#include <iostream>

#include "host/find_named.h"
#include "host/session.h"
#include "host/state_file.h"
#include "platform/files.h"

namespace {

enum ExitStatus { kPassed = 0, kFailed = 1, kBadUsage = 2 };

ExitStatus StatusOf(bool passed) { return passed ? kPassed : kFailed; }

void Complain(const std::string& message) { std::cerr << "tckelby-host: " << message << '\n'; }

std::string CheckAssignment(const std::string& argument) {
  const std::string name = argument.substr(0, argument.find('='));
  const bool isName = !name.empty() && std::isalpha(static_cast<unsigned char>(name[0])) &&
                      std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c); });
  return isName && name != argument ? "" : "an option is written name=value";
}

// A default below the option's minimum stands for "not given", and would be refused if it were sent.
bool HasDefaultToSend(const XmlObject& parameter) {
  return LeadingInt(parameter.GetAttributeValue(xmldef::defaultValue)) >=
         LeadingInt(parameter.GetAttributeValue(xmldef::min));
}

ExitStatus RunTest(Session& session, const std::string& device, const std::string& test,
                   const std::vector<std::string>& options) {
  const std::optional<XmlObject> description = session.FindTest(device, test);
  if (!description) return kFailed;
  XmlObject command = XmlObject::Element(
      xmldef::runTest, {{xmldef::component, "libtckelby.so"}, {xmldef::device, device}, {xmldef::test, test}});
  // The library says best what it is that is missing.
  if (description->GetTag().empty()) return StatusOf(session.Send(command.GetXmlString()));

  std::string declared;
  for (const XmlObject* parameter : description->FindObjects(xmldef::parameter)) {
    const std::string name = parameter->GetAttributeValue(xmldef::name);
    declared += (declared.empty() ? "" : ", ") + name;
    if (HasDefaultToSend(*parameter)) command.SetAttribute(name, parameter->GetAttributeValue(xmldef::defaultValue));
  }
  for (const std::string& option : options) {
    const std::string name = option.substr(0, option.find('='));
    if (!FindNamed(*description, xmldef::parameter, name)) {
      Complain(strprintf("%s has no option %s; it has %s", test.c_str(), name.c_str(), declared.c_str()));
      return kBadUsage;
    }
    command.SetAttribute(name, option.substr(name.size() + 1));
  }
  return StatusOf(session.Send(command.GetXmlString()));
}

// The elements of the file. Text that is not a row of elements goes as it is, for the library to judge.
std::vector<std::string> ReadCommands(const std::string& path) {
  const std::optional<std::string> file = ReadFile(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  const std::string text(WithoutByteOrderMark(*file));
  try {
    const XmlObject row("<commands>" + text + "</commands>");
    std::vector<std::string> commands;
    for (const XmlObject& command : row.GetObjects()) commands.push_back(command.GetXmlString());
    const bool isRow = !commands.empty() && StringParseUtility::Trim(row.GetContent()).empty();
    return isRow ? commands : std::vector{text};
  } catch (const std::runtime_error&) {
    return {text};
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
  run->add_option("OPTIONS", testOptions, "The test's options; the others have the defaults that catalog shows")
      ->check(CheckAssignment, "name=value");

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
  const StateFile state(options.stateFile);
  ExitStatus status = kFailed;
  {
    Session session(options);
    if (*id) status = StatusOf(session.Send("<id/>"));
    if (*catalog) status = StatusOf(session.Send("<catalog/>"));
    if (*run) status = RunTest(session, device, test, testOptions);
    if (*send) status = StatusOf(SendAll(session, ReadCommands(commandFile)));
  }
  state.RequireSaved();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    Complain(error.what());
    return kFailed;
  }
}
