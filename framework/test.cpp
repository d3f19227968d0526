#include "framework/test.h"

#include "component/keywords.h"
#include "component/test_component.h"
#include "framework/prompt.h"
#include "framework/scope_exit.h"
#include "platform/dvm.h"
#include "platform/persistence/streams.h"
#include "platform/trace.h"

namespace {

constexpr int kDefaultRetries = 1;
constexpr int kMaxRetries = 5;

int ReadRetries(const XmlObject& command) {
  const std::string text = command.GetAttributeValue(xmldef::retries);
  return IsDigit(text[0]) ? LeadingInt(text) : kDefaultRetries;
}

void TraceWithoutPasswords(const XmlObject& command) {
  if (!DebugOutputEnabled()) return;
  XmlObject shown = command;
  for (const auto& [name, value] : command.GetAttributes()) {
    for (const char* secret : {tarvoxml::password, tarvoxml::passwordstring}) {
      if (compare_nocase(name, secret) == 0) shown.SetAttribute(name, Masked(value));
    }
  }
  dbgprintf("%s\n", shown.GetXmlString().c_str());
}

}  // namespace

Test::Test() : Test("", nullptr) {}

Test::Test(std::string name, Device* device)
    : name(std::move(name)), device(device), prompt(std::make_unique<Prompt>()) {}

Test::Test(const Test& other)
    : Persistent(other),
      disableUITime(other.disableUITime),
      plainTitle(other.plainTitle),
      unavailable(other.unavailable),
      name(other.name),
      device(other.device),
      caption(other.caption),
      description(other.description),
      capabilities(other.capabilities),
      loop(other.loop),
      recordNum(other.recordNum),
      canceled(other.canceled),
      currentTry(other.currentTry),
      status(other.status),
      superLedTest(other.superLedTest),
      retries(other.retries),
      percentComplete(other.percentComplete),
      errorObject(other.errorObject),
      operationCaption(other.operationCaption),
      cpu(other.cpu),
      timer(other.timer),
      prompt(std::make_unique<Prompt>()) {}

Test::~Test() { WaitForPrompts(); }

void Test::ReadAndWrite(ptstream& stream, direction dir, unsigned /*version*/) {
  Capabilities& is = capabilities;
  StreamFields(stream, dir, name, device, loop, recordNum, canceled, retries, currentTry, caption, description, status,
               percentComplete, operationCaption, cpu);
  StreamFields(stream, dir, is.interactive, is.requiresMedia, is.requiresEquipment, is.requiresWindow, is.quick,
               is.complete, is.localOnly, is.singleThread, is.fieldtest, is.destructive, is.runMeNow, is.romTest);
  StreamFields(stream, dir, disableUITime, unavailable);
}

// The catalogue.

void Test::Describe(const char* captionText, const char* descriptionText, Capabilities flags) {
  caption = Translate(captionText);
  description = Translate(descriptionText);
  capabilities = flags;
}

std::string Test::GetXmlString() const {
  XmlObject element = XmlObject::Element(
      xmldef::test, {{xmldef::name, name}, {xmldef::caption, caption}, {xmldef::description, description}});
  const std::pair<const char*, bool> flags[] = {
      {xmldef::interactive, capabilities.interactive},
      {xmldef::requiresMedia, capabilities.requiresMedia},
      {xmldef::requiresEquipment, capabilities.requiresEquipment},
      {xmldef::quick, capabilities.quick},
      {xmldef::complete, capabilities.complete},
      {xmldef::requiresWindow, capabilities.requiresWindow},
      {xmldef::localOnly, capabilities.localOnly},
      {xmldef::singleThread, capabilities.singleThread},
      {xmldef::destructive, capabilities.destructive},
      {xmldef::romTest, capabilities.romTest},
      {xmldef::fieldtest, capabilities.fieldtest},
  };
  for (const auto& [attribute, isSet] : flags) element.SetAttribute(attribute, isSet ? "1" : "0");
  if (capabilities.runMeNow) element.SetAttribute(xmldef::runMeNow, "1");
  if (disableUITime > 0) element.SetAttribute(xmldef::disableUITime, disableUITime);
  if (!unavailable.empty()) element.SetAttribute(xmldef::unavailable, unavailable);

  if (!capabilities.romTest) {
    element.AddObject(
        XmlObject::Element(xmldef::parameter, {{xmldef::name, xmldef::retries},
                                               {xmldef::caption, Translate("Retries")},
                                               {xmldef::description, Translate("Number of retries if test fails")},
                                               {xmldef::type, xmldef::int_x},
                                               {xmldef::min, "0"},
                                               {xmldef::max, ToText(kMaxRetries)},
                                               {xmldef::defaultValue, ToText(kDefaultRetries)}}));
  }
  element.AddObject(parameters.ToXml());
  DescribeOptions(element);
  return element.GetXmlString();
}

