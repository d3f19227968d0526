#include "host/session.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "host/console.h"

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

bool Session::FindDevice(const std::string& name) {
  // With no test running a cancel does nothing, and only for a missing device is it answered with a test result.
  if (XmlObject(library.Execute(CancelCommand(name, ""))).GetTag() != xmldef::testResult) return true;
  const std::string reply = library.Execute("<id/>");
  if (XmlObject(reply).GetTag() == xmldef::idResult) return true;
  Print(reply);
  return false;
}

void Session::Print(const std::string& reply) const {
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
