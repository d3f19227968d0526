#include <algorithm>
#include <stdexcept>

#include "platform/xml/xml_object.h"

class XmlObject::Query {
 public:
  Query(std::string_view tagAndTerms, std::string_view pattern) : tag(tagAndTerms.substr(0, tagAndTerms.find('['))) {
    if (tag.size() < tagAndTerms.size()) {
      if (!tagAndTerms.ends_with(']')) Refuse();
      AddTerms(tagAndTerms.substr(tag.size() + 1, tagAndTerms.size() - tag.size() - 2));
    }
    AddTerms(pattern);
  }

  // Adds the matches below `parent` to `found` until that holds `most`.
  void Collect(const XmlObject& parent, std::size_t most, std::vector<const XmlObject*>& found) const {
    for (const XmlObject& child : parent.children) {
      if (found.size() == most) return;
      if (Matches(child)) found.push_back(&child);
      Collect(child, most, found);
    }
  }

 private:
  enum class Kind { Attribute, AttributeInAnyCase, Property };
  struct Term {
    Kind kind;
    std::string_view name;
    std::string value;
  };

  [[noreturn]] static void Refuse() { throw std::invalid_argument("Malformed search pattern"); }

  static bool Take(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
  }

  static std::string_view TakeUntil(std::string_view& text, std::string_view end) {
    const std::size_t position = text.find(end);
    if (position == std::string_view::npos) Refuse();
    const std::string_view taken = text.substr(0, position);
    text.remove_prefix(position + end.size());
    return taken;
  }

  static Kind TakeKind(std::string_view& text) {
    if (Take(text, "@#")) return Kind::AttributeInAnyCase;
    if (Take(text, "@")) return Kind::Attribute;
    if (Take(text, "$")) return Kind::Property;
    Refuse();
  }

  void AddTerms(std::string_view text) {
    while (!text.empty()) {
      if (Take(text, " ")) continue;
      Term term{TakeKind(text), TakeUntil(text, "='"), std::string(TakeUntil(text, "'"))};
      // Two quotes in a row stand for one.
      while (Take(text, "'")) (term.value += '\'') += TakeUntil(text, "'");
      terms.push_back(std::move(term));
    }
  }

  static bool HasInAnyCase(const XmlObject& element, std::string_view name, std::string_view wanted) {
    const std::string* value = element.FindAttribute(name);
    return value && compare_nocase(*value, wanted) == 0;
  }

  static bool Holds(const Term& term, const XmlObject& element) {
    if (term.kind == Kind::AttributeInAnyCase) return HasInAnyCase(element, term.name, term.value);
    if (term.kind == Kind::Attribute) {
      const std::string* value = element.FindAttribute(term.name);
      return value && *value == term.value;
    }
    return std::ranges::any_of(element.children, [&](const XmlObject& child) {
      return child.tag == xmldef::property && HasInAnyCase(child, xmldef::name, term.name) &&
             HasInAnyCase(child, xmldef::value, term.value);
    });
  }

  bool Matches(const XmlObject& element) const {
    return element.tag == tag && std::ranges::all_of(terms, [&](const Term& term) { return Holds(term, element); });
  }

  std::string_view tag;
  std::vector<Term> terms;
};

const XmlObject* XmlObject::FindFirstMatch(std::string_view tag, std::string_view pattern) const {
  std::vector<const XmlObject*> found;
  Query(tag, pattern).Collect(*this, 1, found);
  return found.empty() ? nullptr : found.front();
}

std::vector<const XmlObject*> XmlObject::FindMatchingObjects(std::string_view tag, std::string_view pattern) const {
  std::vector<const XmlObject*> found;
  Query(tag, pattern).Collect(*this, found.max_size(), found);
  return found;
}

std::string XmlObject::Quote(std::string_view value) {
  std::string quoted = "'";
  for (const char c : value) quoted.append(c == '\'' ? 2 : 1, c);
  return quoted + "'";
}
