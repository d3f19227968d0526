#include "host/console.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <utility>

namespace {

bool showsProgress = false;  // in the terminal's current line

// A device's texts must not be able to steer the terminal.
std::string Printable(std::string text) {
  std::ranges::replace_if(
      text, [](unsigned char c) { return c < ' ' || c == 0x7F; }, ' ');
  return text;
}

std::string ParameterLine(const XmlObject& parameter) {
  std::string line = parameter.GetAttributeValue(xmldef::name) + "=" +
                     parameter.GetAttributeValue(xmldef::defaultValue) + "  " +
                     parameter.GetAttributeValue(xmldef::description);
  std::string choices;
  for (const XmlObject& choice : parameter.GetObjects()) {
    choices += (choices.empty() ? "" : " | ") + choice.GetAttributeValue(xmldef::name);
  }
  return choices.empty() ? line : line + " [" + choices + "]";
}

// The line that stands for an element; empty for one that only holds others.
std::string LineFor(const XmlObject& element) {
  const std::string& tag = element.GetTag();
  const auto the = [&](const char* name) { return element.GetAttributeValue(name); };

  if (tag == xmldef::device) return the(xmldef::name) + ": " + the(xmldef::caption) + ", " + the(xmldef::description);
  if (tag == xmldef::structure) return the(xmldef::caption);
  if (tag == xmldef::property) return the(xmldef::caption) + ": " + the(xmldef::value);
  if (tag == xmldef::parameter) return ParameterLine(element);
  if (tag == xmldef::test) {
    return strprintf("%-28s%s%s", the(xmldef::name).c_str(), the(xmldef::description).c_str(),
                     the(xmldef::destructive) == "1" ? " (destructive)" : "");
  }
  if (tag == xmldef::error) {
    return "error: " + the(xmldef::key) + (element.GetContent().empty() ? "" : " (" + element.GetContent() + ")");
  }
  if (element.HasAttribute(xmldef::currentState)) {
    return the(xmldef::device) + " " + element.GetAttributeValue(xmldef::test, "diagnosis") + ": " +
           the(xmldef::currentState);
  }
  if (tag == xmldef::diagOutput) return the(xmldef::type) + ": " + the(xmldef::status);
  return element.GetContent();
}

void Print(const XmlObject& element, std::size_t indent, bool inDetail) {
  if (const std::string line = LineFor(element); !line.empty()) {
    std::cout << std::string(indent, ' ') << Printable(line) << '\n';
    indent += 2;
  }
  if (element.GetTag() == xmldef::test && !inDetail) return;
  for (const XmlObject& child : element.GetObjects()) Print(child, indent, inDetail);
}

}  // namespace

void PrintReply(const XmlObject& reply, bool inDetail) {
  Print(reply, 0, inDetail);
  if (reply.GetTag() == xmldef::idResult && !reply.FindFirstMatch(xmldef::device)) {
    std::cout << "No remote-management hardware was found.\n";
  }
}

void PrintEvent(const XmlObject& event) {
  const std::string percent = event.GetAttributeValue(xmldef::percentComplete);
  const bool isUnderWay = percent != "100" && event.GetAttributeValue(xmldef::currentState) != xmldef::blocked;
  if (event.GetTag() != xmldef::diagUpdate) return;
  EraseProgress();
  if (!isUnderWay) return;

  const std::string line = event.GetAttributeValue(xmldef::test, "diagnosis") + ": " + percent + "%";
  if (isatty(STDERR_FILENO)) {
    std::cerr << line;
    showsProgress = true;
  } else if (percent != "0") {
    std::cerr << line << '\n';
  }
}

void EraseProgress() {
  if (std::exchange(showsProgress, false)) std::cerr << "\r\033[K";
}

std::optional<std::string> AskOperator(const XmlObject& prompt) {
  const std::vector<XmlObject>& buttons = prompt.GetObjects();
  EraseProgress();
  std::cerr << Printable(prompt.GetContent()) << '\n';
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    std::cerr << "  " << i + 1 << ") " << buttons[i].GetAttributeValue(xmldef::caption) << '\n';
  }

  // Where no terminal echoes the answer, nothing else would end the marker's line.
  const char* marker = isatty(STDIN_FILENO) && isatty(STDERR_FILENO) ? "> " : "> \n";
  for (std::string line; std::cerr << marker, std::getline(std::cin, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (buttons.empty()) return line;
    std::string captions;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const std::string caption = buttons[i].GetAttributeValue(xmldef::caption);
      if (compare_nocase(line, caption) == 0 || line == ToText(i + 1) || buttons.size() == 1) return ToText(i);
      captions += (i == 0 ? "" : " | ") + caption;
    }
    std::cerr << "Please answer 1 to " << buttons.size() << ", or one of: " << Printable(captions) << '\n';
  }
  std::cerr << "The input has ended.\n";
  return std::nullopt;
}
