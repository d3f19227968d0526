#include "tests/support/hosted.h"

#include "tests/support/fitting_runs.h"

namespace {

Hosted* current = nullptr;

// The result's error text is "DESCRIPTION, DETAIL, Ran on CPU N".
std::string OwnDetail(const std::string& text) {
  const std::size_t end = text.rfind(", Ran on CPU ");
  if (end == std::string::npos) return text;
  const std::size_t start = text.find(", ") + 2;
  return start > end ? "" : text.substr(start, end - start);
}

void ListPages(const XmlObject& group, const std::string& indent, Texts& lines) {
  for (const XmlObject& child : group.GetObjects()) {
    const std::string title = indent + child.GetAttributeValue("name") + "|" + child.GetAttributeValue("caption");
    if (child.GetTag() == "property") {
      lines.push_back(title + "|" + child.GetAttributeValue("value"));
    } else if (child.GetTag() == "structure") {
      lines.push_back(title);
      ListPages(child, indent + " ", lines);
    } else if (child.GetTag() == "error") {
      lines.push_back(indent + "error|" + child.GetAttributeValue("key") + "|" + child.GetContent());
    }
  }
}

}  // namespace

Hosted::Hosted() { current = this; }

Hosted::~Hosted() {
  Uninitialize(nullptr);
  current = nullptr;
}

void Hosted::Start(const std::string& description) {
  Uninitialize(nullptr);
  server.reset();
  server =
      std::make_unique<sim::Server>(description.starts_with('<') ? XmlObject(description) : SampleServer(description));
  server->wire.Record();
  Connect("<configuration component='libtckelby.so'/>");
}

void Hosted::Connect(const char* configuration) {
  Initialize(configuration);
  SetCallback(Callback);
  FreeLastSetCallbackResult();
  events.clear();
}

XmlObject Hosted::Discover(const std::string& description) {
  Start(description);
  return Rediscover();
}

XmlObject Hosted::Rediscover() {
  XmlObject reply = Send("<id/>");
  const XmlObject* found = reply.FindFirstMatch("device");
  if (!found) return reply;
  device = found->GetAttributeValue("name");
  return *found;
}

void Hosted::SaveAndRestore() {
  constexpr const char* kConfiguration = "<configuration component='libtckelby.so' persistentFilename='state'/>";
  Uninitialize(kConfiguration);
  Connect(kConfiguration);
}

XmlObject Hosted::Send(const std::string& command) {
  // The reply stack is shared, so with two threads a release could take the reply that the other has yet to read.
  static std::mutex mutex;
  static int calls = 0;
  static int unreleased = 0;
  std::unique_lock lock(mutex);
  ++calls;
  lock.unlock();
  const std::string reply = ExecuteXMLCommand(command.c_str());
  lock.lock();
  ++unreleased;
  if (--calls == 0) {
    for (; unreleased > 0; --unreleased) FreeLastExecuteXMLCommandResult();
  }
  return XmlObject(reply);
}

Outcome Hosted::RunTest(const std::string& test, const Options& options) {
  XmlObject command = XmlObject::Element("runTest", {{"device", device}, {"test", test}, {"retries", "0"}});
  for (const auto& [name, value] : options) command.SetAttribute(name, value);
  events.clear();
  server->wire.Record();

  Outcome outcome;
  outcome.result = Send(command.GetXmlString());
  outcome.verdict = outcome.result.GetAttributeValue("currentState", outcome.result.GetXmlString());
  if (const XmlObject* error = outcome.result.FindFirstMatch("error")) {
    EXPECT_EQ(outcome.verdict, "failed");
    outcome.verdict = error->GetAttributeValue("key");
    outcome.detail = OwnDetail(error->GetContent());
  }
  return outcome;
}

char* Hosted::Callback(const char* xml) {
  const XmlObject event(xml);
  if (current->onEvent) current->onEvent(event);

  const std::lock_guard lock(current->mutex);
  current->events.push_back(event);
  if (event.GetTag() != "diagPrompt" || current->answers.empty()) return nullptr;
  const XmlObject answer = XmlObject::Element("answer", {{"value", current->answers.front()}});
  current->answers.pop_front();
  return stringdup(answer.GetXmlString());
}

Texts Hosted::Requests() const {
  Texts requests;
  for (const sim::Request& request : server->wire.Recorded()) {
    requests.push_back(strprintf("%s %02X", request.line.c_str(), request.command));
  }
  return requests;
}

Texts Hosted::EventValues(const std::string& tag, const std::string& attribute) const {
  XmlObject all;
  for (const XmlObject& event : events) all.AddObject(event);
  return ValuesOf(all, tag, attribute);
}

Texts Hosted::Prompts() const {
  Texts prompts;
  for (const XmlObject& event : events) {
    if (event.GetTag() == "diagPrompt") prompts.push_back(event.GetContent());
  }
  return prompts;
}

Texts ValuesOf(const XmlObject& element, const std::string& tag, const std::string& attribute) {
  Texts values;
  for (const XmlObject* found : element.FindObjects(tag)) values.push_back(found->GetAttributeValue(attribute));
  return values;
}

Texts PagesOf(const XmlObject& device) {
  Texts lines;
  ListPages(device, "", lines);
  return lines;
}

sim::Bytes Padded(sim::Bytes start, std::size_t length) {
  start.resize(length);
  return start;
}
