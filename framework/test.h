#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "component/device.h"
#include "framework/failures.h"
#include "framework/guarded.h"
#include "framework/options.h"
#include "framework/parameter.h"
#include "platform/timing.h"
#include "platform/translator.h"

class ConcurrentPrompt;
class Prompt;

// What the catalogue tells the host about a test. Only two of these act here: a test must be `interactive` to prompt,
// and a `romTest` is never retried.
struct Capabilities {
  bool interactive = false;
  bool requiresMedia = false;
  bool requiresEquipment = false;
  bool requiresWindow = false;
  bool quick = false;
  bool complete = false;
  bool localOnly = false;
  bool singleThread = false;
  bool fieldtest = false;
  bool destructive = false;
  bool runMeNow = false;
  bool romTest = false;
};

// One check of a device. A concrete test describes itself in its constructor and supplies DoRun; the tries, the
// result, progress and prompts are handled here.
class Test : public Persistent {
 public:
  Test();
  Test(std::string name, Device* device);
  // The copy has no output, no prompts under way and, until its next SetParameters, no parameters.
  Test(const Test& other);
  ~Test() override;

  void ReadAndWrite(ptstream& stream, direction dir, unsigned version) override;

  // A test that locks its device blocks the device's other tests while it runs.
  virtual bool LocksDevice() const { return false; }
  virtual bool IsBlocked() const { return device && device->IsBusy(); }
  // The catalogue element.
  virtual std::string GetXmlString() const;
  // Declares the parameter members. Called when the device adds the test, and again at every run.
  virtual void SetParameters() {}
  virtual void DoSetup(const XmlObject& /*run*/) {}
  // Not called when an error ended the last try.
  virtual void DoCleanup(const XmlObject& /*run*/) {}
  // One try. It fails by raising a ZelError that says why, or by answering false.
  virtual bool DoRun(const XmlObject& run) = 0;

  // Runs the tries of a runTest command and answers the result element.
  std::string Run(XmlObject& command);
  // One try with its parameters and nothing else: no state, no events, and errors go to the caller.
  bool DirectDoRun(const XmlObject& command);
  // From any thread. The try under way finishes and no other starts.
  void Cancel() { canceled = true; }
  bool IsCanceled() const { return canceled; }

  const std::string& GetName() const { return name; }
  const std::string& GetCaption() const { return caption; }
  void SetCaption(std::string text) { caption = std::move(text); }
  void SetDescription(std::string text) { description = std::move(text); }
  Device* GetDevice() const { return device; }
  void SetDevice(Device* owner) { device = owner; }
  int GetLoop() const { return loop; }
  int GetRecordNum() const { return recordNum; }
  int GetCurrentTry() const { return currentTry; }
  void SetStatus(std::string state) { status = std::move(state); }
  void AddParameter(Parameter* parameter) { parameters.Insert(parameter); }
  void ClearOutput() { output.str(""); }

  // Each sends a progress event.
  void SetProgress(unsigned done, unsigned total);
  void SetOperationCaption(std::string text);

  // Prompts wait for the operator. PromptUser answers the position of the button that was pressed.
  std::string PromptUserText(const std::string& text, const std::vector<std::string>& options = {},
                             const std::string& type = "text", const std::string& width = "500",
                             const std::string& height = "200");
  int PromptUser(const std::string& text, const std::vector<std::string>& options, const std::string& type,
                 const std::string& width, const std::string& height);
  int PromptUser(const std::string& text, const std::string& option1, const std::string& option2 = "",
                 const std::string& option3 = "", const std::string& option4 = "");
  // These return at once. The prompt stays the test's, and a test has at most one prompt open at a time.
  ConcurrentPrompt* ConcurrentPromptUser(const std::string& text, const std::vector<std::string>& options,
                                         const std::string& type, const std::string& width, const std::string& height);
  ConcurrentPrompt* startSuperLEDPrompt();
  // Empty for an answer outside the table.
  static std::string SuperLEDResponseString(const ConcurrentPrompt* answered);
  Prompt* SwitchPrompt(std::unique_ptr<Prompt> replacement);

 protected:
  // The test's entry in the catalogue; the texts are translated here.
  void Describe(const char* captionText, const char* descriptionText, Capabilities flags);
  // Appends to the catalogue element the options that the test reads from the command itself.
  virtual void DescribeOptions(XmlObject& /*element*/) const {}

  // For SetParameters: gives a parameter member its translated texts, its default and any bounds, and lists it.
  template <class Member, class... Values>
  void Declare(Member& member, const OptionTexts& texts, const Values&... values) {
    member.Set(texts.name, Translate(texts.caption), Translate(texts.description), values...);
    AddParameter(&member);
  }

  // The test's device as the class, or the interface, that the test needs.
  template <class Kind>
  Kind& DeviceAs() const {
    auto* kind = dynamic_cast<Kind*>(device);
    if (!kind) throw DeviceNotFound();
    return *kind;
  }

  XmlObject CreateEventObject(const std::string& tag) const;
  XmlObject GetTestResult();
  void SetErrorObject(const ZelError& error);
  // Each sets the state; all but Begin answer the result element.
  void Begin();
  std::string Pass();
  std::string Fail();
  std::string Abort();
  std::string Block();
  std::string HandleError(const std::string& text);

  std::ostringstream output;  // reported with the result
  int disableUITime = 0;
  bool plainTitle = false;
  std::string unavailable;

 private:
  std::string RunTries(XmlObject& command);
  bool Try(const XmlObject& command, bool isLast);
  void RecordCpu();
  void SendProgress() const;
  void WaitForPrompts();

  std::string name;
  Device* device = nullptr;
  std::string caption;
  std::string description;
  Capabilities capabilities;

  // A cancel or a concurrent prompt uses these from another thread.
  Guarded<int> loop;
  Guarded<int> recordNum;
  Guarded<bool> canceled;
  Guarded<int> currentTry;
  Guarded<std::string> status;
  Guarded<bool> superLedTest;

  int retries = 0;
  int percentComplete = 0;
  XmlObject errorObject;
  std::string operationCaption;
  int cpu = 0;
  TickTimer timer;

  std::unique_ptr<Prompt> prompt;
  std::vector<std::unique_ptr<ConcurrentPrompt>> concurrentPrompts;
  ParameterList parameters;
};
