#include "tarvo/factory/scan.h"

#include <cstring>
#include <functional>

#include "platform/trace.h"

namespace {

struct Dialogue {
  const char* first;
  const char* afterEmptyScan;
  const char* afterWrongScan = afterEmptyScan;
  const char* lastChance = nullptr;
  bool tracesFirstAnswer = false;
};

std::string Scan(Test& test, const Dialogue& dialogue, const std::function<bool(const std::string&)>& isRightKind) {
  std::string answer = test.PromptUserText(Translate(dialogue.first));
  if (dialogue.tracesFirstAnswer) dbgprintf("return from PromptUser\n");

  const auto isAcceptable = [&] { return !answer.empty() && isRightKind(answer); };
  const char* second = answer.empty() ? dialogue.afterEmptyScan : dialogue.afterWrongScan;
  for (const char* text : {second, dialogue.lastChance}) {
    if (text && !isAcceptable()) answer = test.PromptUserText(Translate(text));
  }
  if (!isAcceptable()) throw BadParameter();
  return answer;
}

bool IsDnsName(const std::string& answer) {
  return compare_nocase(answer, kProductWord, std::strlen(kProductWord)) == 0;
}

}  // namespace

std::string ScanSerialNumber(Test& test) {
  return Scan(test,
              {.first = "Please Scan Serial Number",
               .afterEmptyScan = "Scan Serial Number Again",
               .afterWrongScan = "Scan Serial Number - Not DNS name",
               .lastChance = "Re-Scan Serial Number - Last Chance",
               .tracesFirstAnswer = true},
              std::not_fn(IsDnsName));
}

std::string ScanDnsName(Test& test) {
  return Scan(test,
              {.first = "Please Scan DNS Name",
               .afterEmptyScan = "Scan DNS Name Again",
               .lastChance = "Re-Scan DNS Name - Last Chance",
               .tracesFirstAnswer = true},
              IsDnsName);
}

std::string ScanPassword(Test& test, std::size_t length) {
  return Scan(test, {.first = "Please Scan Password", .afterEmptyScan = "Please Scan Password Again"},
              [=](const std::string& answer) { return length == 0 || answer.size() == length; });
}
