# translations/languages.txt and the catalogues, for the build's own use
# (the core's tables, the window's .qm files, the packages). Included by
# CMakeLists.txt files and by scripts run with cmake -P alike.
#
# kaldor_read_languages(<languages.txt>) sets, in the caller's scope:
#   KALDOR_LANGUAGES               the codes, in the list's order
#   KALDOR_SOURCE_LANGUAGE         the first: the language of the texts in the
#                                  code, which has no catalogue
#   KALDOR_FALLBACK_LANGUAGE       the last: the one a locale no other line
#                                  takes gets (the untranslated fields of the
#                                  desktop entry and AppStream, man1)
#   KALDOR_LANGUAGE_NAME_<code>    its name in its own words
#   KALDOR_LANGUAGE_LOCALES_<code> the locale patterns it answers to, a list
#   KALDOR_LANGUAGE_NSIS_<code>    NSIS's name for it (Japanese, English, ...)
#
# kaldor_read_catalogue(<catalogue.ts> <prefix>) sets <prefix>_ROWS, a list
# of row numbers, and for each row <prefix>_<n>_CONTEXT, _SOURCE, _COMMENT
# and _TRANSLATION (empty where the catalogue has none yet).
#
# kaldor_load_translations(<translations dir>) reads every catalogue for
# kaldor_translation(); kaldor_translation(<code> <context> <source>
# <comment> <out>) sets out to the text in that language: the source itself
# in the source language, else the catalogue's translation, or empty when it
# has none.

function(kaldor_read_languages file)
  file(STRINGS "${file}" lines ENCODING UTF-8)
  set(codes "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
      continue()
    endif()
    string(REPLACE "|" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 4)
      message(FATAL_ERROR "languages.txt: a line needs four fields: ${line}")
    endif()
    list(GET fields 0 code)
    list(GET fields 1 name)
    list(GET fields 2 patterns)
    list(GET fields 3 nsis)
    foreach(v code name patterns nsis)
      string(STRIP "${${v}}" ${v})
    endforeach()
    if(NOT code MATCHES "^[a-z][a-z_A-Z]*$")
      message(FATAL_ERROR "languages.txt: \"${code}\" is no language code (ja, pt_BR)")
    endif()
    list(APPEND codes ${code})
    string(REGEX REPLACE "[ \t]+" ";" patterns "${patterns}")
    set(KALDOR_LANGUAGE_NAME_${code} "${name}" PARENT_SCOPE)
    set(KALDOR_LANGUAGE_LOCALES_${code} "${patterns}" PARENT_SCOPE)
    set(KALDOR_LANGUAGE_NSIS_${code} "${nsis}" PARENT_SCOPE)
  endforeach()
  list(LENGTH codes count)
  if(count LESS 1)
    message(FATAL_ERROR "languages.txt: no language")
  endif()
  list(GET codes 0 first)
  list(GET codes -1 last)
  set(KALDOR_LANGUAGES "${codes}" PARENT_SCOPE)
  set(KALDOR_SOURCE_LANGUAGE "${first}" PARENT_SCOPE)
  set(KALDOR_FALLBACK_LANGUAGE "${last}" PARENT_SCOPE)
endfunction()

# Text between XML tags, and back.
function(kaldor_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(kaldor_xml_unescape text out)
  string(REPLACE "&lt;" "<" text "${text}")
  string(REPLACE "&gt;" ">" text "${text}")
  string(REPLACE "&quot;" "\"" text "${text}")
  string(REPLACE "&apos;" "'" text "${text}")
  string(REPLACE "&amp;" "&" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(kaldor_read_catalogue ts prefix)
  file(READ "${ts}" content)
  # Lists are ';'-separated: keep the catalogue's own semicolons apart.
  string(REPLACE ";" "@kaldor-semicolon@" content "${content}")
  string(REPLACE "<context>" ";<context>" content "${content}")
  string(REPLACE "</message>" "</message>;" content "${content}")
  set(rows "")
  set(n 0)
  set(context "")
  foreach(item IN LISTS content)
    string(REPLACE "@kaldor-semicolon@" ";" item "${item}")
    if(item MATCHES "<name>([^<]*)</name>")
      kaldor_xml_unescape("${CMAKE_MATCH_1}" context)
    endif()
    if(NOT item MATCHES "<source>([^<]*)</source>")
      continue()
    endif()
    kaldor_xml_unescape("${CMAKE_MATCH_1}" source)
    set(comment "")
    if(item MATCHES "<comment>([^<]*)</comment>")
      kaldor_xml_unescape("${CMAKE_MATCH_1}" comment)
    endif()
    set(translation "")
    if(item MATCHES "<translation[^>]*>([^<]*)</translation>")
      kaldor_xml_unescape("${CMAKE_MATCH_1}" translation)
    endif()
    if(item MATCHES "<translation type=\"(unfinished|vanished|obsolete)\"")
      set(translation "")
    endif()
    math(EXPR n "${n} + 1")
    list(APPEND rows ${n})
    set(${prefix}_${n}_CONTEXT "${context}" PARENT_SCOPE)
    set(${prefix}_${n}_SOURCE "${source}" PARENT_SCOPE)
    set(${prefix}_${n}_COMMENT "${comment}" PARENT_SCOPE)
    set(${prefix}_${n}_TRANSLATION "${translation}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_ROWS "${rows}" PARENT_SCOPE)
endfunction()

# The key of a text: its context, source and comment.
function(kaldor_text_key context source comment out)
  string(MD5 key "${context}\n${source}\n${comment}")
  set(${out} ${key} PARENT_SCOPE)
endfunction()

# A macro, so that the translations land in the caller's scope.
macro(kaldor_load_translations dir)
  foreach(_kaldor_code IN LISTS KALDOR_LANGUAGES)
    if(_kaldor_code STREQUAL KALDOR_SOURCE_LANGUAGE)
      continue()
    endif()
    if(NOT EXISTS "${dir}/kaldor_${_kaldor_code}.ts")
      message(FATAL_ERROR "${dir}/kaldor_${_kaldor_code}.ts is missing for the language ${_kaldor_code} of languages.txt")
    endif()
    kaldor_read_catalogue("${dir}/kaldor_${_kaldor_code}.ts" _kaldor_ts)
    foreach(_kaldor_n IN LISTS _kaldor_ts_ROWS)
      kaldor_text_key("${_kaldor_ts_${_kaldor_n}_CONTEXT}" "${_kaldor_ts_${_kaldor_n}_SOURCE}"
                      "${_kaldor_ts_${_kaldor_n}_COMMENT}" _kaldor_key)
      set(KALDOR_TRANSLATION_${_kaldor_code}_${_kaldor_key} "${_kaldor_ts_${_kaldor_n}_TRANSLATION}")
    endforeach()
  endforeach()
endmacro()

function(kaldor_translation code context source comment out)
  if(code STREQUAL KALDOR_SOURCE_LANGUAGE)
    set(${out} "${source}" PARENT_SCOPE)
  else()
    kaldor_text_key("${context}" "${source}" "${comment}" key)
    set(${out} "${KALDOR_TRANSLATION_${code}_${key}}" PARENT_SCOPE)
  endif()
endfunction()
