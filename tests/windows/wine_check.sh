#!/usr/bin/env bash
# Runs the Windows build under 64-bit Wine:
#   - kaldor-cli.exe on real ports through a par_dll.dll beside it (the
#     stand-in with the simulated cartridge): funds and a horse read back as
#     written;
#   - a par_dll.dll in the current directory is never loaded, and one
#     without both entries is refused: the program says it could not link
#     the library and ends with status 1;
#   - the process link against a stand-in emulator of ours (its RAM private
#     or a file mapping seen twice): the game found, read and written, and
#     the stand-in runs on when kaldor is ended by TerminateProcess while it
#     holds it still in the middle of an operation;
#   - the core test programs pass, and the window's test programs (Qt Test,
#     on Qt's offscreen platform with the Japanese font) when the window was
#     built; the page layout test also draws the window on Qt's windows
#     platform (under Xvfb) with the fonts of a Japanese Windows, in a prefix
#     of their own.
# Judged by what the programs print, never by their exit status alone.
#
# Usage: wine_check.sh BUILD_DIR   (a build made with cmake/mingw-w64-x86_64.cmake)
set -uo pipefail

build=$(cd "${1:?usage: wine_check.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/../support/checks.sh"

if [ -z "$wine" ]; then
  echo "wine-check: wine64 not found" >&2
  exit 2
fi

export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer on the prefix's first start.
export WINEDLLOVERRIDES="mscoree=;mshtml="

failure_text="ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。"

# run DIR OUT ERR PROGRAM ARGS...: runs a Windows program with DIR as its
# current directory, through the words in ${launcher[@]} (none unless set),
# for up to $limit seconds (120 unless set); the exit status is left in
# $status.
launcher=()
run() {
  local dir=$1 out=$2 err=$3
  shift 3
  (cd "$dir" && timeout "${limit:-120}" "${launcher[@]}" "$wine" "$@" >"$out" 2>"$err" </dev/null)
  status=$?
}

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-check: preparing the Wine prefix (once)"
  timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || true
fi

work="$build/wine-check"
rm -rf "$work"
mkdir -p "$work/app" "$work/lone" "$work/cwd" "$work/incomplete" "$work/data"

cp "$build/src/cli/kaldor-cli.exe" "$build/tests/windows/par_dll.dll" "$work/app/"
cp "$build/src/cli/kaldor-cli.exe" "$work/lone/"
cp "$build/tests/windows/par_dll.dll" "$work/cwd/"
cp "$build/src/cli/kaldor-cli.exe" "$build/tests/windows/incomplete/par_dll.dll" "$work/incomplete/"

# Port choice 2 is the pair $320/$322, where the stand-in answers.
printf '[Port]\r\nPort=2\r\nRetry=2000\r\n' >"$work/data/kaldor.ini"
ini=$(winpath "$work/data/kaldor.ini")
# The stand-in starts from the demo game and keeps its RAM in this file
# from one run to the next.
export KALDOR_PAR_DLL_RAM
KALDOR_PAR_DLL_RAM=$(winpath "$work/data/ram.bin")

out="$work/out.txt"
err="$work/err.txt"
# In Japanese, the original's texts: Wine's own locale is English.
cli=(kaldor-cli.exe --lang ja --link port --ini "$ini")

run "$work/app" "$out" "$err" "${cli[@]}" funds set 123456
run "$work/app" "$out" "$err" "${cli[@]}" funds get
if lines "$out" | grep -qx '123456'; then
  pass "funds set 123456, then funds get prints 123456"
else
  fail "funds set 123456, then funds get prints 123456 (status $status)" "$out" "$err"
fi

run "$work/app" "$out" "$err" "${cli[@]}" horse get 0
if lines "$out" | grep -qx 'address: 800F1370' && lines "$out" | grep -qx 'name: ハヤテ'; then
  pass "horse get 0 reads the demo's first horse at 800F1370"
else
  fail "horse get 0 reads the demo's first horse at 800F1370 (status $status)" "$out" "$err"
fi

# expect_no_library WHAT: the last run ended with status 1 after saying only
# that the library could not be linked.
expect_no_library() {
  if [ "$status" -eq 1 ] && lines "$err" | grep -qxF "$failure_text" && ! lines "$out" | grep -q .; then
    pass "$1"
  else
    fail "$1 (status $status, expected 1)" "$out" "$err"
  fi
}

# kaldor-cli.exe alone in its folder, par_dll.dll only in the current directory.
run "$work/cwd" "$out" "$err" "$work/lone/kaldor-cli.exe" --lang ja --link port --ini "$ini" funds get
expect_no_library "par_dll.dll in the current directory is not loaded"

run "$work/incomplete" "$out" "$err" "${cli[@]}" funds get
expect_no_library "par_dll.dll without OUTP is refused"

# The old program's 32-bit library beside the 64-bit program: refused, and
# the message says which bitness is needed.
if [ -f "$build/tests/windows/bitness32/par_dll.dll" ]; then
  mkdir -p "$work/bitness32"
  cp "$build/src/cli/kaldor-cli.exe" "$build/tests/windows/bitness32/par_dll.dll" "$work/bitness32/"
  run "$work/bitness32" "$out" "$err" "${cli[@]}" funds get
  if lines "$err" | grep -qF "64ビット用のpar_dll.dllが必要です。"; then
    expect_no_library "a 32-bit par_dll.dll is refused, naming the 64 bits needed"
  else
    fail "a 32-bit par_dll.dll is refused, naming the 64 bits needed (status $status)" "$out" "$err"
  fi
else
  fail "a 32-bit par_dll.dll to try (i686-w64-mingw32-gcc not installed)"
fi

# wait_for FILE SECONDS: until FILE is there; false after SECONDS.
wait_for() {
  local deadline=$((SECONDS + $2))
  while [ ! -s "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# start_stand_in MEMORY NAME: the stand-in emulator in the background (its
# job in $standin_job), its files named $work/NAME-*; false when its RAM
# does not hold the game within a minute.
standin="$build/tests/windows/stand_in_emulator.exe"
start_stand_in() {
  standin_files="$work/$2"
  rm -f "$standin_files"-{ready,stop,report}.txt
  (cd "$work/data" && timeout 240 "$wine" "$standin" "$1" "$(winpath "$standin_files-ready.txt")" \
    "$(winpath "$standin_files-stop.txt")" "$(winpath "$standin_files-report.txt")" >/dev/null 2>&1) &
  standin_job=$!
  wait_for "$standin_files-ready.txt" 60
}
# stop_stand_in: asks it to end, and waits for it.
stop_stand_in() {
  echo stop >"$standin_files-stop.txt"
  wait "$standin_job"
  touch "$standin_files-report.txt"
}

# The process link against a stand-in emulator of ours, its RAM private or
# a file mapping seen twice (a read-only view first): kaldor-cli.exe finds it
# by the program's name, reads the funds, writes new ones, which the
# stand-in copies, and leaves it running (it copies them in a frame after
# the write).
pcli=(kaldor-cli.exe --lang en --link process --process stand_in_emulator --no-journal --ini "$ini")
for memory in private mapped; do
  if ! start_stand_in "$memory" "stand-in-$memory"; then
    fail "process link ($memory RAM): the stand-in emulator laid the game in its RAM within a minute"
    stop_stand_in
    continue
  fi
  run "$work/app" "$out" "$err" "${pcli[@]}" funds get
  if lines "$out" | grep -qx '1234567'; then
    pass "process link ($memory RAM): funds get finds the game and prints 1234567"
  else
    fail "process link ($memory RAM): funds get finds the game and prints 1234567 (status $status)" "$out" "$err"
  fi
  run "$work/app" "$out" "$err" "${pcli[@]}" funds set 7654321
  run "$work/app" "$out" "$err" "${pcli[@]}" funds get
  if lines "$out" | grep -qx '7654321'; then
    pass "process link ($memory RAM): funds set 7654321 is read back"
  else
    fail "process link ($memory RAM): funds set 7654321 is read back (status $status)" "$out" "$err"
  fi
  stop_stand_in
  report="$standin_files-report.txt"
  # The copy is made frame by frame: it holds the write only if frames ran after it.
  if lines "$report" | grep -qE '^copy 7654321 frames [0-9]+$'; then
    pass "process link ($memory RAM): the stand-in saw the write and ran on: $(lines "$report")"
  else
    fail "process link ($memory RAM): the stand-in saw the write and ran on" "$report"
  fi
done

# kaldor ended by TerminateProcess (taskkill /f, as the task manager ends a
# program) while it holds the stand-in still in the middle of an operation:
# the stand-in runs on. kaldor-cli.exe then holds it again (no debugger is
# left on it) to write funds, which the stand-in copies, counting frames
# past the ones it had when it was held.
holder="$build/tests/windows/hold_emulator.exe"
if start_stand_in private stand-in-killed; then
  held="$work/held.txt"
  rm -f "$held"
  (cd "$work/data" && timeout 240 "$wine" "$holder" stand_in_emulator "$(winpath "$held")" >/dev/null 2>&1) &
  holder_job=$!
  if wait_for "$held" 60 && lines "$held" | grep -qE '^held [0-9]+ frames [0-9]+$'; then
    pass "kaldor in the middle of an operation holds the stand-in still: $(lines "$held")"
    holder_pid=$(lines "$held" | awk '{print $2}')
    held_frames=$(lines "$held" | awk '{print $4}')
    run "$work/data" "$out" "$err" taskkill /f /pid "$holder_pid"
    wait "$holder_job"
    run "$work/app" "$out" "$err" "${pcli[@]}" funds set 2468
    if [ "$status" -eq 0 ]; then
      pass "after kaldor was ended mid-operation, the stand-in is held again for a write"
    else
      fail "after kaldor was ended mid-operation, the stand-in is held again for a write (status $status)" "$out" "$err"
    fi
    stop_stand_in
    report="$standin_files-report.txt"
    frames=$(lines "$report" | sed -nE 's/^copy 2468 frames ([0-9]+)$/\1/p')
    if [ -n "$frames" ] && [ "$frames" -gt "$held_frames" ]; then
      pass "the stand-in ran on after kaldor was ended mid-operation: $(lines "$report"), held at $held_frames"
    else
      fail "the stand-in ran on after kaldor was ended mid-operation (held at $held_frames)" "$report"
    fi
  else
    touch "$held"
    fail "kaldor in the middle of an operation holds the stand-in still" "$held"
    kill "$holder_job" 2>/dev/null
    stop_stand_in
  fi
else
  fail "kaldor ended mid-operation: the stand-in emulator laid the game in its RAM within a minute"
  stop_stand_in
fi

# Settings and paths as a Windows user sees them, in either language:
# --help names %APPDATA%\kaldor; every path is shown with backslashes,
# however it was typed; an unpacked copy keeps kaldor.ini beside it, an
# installed one (Uninstall.exe beside it) in %APPDATA%\kaldor, and says that
# a kaldor.ini beside it is not used.
# expect_line WHAT FILE LINE: FILE holds LINE, whole.
expect_line() {
  if lines "$2" | grep -qxF -- "$3"; then pass "$1"; else fail "$1 (status $status; expected: $3)" "$out" "$err"; fi
}
appdata=$(cd "$work" && "$wine" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
mkdir -p "$work/installed"
cp "$build/src/cli/kaldor-cli.exe" "$work/installed/"
touch "$work/installed/Uninstall.exe"
printf '[Port]\r\nPort=0\r\n' >"$work/installed/kaldor.ini"
printf 'x' >"$work/data/exists.bin"
typed="Z:$work/data/exists.bin"  # with '/'
shown=$(winpath "$work/data/exists.bin")
users="$appdata\\kaldor\\kaldor.ini"
beside=$(winpath "$work/installed/kaldor.ini")
while IFS='|' read -r what language stream expected program args; do
  # shellcheck disable=SC2086 # the arguments are words
  run "$work/data" "$out" "$err" "$program" --lang "$language" $args
  expect_line "$what ($language)" "$([ "$stream" = out ] && echo "$out" || echo "$err")" "$expected"
done <<EOF_CASES
--help names %APPDATA%\\kaldor|ja|out|  --ini FILE                  kaldor.ini（プログラムの横、インストールしたものでは %APPDATA%\\kaldor）の代わりに使う設定ファイル|$work/app/kaldor-cli.exe|--help
--help names %APPDATA%\\kaldor|en|out|  --ini FILE                  settings file instead of kaldor.ini (beside the program; in %APPDATA%\\kaldor when installed)|$work/app/kaldor-cli.exe|--help
a path typed with / is shown with \\|ja|err|「$shown」はすでにあります。置き換えるには --force を付けてください。何も書き込んでいません。|$work/app/kaldor-cli.exe|sim init $typed
a path typed with / is shown with \\|en|err|"$shown" already exists. Add --force to replace it. Nothing was written.|$work/app/kaldor-cli.exe|sim init $typed
an unpacked copy keeps kaldor.ini beside it|en|out|file: $(winpath "$work/app/kaldor.ini")|$work/app/kaldor-cli.exe|settings show
an installed copy keeps kaldor.ini in %APPDATA%\\kaldor|en|out|file: $users|$work/installed/kaldor-cli.exe|settings show
an installed copy says the kaldor.ini beside it is not used|ja|err|プログラムの横の「$beside」は使われていません。設定は「$users」に保存されます。要らなければ消してください。|$work/installed/kaldor-cli.exe|settings show
an installed copy says the kaldor.ini beside it is not used|en|err|"$beside" beside the program is not used: the settings are kept in "$users". Delete it if you no longer need it.|$work/installed/kaldor-cli.exe|settings show
EOF_CASES

# The core tests, one program per area.
while IFS= read -r program; do
  name=$(basename "$program" .exe)
  run "$(dirname "$program")" "$out" "$err" "$program"
  if lines "$out" | grep -q '^\[  PASSED  \]' && ! lines "$out" | grep -q '^\[  FAILED  \]'; then
    pass "$name: $(lines "$out" | grep '^\[  PASSED  \]')"
  else
    fail "$name (status $status)" "$out" "$err"
  fi
done < <(find "$build/tests/core" -name '*_test.exe' | sort)

# The window program has no console: its help goes where its output is
# redirected (a box otherwise, which the window tests cover).
if [ -f "$build/deploy/kaldor.exe" ]; then
  run "$build/deploy" "$out" "$err" kaldor.exe --help
  if [ "$status" -eq 0 ] && lines "$out" | grep -q -- '--link <port|sim|gdb|retroarch|process>'; then
    pass "kaldor.exe --help prints its usage to redirected output"
  else
    fail "kaldor.exe --help prints its usage to redirected output (status $status)" "$out" "$err"
  fi
fi

# The window tests. Wine passes no QT_* variable to a program: WINEQT_* ones
# reach it without the WINE. Qt's DLLs and the toolchain's runtime DLLs are
# taken from where the build found them. Qt Test writes its report to a
# file here: under Wine its standard output does not reach a pipe.
# A Japanese Windows has MS PGothic, which the window takes, and the UI
# fonts MS UI Gothic, Meiryo UI and Yu Gothic UI, none of which may be
# shipped: in the page layout test's prefix each name stands for IPAGothic
# (Debian's fonts-ipafont-gothic, which Wine finds through fontconfig), the
# widest font here for the window's texts, its kana and punctuation all full
# width and its Latin half width. Its players' runs draw on Qt's windows
# platform, which needs an X server.
# Qt's prefix is where the build found Qt's CMake files (CMAKE_PREFIX_PATH
# holds the horse cards' libraries too).
qt_dir=$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
qt=""
case $qt_dir in */lib/cmake/Qt6) qt=${qt_dir%/lib/cmake/Qt6} ;; esac
japanese="$build/wine-prefix-japanese-fonts"
if [ -f "$build/tests/app/page_layout_test.exe" ] && [ -n "$qt" ]; then
  if [ ! -f "$japanese/system.reg" ]; then
    WINEPREFIX=$japanese timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || true
  fi
  for font in "MS PGothic" "MS UI Gothic" "Meiryo UI" "Yu Gothic UI"; do
    WINEPREFIX=$japanese timeout 60 "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
      /v "$font" /t REG_SZ /d IPAGothic /f >/dev/null 2>&1
  done
  # A program started while the prefix's server still runs without a display
  # gets none: the server ends first.
  WINEPREFIX=$japanese wine_wait 60
fi
if [ -d "$build/tests/app" ] && [ -n "$qt" ]; then
  gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
  while IFS= read -r program; do
    name=$(basename "$program" .exe)
    prefix=$WINEPREFIX limit=120 locales=("")
    # Wine takes the Windows locale from the one it starts in, for every
    # program it starts from there.
    [ "$name" = page_layout_test ] && prefix=$japanese limit=900 locales=(C.UTF-8 ja_JP.UTF-8)
    for locale in "${locales[@]}"; do
      what=$name report="$work/$name.txt" launcher=()
      if [ -n "$locale" ]; then
        what="$name ($locale)" report="$work/$name-$locale.txt"
        launcher=(env "LANG=$locale" "LC_ALL=$locale" xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp")
      fi
      WINEPREFIX=$prefix WINEPATH="$(winpath "$qt/bin");$(winpath "$gcc_dlls");$(winpath /usr/x86_64-w64-mingw32/lib)" \
      WINEQT_QPA_PLATFORM=offscreen WINEQT_PLUGIN_PATH="$(winpath "$qt/plugins")" \
      WINEQT_QPA_FONTDIR="$(winpath /usr/share/fonts/opentype/ipafont-gothic)" \
        run "$(dirname "$program")" "$out" "$err" "$program" -o "$(winpath "$report"),txt"
      if [ -f "$report" ] && lines "$report" | grep -qE '^Totals: [0-9]+ passed, 0 failed' && [ "$status" -eq 0 ]; then
        pass "$what: $(lines "$report" | grep '^Totals:')"
      else
        touch "$report"
        fail "$what (status $status)" "$report" "$err"
      fi
    done
  done < <(find "$build/tests/app" -maxdepth 1 -name '*_test.exe' | sort)
fi

# Horse cards between the two builds: the Windows build reads the cards the
# Linux build (build/ci, beside this one) wrote, and the Linux build those
# the Windows build wrote, each to the same 101 bytes.
linux_cards="$(dirname "$build")/ci/tests/app/card_exchange_test"
if [ -x "$linux_cards" ] && [ -f "$build/tests/app/card_exchange_test.exe" ] && [ -n "$qt" ]; then
  mkdir -p "$work/cards-linux" "$work/cards-windows" "$work/cards-scratch"
  QT_QPA_PLATFORM=offscreen KALDOR_CARD_OUT="$work/cards-linux" "$linux_cards" -o "$work/cards-linux.txt,txt" \
    >/dev/null 2>&1
  launcher=() limit=120
  KALDOR_CARD_OUT="$(winpath "$work/cards-windows")" KALDOR_CARD_IN="$(winpath "$work/cards-linux")" \
  WINEPATH="$(winpath "$qt/bin");$(winpath "$gcc_dlls");$(winpath /usr/x86_64-w64-mingw32/lib)" \
  WINEQT_QPA_PLATFORM=offscreen WINEQT_PLUGIN_PATH="$(winpath "$qt/plugins")" \
  WINEQT_QPA_FONTDIR="$(winpath /usr/share/fonts/opentype/ipafont-gothic)" \
    run "$build/tests/app" "$out" "$err" "$build/tests/app/card_exchange_test.exe" \
      -o "$(winpath "$work/cards-windows.txt"),txt"
  windows_status=$status
  QT_QPA_PLATFORM=offscreen KALDOR_CARD_OUT="$work/cards-scratch" KALDOR_CARD_IN="$work/cards-windows" \
    "$linux_cards" -o "$work/cards-back.txt,txt" >/dev/null 2>&1
  linux_status=$?
  written=$(find "$work/cards-linux" "$work/cards-windows" -name 'card-*.png' | wc -l)
  if [ "$windows_status" -eq 0 ] && [ "$linux_status" -eq 0 ] && [ "$written" -eq 6 ]; then
    pass "horse cards: the Windows build reads the Linux build's, and the Linux build the Windows build's"
  else
    touch "$work/cards-windows.txt" "$work/cards-back.txt"
    fail "horse cards between the builds (Windows $windows_status, Linux $linux_status, $written cards)" \
      "$work/cards-windows.txt" "$work/cards-back.txt"
  fi
fi

WINEPREFIX=$japanese wine_wait
wine_wait
report
