#pragma once
// The generated tables' rows (catalogue_tables.cpp, made by
// cmake/catalogue.cmake from translations/*.ts): each text of a language
// and its translation.

#include <span>
#include <string_view>

#include "core/support/language.h"

namespace kaldor {

struct CatalogueRow {
  std::string_view context;
  std::string_view source;
  std::string_view comment;
  std::string_view translation;
};

// Every translated text of a language, in the catalogue's order; none for
// the texts' own language.
std::span<const CatalogueRow> CatalogueRows(Language language);

}  // namespace kaldor
