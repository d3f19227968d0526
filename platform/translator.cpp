#include "platform/translator.h"

#include <libintl.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/never_destroyed.h"

namespace {

struct Translator {
  std::mutex mutex;
  std::string path;
  std::vector<std::string> catalogs;

  void Bind(const std::string& catalog) const {
    if (path.empty()) return;
    bindtextdomain(catalog.c_str(), path.c_str());
    bind_textdomain_codeset(catalog.c_str(), "UTF-8");
  }
};

Translator& TheTranslator() {
  static NeverDestroyed<Translator> translator;
  return *translator;
}

// The conversions of a format, one after the other.
std::string Placeholders(std::string_view text) {
  std::string placeholders;
  for (std::size_t start = text.find('%'); start != std::string_view::npos; start = text.find('%')) {
    const std::size_t conversion = text.find_first_not_of("-+ #0123456789.*$'IhlLqjzZt", start + 1);
    const std::size_t end = std::min(conversion, text.size() - 1) + 1;
    placeholders += text.substr(start, end - start);
    text.remove_prefix(end);
  }
  return placeholders;
}

}  // namespace

void TranslatorInitialize(const std::string& path) {
  Translator& translator = TheTranslator();
  const std::lock_guard lock(translator.mutex);
  translator.path = path;
  for (const std::string& catalog : translator.catalogs) translator.Bind(catalog);
}

void TranslatorAddCatalog(const std::string& name) {
  Translator& translator = TheTranslator();
  const std::lock_guard lock(translator.mutex);
  if (std::ranges::count(translator.catalogs, name) == 0) translator.Bind(translator.catalogs.emplace_back(name));
}

const char* TranslateFormat(const char* format) {
  Translator& translator = TheTranslator();
  const std::lock_guard lock(translator.mutex);
  // gettext would answer the empty text with the catalogue's header.
  if (translator.path.empty() || *format == '\0') return format;
  for (const std::string& catalog : translator.catalogs) {
    const char* translation = dgettext(catalog.c_str(), format);
    if (translation != format && Placeholders(translation) == Placeholders(format)) return translation;
  }
  return format;
}

std::string Translate(const std::string& text) { return TranslateFormat(text.c_str()); }
