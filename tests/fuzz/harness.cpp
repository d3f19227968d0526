/*
 * Prepares the servers and folders that the fuzzers share, and wraps the library's start, commands
 * and end in one object. The first use of Targets discovers each healthy server, saves its state
 * file and lists the commands that fit its tests. A FuzzHost answers prompts through the pointer
 * current, so only one may be in use at a time.
 */
#include "tests/fuzz/harness.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "component/entry_points.h"
#include "tests/support/fitting_runs.h"
#include "tests/support/private_screen.h"
#include "tests/support/scratch.h"

namespace {

FuzzHost* current = nullptr;

// The library would catch an exception from the callback, and so hide the finding.
XmlObject WellFormed(const char* text) {
  try {
    return XmlObject(text);
  } catch (const std::exception& error) {
    std::cerr << error.what() << ": " << text << '\n';
    std::abort();
  }
}

// Each event is parsed, but only a prompt gets an answer. It is returned as a copy because the
// string it is made from ends with this call.
char* OnEvent(const char* xml) {
  const XmlObject event = WellFormed(xml);
  if (event.GetTag() != "diagPrompt") return nullptr;
  const XmlObject fitting = XmlObject::Element("answer", {{"value", FittingAnswer(event, current->server)}});
  return stringdup(current->rawAnswer.value_or(fitting.GetXmlString()));
}

std::string Configuration(const std::string& stateFile) {
  return XmlObject::Element("configuration", {{"persistentFilename", stateFile}}).GetXmlString();
}

Target Discover(const std::string& name) {
  Target target = {SampleServer(name), "states/" + name, {"<id/>"}};
  FuzzHost host(target.server, "");
  const XmlObject found = host.Send("<id/>");
  const std::string device = found.FindFirstMatch("device")->GetAttributeValue("name");
  for (const XmlObject* test : found.FindObjects("test")) {
    for (auto attributes : FittingOptions(device, test->GetAttributeValue("name"))) {
      attributes.insert(attributes.end(), {{"device", device}, {"test", test->GetAttributeValue("name")}});
      target.commands.push_back(XmlObject::Element("runTest", attributes).GetXmlString());
    }
  }
  // This saves the discovered devices to the state file, so it must come before the host's
  // destructor, which names no file.
  Uninitialize(Configuration(target.stateFile).c_str());
  return target;
}

std::vector<Target> Prepare() {
  const PrivateScreen withoutDisplay;
  WriteFittingFiles();
  for (const char* folder : {"corpus", "states"}) std::filesystem::create_directory(folder);
  // These would grow with every run.
  for (const char* trace : {"linuxWritePasswordTestOutput.txt", "linuxVerifyPasswordTestOutput.txt"}) {
    // Creating a symlink fails if the name exists, so whatever an earlier run left goes first.
    std::filesystem::remove(trace);
    std::filesystem::create_symlink("/dev/null", trace);
  }
  std::vector<Target> targets;
  for (const char* name : kHealthyServers) targets.push_back(Discover(name));
  return targets;
}

}  // namespace

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = Prepare();
  return targets;
}

void AddSeed(const std::string& input) {
  static int count = 0;
  WriteFile("corpus/seed-" + ToText(++count), input);
}

FuzzHost::FuzzHost(const XmlObject& description, const std::string& stateFile) : server(description) {
  // The callback reads this pointer, so it is set before the library can send an event.
  current = this;
  Initialize(Configuration(stateFile).c_str());
  if (!IsInitialized()) std::abort();
  SetCallback(OnEvent);
  FreeLastSetCallbackResult();
}

FuzzHost::~FuzzHost() {
  // An event sent during this call would still need current, so that is cleared afterwards.
  Uninitialize(nullptr);
  current = nullptr;
}

XmlObject FuzzHost::Send(const std::string& command) {
  XmlObject reply = WellFormed(ExecuteXMLCommand(command.c_str()));
  // The reply has been parsed into an object of its own by now, so the library's text can go.
  FreeLastExecuteXMLCommandResult();
  return reply;
}
