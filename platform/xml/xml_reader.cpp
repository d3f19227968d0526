#include <expat.h>

#include <climits>
#include <exception>
#include <memory>
#include <stdexcept>

#include "platform/xml/xml_object.h"

class XmlObject::Parser {
 public:
  explicit Parser(XmlObject& root) : root(root) {
    if (!expat) throw std::bad_alloc();
    XML_SetUserData(expat.get(), this);
    XML_SetElementHandler(expat.get(), Handler<&Parser::Open>, Handler<&Parser::Close>);
    XML_SetCharacterDataHandler(expat.get(), Handler<&Parser::Text>);
    XML_SetStartDoctypeDeclHandler(expat.get(), Handler<&Parser::Doctype>);
  }

  void Parse(std::string_view text) {
    if (text.size() > INT_MAX) Refuse("text too long");
    const XML_Status status = XML_Parse(expat.get(), text.data(), static_cast<int>(text.size()), XML_TRUE);
    if (failure) std::rethrow_exception(failure);
    if (status != XML_STATUS_OK) Refuse(XML_ErrorString(XML_GetErrorCode(expat.get())));
  }

 private:
  // Copying, searching and writing recurse, so the depth is bounded where text comes in.
  static constexpr std::size_t kMaxDepth = 128;

  // An exception must not unwind through expat: it waits in `failure` until the parser has stopped.
  template <auto method, class... Arguments>
  static void Handler(void* user, Arguments... arguments) {
    auto& parser = *static_cast<Parser*>(user);
    if (parser.failure) return;
    try {
      (parser.*method)(arguments...);
    } catch (...) {
      parser.failure = std::current_exception();
      XML_StopParser(parser.expat.get(), XML_FALSE);
    }
  }

  void Open(const char* name, const char** namesAndValues) {
    if (open.size() == kMaxDepth) Refuse("elements nested too deeply");
    XmlObject& element = open.empty() ? root : open.back()->children.emplace_back();
    element.tag = name;
    element.attributes.reserve(XML_GetSpecifiedAttributeCount(expat.get()) / 2);
    for (; *namesAndValues; namesAndValues += 2) element.attributes.emplace_back(namesAndValues[0], namesAndValues[1]);
    open.push_back(&element);
  }

  void Close(const char*) { open.pop_back(); }
  void Text(const char* text, int length) { open.back()->content.append(text, length); }
  void Doctype(const char*, const char*, const char*, int) { Refuse("a DOCTYPE is not accepted"); }

  [[noreturn]] void Refuse(const char* reason) const {
    throw std::runtime_error(strprintf("Malformed XML in line %lu: %s", XML_GetCurrentLineNumber(expat.get()), reason));
  }

  std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> expat{XML_ParserCreate(nullptr), XML_ParserFree};
  XmlObject& root;
  std::vector<XmlObject*> open;
  std::exception_ptr failure;
};

XmlObject::XmlObject(std::string_view text) {
  if (!text.empty()) Parser(*this).Parse(text);
}
