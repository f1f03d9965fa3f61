# Makes the catalogue's tables for the Qt-free core (and a pseudo-language
# for tests) from translations/languages.txt and translations/kaldor_<code>.ts.
# Run as a script on the build machine, also for the Windows build:
#   cmake -DSOURCE_DIR=<translations> -DOUTPUT_DIR=<dir> -P catalogue.cmake
# Writes catalogue_languages.h (the languages), catalogue_tables.cpp (every
# translation) and kaldor_pseudo.ts (the pseudo-language, for the window).

cmake_minimum_required(VERSION 3.20)


# ---- the list of languages ---------------------------------------------------
include(${CMAKE_CURRENT_LIST_DIR}/languages.cmake)
kaldor_read_languages("${SOURCE_DIR}/languages.txt")
set(codes ${KALDOR_LANGUAGES})
set(source_code ${KALDOR_SOURCE_LANGUAGE})
foreach(code IN LISTS codes)
  set(name_${code} "${KALDOR_LANGUAGE_NAME_${code}}")
  set(nsis_${code} "${KALDOR_LANGUAGE_NSIS_${code}}")
  set(patterns_${code} "${KALDOR_LANGUAGE_LOCALES_${code}}")
endforeach()

# A C++ string literal of text.
function(cpp_literal text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The pseudo-language: bracketed, its letters accented, about 40 % longer,
# the %1 ... of its arguments kept.
function(pseudo text out)
  set(pairs "a;á;b;ƀ;c;ç;d;đ;e;é;f;ƒ;g;ĝ;h;ĥ;i;í;j;ĵ;k;ķ;l;ĺ;m;ɱ;n;ñ;o;ó;p;þ;q;ǫ;r;ŕ;s;š;t;ţ;u;ú;v;ṽ;w;ŵ;x;ẋ;y;ý;z;ž"
            "A;Á;B;Ɓ;C;Ç;D;Đ;E;É;F;Ƒ;G;Ĝ;H;Ĥ;I;Í;J;Ĵ;K;Ķ;L;Ĺ;M;Ṁ;N;Ñ;O;Ó;P;Þ;Q;Ǫ;R;Ŕ;S;Š;T;Ţ;U;Ú;V;Ṽ;W;Ŵ;X;Ẋ;Y;Ý;Z;Ž")
  list(LENGTH pairs n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET pairs ${i} plain)
    list(GET pairs ${j} accented)
    string(REPLACE "${plain}" "${accented}" text "${text}")
  endforeach()
  # The accents hide a placeholder's letters from no one: %1 has none.
  # The padding comes in words of eight at most, so that a long text wraps
  # as a long translation would, not at one word longer than any line.
  string(LENGTH "${text}" length)
  math(EXPR pad "(${length} * 2 + 4) / 5")
  set(padding "")
  while(pad GREATER 8)
    string(APPEND padding "········ ")
    math(EXPR pad "${pad} - 8")
  endwhile()
  string(REPEAT "·" ${pad} rest)
  set(${out} "[${text} ${padding}${rest}]" PARENT_SCOPE)
endfunction()

# ---- each catalogue ------------------------------------------------------------
set(tables "")
set(lookups "")
set(pseudo_ts "")
set(pseudo_rows "")
foreach(code IN LISTS codes)
  if(code STREQUAL source_code)
    continue()
  endif()
  set(ts "${SOURCE_DIR}/kaldor_${code}.ts")
  if(NOT EXISTS "${ts}")
    message(FATAL_ERROR "catalogue: ${ts} is missing for the language ${code} of languages.txt")
  endif()
  kaldor_read_catalogue("${ts}" row)
  set(rows "")
  foreach(n IN LISTS row_ROWS)
    set(context "${row_${n}_CONTEXT}")
    set(source "${row_${n}_SOURCE}")
    set(comment "${row_${n}_COMMENT}")
    set(translation "${row_${n}_TRANSLATION}")
    if(translation STREQUAL "")
      continue()
    endif()
    cpp_literal("${context}" c)
    cpp_literal("${source}" s)
    cpp_literal("${comment}" m)
    cpp_literal("${translation}" t)
    string(APPEND rows "    {${c}, ${s}, ${m}, ${t}},\n")
    # The pseudo-language follows the fallback's words (the last language).
    list(GET codes -1 fallback)
    if(code STREQUAL fallback)
      pseudo("${translation}" p)
      cpp_literal("${p}" pl)
      string(APPEND pseudo_rows "    {${c}, ${s}, ${m}, ${pl}},\n")
      kaldor_xml_escape("${context}" xc)
      kaldor_xml_escape("${source}" xs)
      kaldor_xml_escape("${comment}" xm)
      kaldor_xml_escape("${p}" xp)
      set(xcomment "")
      if(NOT comment STREQUAL "")
        set(xcomment "<comment>${xm}</comment>")
      endif()
      string(APPEND pseudo_ts "<context><name>${xc}</name><message><source>${xs}</source>${xcomment}<translation>${xp}</translation></message></context>\n")
    endif()
  endforeach()
  string(APPEND tables "const CatalogueRow kRows_${code}[] = {\n${rows}};\n\n")
  string(APPEND lookups "    case Language::${code}: return kRows_${code};\n")
endforeach()
string(APPEND tables "const CatalogueRow kRows_pseudo[] = {\n${pseudo_rows}};\n\n")
string(APPEND lookups "    case Language::pseudo: return kRows_pseudo;\n")

# ---- catalogue_languages.h ---------------------------------------------------------
set(enum "")
set(choices "")
set(list "")
set(infos "")
foreach(code IN LISTS codes)
  string(APPEND enum "${code}, ")
  string(APPEND choices "${code}, ")
  string(APPEND list "Language::${code}, ")
  set(patterns "")
  foreach(p IN LISTS patterns_${code})
    cpp_literal("${p}" pl)
    string(APPEND patterns "${pl}, ")
  endforeach()
  cpp_literal("${name_${code}}" nl)
  string(APPEND infos "    {Language::${code}, \"${code}\", ${nl}, \"${nsis_${code}}\", {${patterns}}},\n")
endforeach()
file(WRITE "${OUTPUT_DIR}/catalogue_languages.h.new" "// Generated by cmake/catalogue.cmake from translations/languages.txt: do not edit.
#pragma once

#include <array>
#include <string_view>

namespace kaldor {

// The languages of translations/languages.txt, the texts' own first; then
// the pseudo-language that tests use, which is never offered.
enum class Language { ${enum}pseudo };
// What a user may choose: the system's language, or one of them.
enum class LanguageChoice { automatic, ${choices}pseudo };

struct LanguageRow {
  Language language;
  std::string_view code;     // --lang's word, [Window] Language's value
  std::string_view name;     // in its own words
  std::string_view nsis;     // the installer's name for it
  std::array<std::string_view, 8> locales;  // the patterns of locales it answers to
};

inline constexpr LanguageRow kLanguageRows[] = {
${infos}};
inline constexpr Language kLanguages[] = {${list}};

}  // namespace kaldor
")
file(WRITE "${OUTPUT_DIR}/catalogue_tables.cpp.new" "// Generated by cmake/catalogue.cmake from translations/*.ts: do not edit.
#include \"core/support/catalogue_rows.h\"

namespace kaldor {
namespace {

${tables}}  // namespace

std::span<const CatalogueRow> CatalogueRows(Language language) {
  switch (language) {
${lookups}    default: return {};
  }
}

}  // namespace kaldor
")
file(WRITE "${OUTPUT_DIR}/kaldor_pseudo.ts.new" "<?xml version=\"1.0\" encoding=\"utf-8\"?>
<!DOCTYPE TS>
<TS version=\"2.1\" language=\"en\" sourcelanguage=\"ja_JP\">
${pseudo_ts}</TS>
")
# Only what changed is written, so that the build redoes only what it must.
foreach(name catalogue_languages.h catalogue_tables.cpp kaldor_pseudo.ts)
  file(COPY_FILE "${OUTPUT_DIR}/${name}.new" "${OUTPUT_DIR}/${name}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT_DIR}/${name}.new")
endforeach()
