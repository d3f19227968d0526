#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/strings.h"
#include "platform/xml/xmldef.h"

// One XML element with its attributes, its own text and its children.
//
// Searches cover all descendants in document order. A pattern is a list of blank-separated terms that must all hold:
//   @a='v'     the attribute a is v
//   @#a='v'    the same, in any case
//   $key='v'   a property child named key has the value v, both in any case
// The tag of a search may carry a pattern of its own, as in TAG[@a='v']. Values from outside go through Quote().
class XmlObject {
 public:
  using Attribute = std::pair<std::string, std::string>;
  using const_iterator = std::vector<XmlObject>::const_iterator;

  XmlObject() = default;
  // The empty text gives an empty element. Malformed text, a DOCTYPE and absurd nesting raise std::runtime_error.
  explicit XmlObject(std::string_view text);
  static XmlObject Element(std::string tag, std::vector<Attribute> attributes = {}, std::string content = {});

  // False when the file cannot be read; malformed content raises as in the constructor.
  bool LoadFromFile(const std::string& path);

  const std::string& GetTag() const { return tag; }
  void SetTag(std::string text) { tag = std::move(text); }
  const std::string& GetContent() const { return content; }
  void SetContent(std::string text) { content = std::move(text); }

  // Attributes keep the order in which they were first set; setting one again replaces its value.
  void SetAttribute(std::string_view name, std::string value);
  template <std::integral T>
  void SetAttribute(std::string_view name, T value, int base = 10) {
    SetAttribute(name, ToText(value, base));
  }
  void AddAttribute(std::string_view name, std::string value) { SetAttribute(name, std::move(value)); }
  bool HasAttribute(std::string_view name) const { return FindAttribute(name) != nullptr; }
  std::string GetAttributeValue(std::string_view name, std::string_view absent = {}) const;
  const std::vector<Attribute>& GetAttributes() const { return attributes; }

  void AddObject(XmlObject child) { children.push_back(std::move(child)); }
  const std::vector<XmlObject>& GetObjects() const { return children; }
  const_iterator BeginObjects() const { return children.begin(); }
  const_iterator EndObjects() const { return children.end(); }

  void AddProperty(std::string key, std::string caption, std::string value);
  // The value of the first property child of that name; empty when there is none.
  std::string GetProperty(std::string_view key) const;

  // The results point into this element and last until it changes.
  const XmlObject* FindFirstMatch(std::string_view tag, std::string_view pattern = {}) const;
  std::vector<const XmlObject*> FindMatchingObjects(std::string_view tag, std::string_view pattern = {}) const;
  std::vector<const XmlObject*> FindObjects(std::string_view tag) const { return FindMatchingObjects(tag); }
  // The value with its quotes, written so that it cannot end a pattern's term.
  static std::string Quote(std::string_view value);

  // Well-formed UTF-8 whatever bytes the values hold. An element without a tag is written as its children.
  std::string GetXmlString() const;

 private:
  class Parser;
  class Query;

  const std::string* FindAttribute(std::string_view name) const;
  void WriteTo(std::string& out) const;

  std::string tag;
  std::vector<Attribute> attributes;
  std::string content;
  std::vector<XmlObject> children;
};

// One choice of an enumeration parameter.
XmlObject TextItem(std::string name, std::string caption, std::string description);
