#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "component/entry_points.h"
#include "sim/server.h"
#include "tests/support/scratch.h"

using Options = std::vector<XmlObject::Attribute>;
using Texts = std::vector<std::string>;

struct Outcome {
  std::string verdict;  // "passed", "canceled" or "blocked"; for a failed test, its error's message
  std::string detail;   // the error's own detail, without the device and the CPU that the result adds
  XmlObject result;
};

// Plays the host application, in a scratch directory and through the entry points alone.
class Hosted : public testing::Test {
 protected:
  Hosted();
  ~Hosted() override;

  // Starts over with a new component on a new server: a sample of sim/servers by its name, or the text of a <server>.
  void Start(const std::string& server = "<server/>");
  // Start, then an id command. Answers the element of the first device found, which RunTest then addresses.
  XmlObject Discover(const std::string& server);
  // Another id command on the same server.
  XmlObject Rediscover();
  void SaveAndRestore();

  // Every reply and event is parsed, so one that is not well-formed fails the test.
  static XmlObject Send(const std::string& command);
  // One try, unless the options ask for retries. Afterwards `events` and Requests() are those of this run.
  Outcome RunTest(const std::string& test, const Options& options = {});

  // The recorded requests as "LINE COMMAND", the command in hexadecimal.
  Texts Requests() const;
  const sim::Bytes& RequestBytes(std::size_t index) const { return server->wire.Recorded().at(index).bytes; }
  // One attribute of each event with that tag, and the texts of the prompts.
  Texts EventValues(const std::string& tag, const std::string& attribute) const;
  Texts Prompts() const;

  std::unique_ptr<sim::Server> server;
  std::string device;
  std::vector<XmlObject> events;
  std::deque<std::string> answers;  // for the prompts to come; once they are used up, the empty answer
  std::function<void(const XmlObject& event)> onEvent;

 private:
  static char* Callback(const char* xml);
  void Connect(const char* configuration);

  ScratchDirectory scratch;
  std::mutex mutex;
};

// One attribute of each descendant with that tag.
Texts ValuesOf(const XmlObject& element, const std::string& tag, const std::string& attribute);

// A device's pages, a line for each property ("key|caption|value"), group ("key|caption") and error. What is inside a
// group is indented by one blank.
Texts PagesOf(const XmlObject& device);

// A packet of `length` bytes that begins with the given ones and goes on with zeros.
sim::Bytes Padded(sim::Bytes start, std::size_t length);
