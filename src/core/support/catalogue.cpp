/*
 * Finds a text's translation by binary search in tables sorted per language. Text::In answers with
 * the source for the first language, and otherwise asks Translation, which searches the vector
 * Sorted keeps for that language. The results are views into the rows or the text itself; nothing
 * is copied.
 */
#include "core/support/catalogue.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

#include "core/support/catalogue_rows.h"

namespace kaldor {
namespace {

using Key = std::tuple<std::string_view, std::string_view, std::string_view>;

// Sorting and searching both compare through this key, context first, then source, then comment;
// the search works only while they agree.
Key KeyOf(const CatalogueRow& row) { return {row.context, row.source, row.comment}; }

// A language's rows in the order of their texts, sorted once, on the first
// look-up (from whichever thread makes it).
const std::vector<const CatalogueRow*>& Sorted(Language language) {
  static const auto sorted = [] {
    // Indexed by the language's number, so pseudo must stay the highest one.
    std::array<std::vector<const CatalogueRow*>, static_cast<std::size_t>(Language::pseudo) + 1> all;
    for (std::size_t k = 0; k < all.size(); ++k) {
      for (const CatalogueRow& row : CatalogueRows(static_cast<Language>(k))) all[k].push_back(&row);
      std::sort(all[k].begin(), all[k].end(),
                [](const CatalogueRow* a, const CatalogueRow* b) { return KeyOf(*a) < KeyOf(*b); });
    }
    return all;
  }();
  return sorted[static_cast<std::size_t>(language)];
}

}  // namespace

std::string_view Translation(Language language, const Text& text) {
  const std::vector<const CatalogueRow*>& rows = Sorted(language);
  const Key key{text.context, text.source, text.comment};
  const auto found = std::lower_bound(rows.begin(), rows.end(), key,
                                      [](const CatalogueRow* row, const Key& k) { return KeyOf(*row) < k; });
  // lower_bound gives the first row not below the key, which may be another text's: with rows "a"
  // and "c", looking for "b" lands on "c".
  if (found == rows.end() || KeyOf(**found) != key) return {};
  return (*found)->translation;
}

std::string_view Text::In(Language language) const {
  if (language == kLanguages[0]) return source;
  const std::string_view translated = Translation(language, *this);
  return translated.empty() ? source : translated;
}

}  // namespace kaldor
