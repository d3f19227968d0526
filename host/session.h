#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "host/library.h"
#include "platform/xml/xml_object.h"

struct SessionOptions {
  std::string stateFile;
  bool debug = false;
  bool rawXml = false;
};

// The host's dealings with the library: commands out, replies and events to the console, Ctrl-C to the running test.
// There is one at a time.
class Session {
 public:
  explicit Session(const SessionOptions& options);
  ~Session();

  // Sends the command and prints its reply. False when that holds an error, or a verdict other than passed.
  bool Send(const std::string& command);
  // The element that describes a device's test. Unless the restored state has the test, this discovers the hardware,
  // and prints only what went wrong with that. Nothing when the discovery failed; an empty element when it does not
  // offer the test.
  std::optional<XmlObject> FindTest(const std::string& device, const std::string& test);

  bool WasInterrupted() const { return interrupted; }

 private:
  static char* OnEvent(const char* xml);
  bool HasTest(const std::string& device, const std::string& test);
  std::optional<XmlObject> FindInCatalog(const std::string& device, const std::string& test);
  void Print(const std::string& reply) const;
  void WatchForInterrupts();
  bool CancelRunningTest();

  bool rawXml;
  Library library;
  std::mutex mutex;
  std::string cancelCommand;  // empty while no test runs
  std::atomic<bool> interrupted = false;
  std::atomic<bool> closing = false;
  std::thread watcher;
};
