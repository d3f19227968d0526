/*
 * Builds the warnings and errors shown to the user and turns them into XML; an error adds a code
 * and an optional note.
 */
#include "platform/errors.h"

ZelWarning::ZelWarning(std::string caption, std::string text) : caption(std::move(caption)), text(std::move(text)) {}

XmlObject ZelWarning::ToXml() const { return XmlObject::Element(xmldef::warning, {{xmldef::key, caption}}, text); }

ZelError::ZelError(std::string message, std::string detail, std::string note)
    : ZelWarning(std::move(message), std::move(detail)), note(std::move(note)) {}

// Texts "A" and "7" give the code "A.7". A later call replaces it; without one it stays empty.
ZelError& ZelError::CrossReference(const std::string& first, const std::string& second) {
  errorCode = first + "." + second;
  return *this;
}

XmlObject ZelError::ToXml() const {
  XmlObject element = XmlObject::Element(xmldef::error, {{xmldef::errorCode, errorCode}, {xmldef::key, caption}}, text);
  if (!note.empty()) element.SetAttribute(xmldef::note, note);
  return element;
}
