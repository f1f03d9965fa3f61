#!/bin/sh
# What help2man reads for a Japanese manual page: the output of the program
# in KALDOR_HELP_PROGRAM, with the usage line and the options' heading under
# the words help2man looks for ("Usage:", "Options:"), so that the Japanese
# page gets its SYNOPSIS and OPTIONS as the English one does. Every text of
# the program stays as it is.
#   KALDOR_HELP_PROGRAM=<program> help2man ... japanese_help.sh
"${KALDOR_HELP_PROGRAM:?}" "$@" | sed -e 's/^使い方:/Usage:/' -e 's/^オプション:$/Options:/'