// The run.

std::string Test::Run(XmlObject& command) {
  operationCaption.clear();
  superLedTest = command.GetAttributeValue(xmldef::superLedTest, "0") != "0";
  errorObject = XmlObject();
  if (!device) throw DeviceNotFound();

  const bool locks = LocksDevice();
  if (IsBlocked() || (locks && !device->TakeBusyFlag())) return Block();
  const ScopeExit unlock([&] {
    if (locks) device->SetBusyFlag(false);
  });

  loop = LeadingInt(command.GetAttributeValue(xmldef::loop));
  recordNum = LeadingInt(command.GetAttributeValue(xmldef::recordNum));
  canceled = false;
  Begin();

  try {
    return RunTries(command);
  } catch (const FrontendError& error) {
    SetErrorObject(FromFrontEnd(error));
  } catch (ZelError& error) {
    SetErrorObject(error.CrossReference(device->GetClassName(), name));
  } catch (...) {
    return HandleError(CurrentExceptionText().value_or(""));
  }
  return Fail();
}

std::string Test::RunTries(XmlObject& command) {
  retries = capabilities.romTest ? 0 : ReadRetries(command);
  if (retries > kMaxRetries) throw FrontendError(Translate(kOutOfRange), "");

  timer.Start();
  DoSetup(command);
  cpu = 0;
  TraceWithoutPasswords(command);
  SetParameters();
  parameters.Parse(command);

  bool passed = false;
  for (int retry = 0; retry <= retries && !passed; ++retry) {
    currentTry = retry + 1;
    command.SetAttribute(xmldef::currentTry, retry + 1);
    ClearOutput();
    if (canceled) break;
    passed = Try(command, retry == retries);
  }

  DoCleanup(command);
  if (canceled) return Abort();
  return passed ? Pass() : Fail();
}

bool Test::Try(const XmlObject& command, bool isLast) {
  bool passed = false;
  try {
    passed = DoRun(command);
  } catch (const ZelError& error) {
    if (isLast) {
      RecordCpu();
      // As a plain ZelError: whatever the body raises is the test's failure, not the host's.
      throw ZelError(error);
    }
  }
  RecordCpu();
  return passed;
}

// A try may have bound the thread to one CPU; the next starts free again.
void Test::RecordCpu() {
  cpu = dvmGetCurrentCPU();
  dbgprintf("current test running on CPU %d\n", cpu);
  dvmSetTaskAffinity(dvmGetCpuAvailMask());
}

bool Test::DirectDoRun(const XmlObject& command) {
  SetParameters();
  parameters.Parse(command);
  return DoRun(command);
}

// Progress and results.

XmlObject Test::CreateEventObject(const std::string& tag) const {
  XmlObject event = XmlObject::Element(tag);
  if (device) event.SetAttribute(xmldef::device, device->GetName());
  event.SetAttribute(xmldef::test, name);
  event.SetAttribute(xmldef::percentComplete, percentComplete);
  event.SetAttribute(xmldef::currentState, status.Get());
  event.SetAttribute(xmldef::loop, GetLoop());
  event.SetAttribute(xmldef::recordNum, GetRecordNum());
  event.SetAttribute(xmldef::OperationCaption, operationCaption);
  return event;
}

void Test::SendProgress() const {
  if (pTestComponent) pTestComponent->SendEventNotification(CreateEventObject(xmldef::diagUpdate).GetXmlString());
}

void Test::SetProgress(unsigned done, unsigned total) {
  percentComplete = total == 0 ? 100 : static_cast<int>(done * 100 / total);
  SendProgress();
}

void Test::SetOperationCaption(std::string text) {
  operationCaption = std::move(text);
  SendProgress();
}

XmlObject Test::GetTestResult() {
  XmlObject result = CreateEventObject(xmldef::testResult);
  result.SetAttribute(xmldef::testTime, GetElapsedTimeString(timer.GetElapsedSeconds()));
  result.AddObject(XmlObject::Element(xmldef::output, {}, output.str()));
  ClearOutput();
  if (errorObject.GetTag() == xmldef::error) result.AddObject(errorObject);
  return result;
}

