#pragma once

#include <string>
#include <vector>

#include "framework/thread.h"

class Test;

// Puts a test's question to the operator through the host, and waits for the answer.
class Prompt {
 public:
  virtual ~Prompt() = default;

  void Set(std::string newTestName, std::string newDeviceName, std::string newTestCaption, std::string newDeviceCaption,
           int newLoop, int newRecordNum, bool newSuperLedTest, bool newPlainTitle);
  // The value of the host's answer: a position in the options for the type "button", the text itself for "text".
  std::string PromptUserText(const std::string& text, const std::vector<std::string>& options, const std::string& type,
                             const std::string& width, const std::string& height);

 protected:
  virtual void WriteEventLog(const std::string& caption, const std::string& description);
  virtual std::string GetPromptResponse(const std::string& xml);

 private:
  std::string testName;
  std::string deviceName;
  std::string testCaption;
  std::string deviceCaption;
  int loop = 0;
  int recordNum = 0;
  bool superLedTest = false;
  bool plainTitle = false;
};

// The devices whose LED the operator can be asked to find. The pictures are files of the host.
struct SuperLEDPrompt {
  SuperLEDPrompt() { getItems(); }

  std::vector<std::string> captions;
  std::vector<std::string> images;
  std::vector<std::string> hotkeys;

 private:
  void getItems();
};

// A prompt on a thread of its own, so that the test can go on while the operator looks.
class ConcurrentPrompt : public Thread {
 public:
  static constexpr int kNoAnswer = -1;

  ConcurrentPrompt(Test* test, std::string text, std::vector<std::string> options, std::string type, std::string width,
                   std::string height);

  void run() override;
  int GetResult() const { return result; }

 private:
  std::atomic<int> result = kNoAnswer;
  Test* test;
  std::string text;
  std::vector<std::string> options;
  std::string type;
  std::string width;
  std::string height;
};
