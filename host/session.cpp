#include "host/session.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "host/console.h"
#include "host/find_named.h"

namespace {

Session* current = nullptr;

std::string Configuration(const SessionOptions& options) {
  return XmlObject::Element("configuration", {{xmldef::component, "libtckelby.so"},
                                              {"persistentFilename", options.stateFile},
                                              {"debugEnabled", options.debug ? "1" : "0"}})
      .GetXmlString();
}

std::string CancelCommand(const std::string& device, const std::string& test) {
  return XmlObject::Element(xmldef::cancelTest, {{xmldef::device, device}, {xmldef::test, test}}).GetXmlString();
}

bool IsSuccess(const XmlObject& reply) {
  return reply.GetTag() != xmldef::error && !reply.FindFirstMatch(xmldef::error) &&
         reply.GetAttributeValue(xmldef::currentState, xmldef::passed) == xmldef::passed;
}

sigset_t InterruptSignal() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  return signals;
}

}  // namespace

Session::Session(const SessionOptions& options) : rawXml(options.rawXml), library(Configuration(options), OnEvent) {
  current = this;
  const sigset_t signals = InterruptSignal();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  watcher = std::thread(&Session::WatchForInterrupts, this);
}

Session::~Session() {
  closing = true;
  pthread_kill(watcher.native_handle(), SIGINT);
  watcher.join();
}

bool Session::Send(const std::string& command) {
  const std::string reply = library.Execute(command);
  {
    const std::lock_guard lock(mutex);
    cancelCommand.clear();
  }
  Print(reply);
  return IsSuccess(XmlObject(reply));
}

std::optional<XmlObject> Session::FindTest(const std::string& device, const std::string& test) {
  if (std::optional<XmlObject> listed = FindInCatalog(device, test)) return listed;

  const std::string reply = library.Execute("<id/>");
  const XmlObject devices(reply);
  if (devices.GetTag() != xmldef::idResult) {
    Print(reply);
    return std::nullopt;
  }
  const XmlObject* found = FindNamed(devices, xmldef::device, device);
  if (!found) return XmlObject();
  if (const XmlObject* offered = FindNamed(*found, xmldef::test, test)) return *offered;

  // The error of a single page costs no test.
  const std::string endedId = "@errorCode=" + XmlObject::Quote(found->GetAttributeValue(xmldef::class_x) + ".ID");
  if (const XmlObject* error = found->FindFirstMatch(xmldef::error, endedId)) Print(error->GetXmlString());
  return XmlObject();
}

// With no test running a cancel does nothing, and succeeds only for a test that the device has.
bool Session::HasTest(const std::string& device, const std::string& test) {
  return XmlObject(library.Execute(CancelCommand(device, test))).GetTag() == xmldef::diagOutput;
}

// A restored device does not describe itself, and families have tests of the same name. Its family in the catalogue
// is the one of whose tests it has the most.
std::optional<XmlObject> Session::FindInCatalog(const std::string& device, const std::string& test) {
  if (!HasTest(device, test)) return std::nullopt;
  const XmlObject catalog(library.Execute("<catalog/>"));
  const std::vector<const XmlObject*> families = catalog.FindObjects(xmldef::device);
  const auto family = std::ranges::max_element(families, {}, [&](const XmlObject* candidate) {
    return std::ranges::count_if(candidate->FindObjects(xmldef::test), [&](const XmlObject* listed) {
      return HasTest(device, listed->GetAttributeValue(xmldef::name));
    });
  });
  const XmlObject* listed = family == families.end() ? nullptr : FindNamed(**family, xmldef::test, test);
  return listed ? std::optional(*listed) : std::nullopt;
}

void Session::Print(const std::string& reply) const {
  EraseProgress();
  if (rawXml) {
    std::cout << reply << '\n';
  } else {
    const XmlObject element(reply);
    PrintReply(element, element.GetTag() == xmldef::catResult);
  }
  std::cout.flush();
}

char* Session::OnEvent(const char* xml) {
  const XmlObject event(xml);
  if (event.GetTag() == xmldef::diagPrompt) {
    const std::optional<std::string> answer = AskOperator(event);
    if (answer) return stringdup(XmlObject::Element("answer", {{xmldef::value, *answer}}).GetXmlString());
    // No answer must not read as the first button or as an empty scan. The exception ends the test.
    throw std::runtime_error("the prompt was not answered");
  }

  // From its first progress event on, a test no longer drops a cancel.
  if (event.GetAttributeValue(xmldef::currentState) == xmldef::running) {
    const std::lock_guard lock(current->mutex);
    current->cancelCommand =
        CancelCommand(event.GetAttributeValue(xmldef::device), event.GetAttributeValue(xmldef::test));
  }
  PrintEvent(event);
  return nullptr;
}

void Session::WatchForInterrupts() {
  const sigset_t signals = InterruptSignal();
  for (int signal = 0; sigwait(&signals, &signal) == 0 && !closing;) {
    if (interrupted.exchange(true) || !CancelRunningTest()) std::_Exit(1);
    std::cerr << "\nCanceling after the try that is under way. Press Ctrl-C again to quit at once.\n";
  }
}

bool Session::CancelRunningTest() {
  const std::lock_guard lock(mutex);
  if (!cancelCommand.empty()) library.Interject(cancelCommand);
  return !cancelCommand.empty();
}
