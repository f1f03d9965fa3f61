# A file of the packages made from its template in every language of
# translations/languages.txt, its texts from the catalogues:
#   cmake -DTEMPLATE=<file.in> -DOUTPUT=<file> -DTRANSLATIONS=<translations>
#         -P packaging_texts.cmake
# A text stands in the template in the language of the code, marked
# KT("context", "text") as in the code, so that scripts/translations puts it
# into every catalogue. Lines starting with ## are the template's own
# comments and are left out. What a line with a text becomes follows the
# kind of file:
#   - a desktop entry (*.desktop.in): Key=KT(...) gives Key= in the last
#     language of the list (the one for every other locale), then Key[code]=
#     in each other one;
#   - XML (*.xml.in): <tag>KT(...)</tag> gives the element in the last
#     language, then one with xml:lang="code" for each other one;
#   - an NSIS script (any other): a line with KT(...), @LANGUAGE_CODE@,
#     @LANGUAGE_NSIS@ or @LANGUAGE_ID@ is repeated for each language in the
#     list's order, with KT(...) as the text in quotes, @LANGUAGE_CODE@ as the
#     language's code, @LANGUAGE_NSIS@ as NSIS's name for it (Japanese) and
#     @LANGUAGE_ID@ as its ${LANG_...} (${LANG_JAPANESE}); a text not yet
#     translated is the last language's.
# In a desktop entry or XML, a text that a catalogue has not translated yet
# is left out in that language (the tools then show the last language's); one
# that the last language lacks stops the build.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/languages.cmake)
kaldor_read_languages("${TRANSLATIONS}/languages.txt")
kaldor_load_translations("${TRANSLATIONS}")

if(TEMPLATE MATCHES "\\.desktop\\.in$")
  set(kind desktop)
elseif(TEMPLATE MATCHES "\\.xml\\.in$")
  set(kind xml)
else()
  set(kind nsis)
endif()

# The other languages, after the last one.
set(others ${KALDOR_LANGUAGES})
list(REMOVE_ITEM others ${KALDOR_FALLBACK_LANGUAGE})

# KT("context", "text") in a line: its context and text (the C++ escapes
# \" and \\ undone).
set(kt_regex "KT\\(\"([^\"]*)\", \"(([^\"\\\\]|\\\\.)*)\"\\)")
function(text_of line code out)
  if(NOT line MATCHES "${kt_regex}")
    message(FATAL_ERROR "${TEMPLATE}: no KT(\"context\", \"text\") in: ${line}")
  endif()
  set(context "${CMAKE_MATCH_1}")
  set(source "${CMAKE_MATCH_2}")
  string(REPLACE "\\\"" "\"" source "${source}")
  string(REPLACE "\\\\" "\\" source "${source}")
  kaldor_translation(${code} "${context}" "${source}" "" text)
  if(text STREQUAL "" AND code STREQUAL KALDOR_FALLBACK_LANGUAGE)
    message(FATAL_ERROR "${TEMPLATE}: translations/kaldor_${code}.ts has no translation of \"${source}\" "
                        "(${context}): run scripts/translations update and translate it")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The template's lines as a list: what a list would read otherwise (its
# semicolons, brackets and backslashes) kept apart until each line is taken.
file(READ "${TEMPLATE}" content)
string(REPLACE "\\" "@kaldor-backslash@" content "${content}")
string(REPLACE ";" "@kaldor-semicolon@" content "${content}")
string(REPLACE "[" "@kaldor-open@" content "${content}")
string(REPLACE "]" "@kaldor-close@" content "${content}")
string(REGEX REPLACE "\n$" "" content "${content}")
string(REPLACE "\n" ";" lines "${content}")
set(result "")
foreach(line IN LISTS lines)
  string(REPLACE "@kaldor-semicolon@" ";" line "${line}")
  string(REPLACE "@kaldor-open@" "[" line "${line}")
  string(REPLACE "@kaldor-close@" "]" line "${line}")
  string(REPLACE "@kaldor-backslash@" "\\" line "${line}")
  if(line MATCHES "^##")
    continue()
  endif()
  if(kind STREQUAL "desktop" AND line MATCHES "^([A-Za-z0-9-]+)=KT\\(")
    set(key "${CMAKE_MATCH_1}")
    text_of("${line}" ${KALDOR_FALLBACK_LANGUAGE} text)
    string(APPEND result "${key}=${text}\n")
    foreach(code IN LISTS others)
      text_of("${line}" ${code} text)
      if(NOT text STREQUAL "")
        string(APPEND result "${key}[${code}]=${text}\n")
      endif()
    endforeach()
  elseif(kind STREQUAL "xml" AND line MATCHES "^([ \t]*)<([a-z_]+)>KT\\(.*\\)</([a-z_]+)>$")
    set(indent "${CMAKE_MATCH_1}")
    set(tag "${CMAKE_MATCH_2}")
    text_of("${line}" ${KALDOR_FALLBACK_LANGUAGE} text)
    kaldor_xml_escape("${text}" text)
    string(APPEND result "${indent}<${tag}>${text}</${tag}>\n")
    foreach(code IN LISTS others)
      text_of("${line}" ${code} text)
      if(NOT text STREQUAL "")
        kaldor_xml_escape("${text}" text)
        string(APPEND result "${indent}<${tag} xml:lang=\"${code}\">${text}</${tag}>\n")
      endif()
    endforeach()
  elseif(kind STREQUAL "nsis" AND line MATCHES "KT\\(|@LANGUAGE_(CODE|NSIS|ID)@")
    foreach(code IN LISTS KALDOR_LANGUAGES)
      set(out "${line}")
      if(line MATCHES "KT\\(")
        text_of("${line}" ${code} text)
        if(text STREQUAL "")
          text_of("${line}" ${KALDOR_FALLBACK_LANGUAGE} text)
        endif()
        # An NSIS string: $ and " escaped.
        string(REPLACE "$" "$$" text "${text}")
        string(REPLACE "\"" "$\\\"" text "${text}")
        string(REGEX MATCH "${kt_regex}" marked "${line}")
        string(REPLACE "${marked}" "\"${text}\"" out "${out}")
      endif()
      string(TOUPPER "${KALDOR_LANGUAGE_NSIS_${code}}" nsis)
      string(REPLACE "@LANGUAGE_CODE@" "${code}" out "${out}")
      string(REPLACE "@LANGUAGE_NSIS@" "${KALDOR_LANGUAGE_NSIS_${code}}" out "${out}")
      string(REPLACE "@LANGUAGE_ID@" "\${LANG_${nsis}}" out "${out}")
      string(APPEND result "${out}\n")
    endforeach()
  elseif(line MATCHES "KT\\(")
    message(FATAL_ERROR "${TEMPLATE}: a text stands where no language's can go: ${line}")
  else()
    string(APPEND result "${line}\n")
  endif()
endforeach()

file(WRITE "${OUTPUT}.new" "${result}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
