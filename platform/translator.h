#pragma once

#include <string>

// A catalogue is a gettext text domain under the translator path: PATH/LANGUAGE/LC_MESSAGES/NAME.mo.
// The language is that of the host's locale. Until a path is set, nothing is translated.
void TranslatorInitialize(const std::string& path);
void TranslatorAddCatalog(const std::string& name);

// The text from the first catalogue that knows it, else the text itself.
// A translation whose printf placeholders differ from the text's is passed over.
std::string Translate(const std::string& text);
// The same for a literal format, in a form that lets the compiler check it against its arguments.
[[gnu::format_arg(1)]] const char* TranslateFormat(const char* format);
