// Input: a byte that picks the server, a command, and after a NUL the answer to every prompt.

#include "tests/fuzz/harness.h"

namespace {

// Opening the path that it is given is the library's job, so the fuzzer must keep itself at home.
bool LeavesTheWorkingDirectory(const std::string& text) {
  try {
    const XmlObject command(text);
    for (const char* name : {"file", "path", "ignoreFile"}) {
      if (command.GetAttributeValue(name).find('/') != std::string::npos) return true;
    }
    return command.GetAttributeValue("writetofile") == "1" && command.GetAttributeValue("path") != ".";
  } catch (const std::runtime_error&) {
    return false;
  }
}

// Each test's command once more with every option that the catalogue lists.
void AddSeeds(char index, const Target& target) {
  FuzzHost host(target.server, "");
  const XmlObject offered = host.Send("<id/>");
  for (const std::string& text : target.commands) {
    AddSeed(index + text + '\0' + "<answer value='Tarvo1'/>");
    XmlObject command(text);
    const XmlObject* test =
        offered.FindFirstMatch("test", "@name=" + XmlObject::Quote(command.GetAttributeValue("test")));
    if (!test) continue;
    for (const XmlObject* option : test->FindObjects("parameter")) {
      const std::string name = option->GetAttributeValue("name");
      const bool isNumber = option->HasAttribute("max") && name != "retries";
      command.SetAttribute(name, isNumber         ? "(1K-4)/0x33"
                                 : name == "path" ? "."
                                                  : option->GetAttributeValue("defaultValue"));
    }
    AddSeed(index + command.GetXmlString() + '\0' + "<answer value='0'/>");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char index = 0;
  for (const Target& target : Targets()) AddSeeds(index++, target);
  for (const char* command :
       {"<catalog/>", "<getDiagVersion/>", "<cancelTest device='tarvoDevice0' test='DiagTest'/>",
        "<runDiagnosis device='tarvoDevice0' component='x.so'/>", "<deviceAction device='tarvoDevice0'/>",
        "<diagRunBegin><diagRun/></diagRunBegin>", "<diagRunEnd/>"}) {
    AddSeed(std::string(1, '\0') + command);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Target& target = Targets()[data[0] % Targets().size()];
  const std::string text(data + 1, data + size);
  const std::vector<std::string_view> texts = Split(text, '\0');
  const std::string command(texts[0]);
  if (LeavesTheWorkingDirectory(command)) return 0;

  FuzzHost host(target.server, target.stateFile);
  if (texts.size() > 1) host.rawAnswer = texts[1];
  host.Send(command);
  return 0;
}
