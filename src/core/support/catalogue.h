#pragma once
// Every text kaldor shows stands in the code where it is used, in Japanese
// (the original's words), marked KT(context, source) so that lupdate finds
// it; KT3 adds a comment where one source needs two translations. Each
// language's translations are one catalogue, translations/kaldor_<code>.ts,
// which translators open with Qt Linguist; the build makes them into the
// tables this looks texts up in (catalogue_tables.cpp, generated), and the
// window's translator reads the same files. Arguments go where %1, %2, ...
// stand, in the order each language needs them.

#include <string_view>

#include "core/support/language.h"

namespace kaldor {

struct Text {
  std::string_view context;  // the part of kaldor that says it: "editor", "gdb", ...
  std::string_view source;   // Japanese
  std::string_view comment;  // empty but where one source needs two translations

  // The text in language: the source in Japanese, else its translation
  // (the source where the catalogue has none).
  std::string_view In(Language language) const;
};

// The translation of a text in a language other than the source's, from the
// generated tables; empty where there is none.
std::string_view Translation(Language language, const Text& text);

}  // namespace kaldor

// lupdate reads these as QT_TRANSLATE_NOOP and QT_TRANSLATE_NOOP3.
#define KT(context, source) (::kaldor::Text{context, source, {}})
#define KT3(context, source, comment) (::kaldor::Text{context, source, comment})
