#!/bin/sh
# What help2man reads for a manual page in any language: the output of the
# program in KALDOR_HELP_PROGRAM, with the usage line and the options'
# heading under the words help2man looks for ("Usage:", "Options:"), so that
# every page gets its SYNOPSIS and OPTIONS as the English one does. The usage
# line is the first that reads "WORD: PROGRAM ..." ("使い方: kaldor-cli
# [オプション] コマンド"), the options' heading the first line after it that
# is a word and a colon alone ("オプション:"). Every other text of the program
# stays as it is.
#   KALDOR_HELP_PROGRAM=<program> help2man ... help_for_man.sh
program=${KALDOR_HELP_PROGRAM:?}
"$program" "$@" | awk -v name="$(basename "$program")" '
  !usage && index($0, ": " name) && $0 ~ ("^[^ :][^:]*: " name "( |$)") {
    sub(/^[^:]*:/, "Usage:")
    usage = 1
  }
  usage && !options && /^[^ :]+:$/ { $0 = "Options:"; options = 1 }
  { print }
'