void Test::SetErrorObject(const ZelError& error) {
  errorObject = error.ToXml();
  std::string text;
  if (device && !device->GetDescription().empty()) text += device->GetDescription() + ", ";
  if (!errorObject.GetContent().empty()) text += errorObject.GetContent() + ", ";
  errorObject.SetContent(text + Translate("Ran on CPU ") + ToText(cpu));
}

void Test::Begin() {
  status = xmldef::running;
  SetProgress(0, 100);
}

std::string Test::Pass() {
  status = xmldef::passed;
  SetProgress(100, 100);
  return GetTestResult().GetXmlString();
}

std::string Test::Fail() {
  status = xmldef::failed;
  SetProgress(100, 100);
  XmlObject result = GetTestResult();
  // A run of this test that began earlier, on another thread, must not end with this one's error.
  errorObject = XmlObject();
  if (!result.FindFirstMatch(xmldef::error)) result.AddObject(ZelError("Missing Error Description").ToXml());
  return result.GetXmlString();
}

std::string Test::Abort() {
  status = xmldef::canceled;
  return GetTestResult().GetXmlString();
}

std::string Test::Block() {
  status = xmldef::blocked;
  SetProgress(0, 100);
  ClearOutput();
  return GetTestResult().GetXmlString();
}

std::string Test::HandleError(const std::string& text) {
  SetErrorObject(FromFrontEnd(InternalError((device ? device->GetName() + ", " : "") + name + ", " + text)));
  return Fail();
}

// Prompts.

std::string Test::PromptUserText(const std::string& text, const std::vector<std::string>& options,
                                 const std::string& type, const std::string& width, const std::string& height) {
  if (!capabilities.interactive) throw ZelError("Invalid Prompt: test is not interactive");
  const int tryNumber = currentTry;
  const std::string suffix = tryNumber < 2 ? "" : strprintf(" (%s #%d)", Translate("try").c_str(), tryNumber);
  prompt->Set(name, device ? device->GetName() : "no device name", CaptionOrName(*this),
              device ? device->GetCaption() : "no device caption", loop, recordNum, superLedTest, plainTitle);

  // A concurrent prompt can outlast its run, and must then leave the verdict as it is.
  status.Replace(xmldef::running, xmldef::waitingForPrompt);
  std::string answer = prompt->PromptUserText(text + suffix, options, type, width, height);
  status.Replace(xmldef::waitingForPrompt, xmldef::running);
  return answer;
}

int Test::PromptUser(const std::string& text, const std::vector<std::string>& options, const std::string& type,
                     const std::string& width, const std::string& height) {
  return LeadingInt(PromptUserText(text, options, type, width, height));
}

int Test::PromptUser(const std::string& text, const std::string& option1, const std::string& option2,
                     const std::string& option3, const std::string& option4) {
  std::vector<std::string> options = {option1};
  for (const std::string& option : {option2, option3, option4}) {
    if (!option.empty()) options.push_back(option);
  }
  return LeadingInt(PromptUserText(text, options, "button"));
}

ConcurrentPrompt* Test::ConcurrentPromptUser(const std::string& text, const std::vector<std::string>& options,
                                             const std::string& type, const std::string& width,
                                             const std::string& height) {
  concurrentPrompts.push_back(std::make_unique<ConcurrentPrompt>(this, text, options, type, width, height));
  concurrentPrompts.back()->start();
  return concurrentPrompts.back().get();
}

ConcurrentPrompt* Test::startSuperLEDPrompt() {
  return ConcurrentPromptUser(Translate("Select the device that its LED is blinking"), SuperLEDPrompt().captions,
                              "button", "500", "200");
}

std::string Test::SuperLEDResponseString(const ConcurrentPrompt* answered) {
  const SuperLEDPrompt leds;
  const auto position = static_cast<std::size_t>(answered->GetResult());
  return position < leds.captions.size() ? leds.captions[position] : "";
}

Prompt* Test::SwitchPrompt(std::unique_ptr<Prompt> replacement) {
  WaitForPrompts();
  prompt = std::move(replacement);
  return prompt.get();
}

void Test::WaitForPrompts() {
  for (const auto& concurrent : concurrentPrompts) concurrent->wait();
}
