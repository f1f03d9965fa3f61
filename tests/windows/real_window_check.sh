#!/usr/bin/env bash
# The window as a Windows player meets it: kaldor.exe from the unpacked
# folder (what the zip holds, as `cmake --install` lays it out), under 64-bit
# Wine on a real X server (Xvfb), with Qt's windows platform plugin:
#   - every DLL it loads that is not Windows' own (Wine's built-in DLLs stand
#     for those) comes from that folder;
#   - the window opens at the original's client size, 489 x 429, with the
#     original's title;
#   - on a RAM image of the demo game, xdotool types 4321 into "資金" and
#     clicks "PSへ書込", and kaldor-cli.exe then reads 4321 from the image;
#   - the pages' pictures, drawn by the windows plugin with the prefix's
#     fonts, go to SCREENSHOT_DIR when one is given.
# The Wine prefix finds Debian's fonts-ipafont-gothic through fontconfig;
# the dialog fonts Qt asks Windows for ("MS Shell Dlg", "MS Shell Dlg 2",
# "MS UI Gothic") are mapped to IPA P Gothic, as a Japanese Windows maps them
# to its own Gothic, so that Latin text is not drawn in a serif fallback.
# Judged by what the programs and the X server say, never by a status alone.
#
# Usage: real_window_check.sh BUILD_DIR [SCREENSHOT_DIR]
set -uo pipefail

build=$(cd "${1:?usage: real_window_check.sh BUILD_DIR [SCREENSHOT_DIR]}" && pwd)
shots=${2:-}

if [ -z "${KALDOR_INSIDE_XVFB:-}" ]; then
  KALDOR_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi

. "$(dirname "$0")/../support/checks.sh"
export WINEPREFIX="$build/wine-prefix"
export WINEDLLOVERRIDES="mscoree=;mshtml="
export WINEDEBUG=-all
# The windows platform plugin, whatever the caller asked Qt for.
unset QT_QPA_PLATFORM WINEQT_QPA_PLATFORM WINEQT_QPA_FONTDIR WINEQT_PLUGIN_PATH WINEPATH

title="PSカルドレア リアルタイムエディタ"
work="$build/real-window-check"
rm -rf "$work"
mkdir -p "$work/data"
cp -r "$build/deploy" "$work/kaldor"
app="$work/kaldor"
out="$work/out.txt"
err="$work/err.txt"

# A server of this prefix started without a display gives no window driver
# to what starts here: it is waited for (and ended) first.
wine_wait
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || true
fi
for font in "MS Shell Dlg" "MS Shell Dlg 2" "MS UI Gothic"; do
  timeout 60 "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v "$font" /t REG_SZ /d IPAPGothic /f >/dev/null 2>&1
done

(cd "$app" && timeout 120 "$wine" kaldor-cli.exe sim init "$(winpath "$work/data/ram.bin")" --demo \
  </dev/null >"$out" 2>"$err")
ini=$(winpath "$work/data/kaldor.ini")

# The window on the image, every DLL load traced.
(cd "$app" && WINEDEBUG=+loaddll exec "$wine" kaldor.exe --link sim --ram "$(winpath "$work/data/ram.bin")" \
  --ini "$ini" </dev/null >"$work/window-out.txt" 2>"$work/window-err.txt") &
window_pid=$!

wid=$(timeout 120 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
if [ -z "$wid" ]; then
  fail "the window opens with the title $title" "$work/window-err.txt"
else
  pass "the window opens with the title $title"
  # Mapped before it has its size: poll for it, for up to 10 s.
  for _ in $(seq 1 40); do
    xdotool getwindowgeometry "$wid" | sed -n 's/^ *Geometry: //p' >"$out"
    [ "$(cat "$out")" = "489x429" ] && break
    sleep 0.25
  done
  if [ "$(cat "$out")" = "489x429" ]; then pass "its client area is 489 x 429"; else fail "its client area is 489 x 429" "$out"; fi

  # "資金" and "PSへ書込" on the first page, in client coordinates of the
  # layout: the pages start at 12, 32; the funds group at 6, 14 in the page.
  xdotool mousemove --window "$wid" 105 88 click 1
  xdotool key ctrl+a
  xdotool type --delay 50 4321
  xdotool mousemove --window "$wid" 349 86 click 1
  for _ in $(seq 1 30); do
    (cd "$app" && timeout 60 "$wine" kaldor-cli.exe --ram "$(winpath "$work/data/ram.bin")" --ini "$ini" \
      funds get </dev/null >"$out" 2>"$err")
    [ "$(lines "$out")" = "4321" ] && break
    sleep 1
  done
  if [ "$(lines "$out")" = "4321" ]; then
    pass "4321 typed into 資金 and PSへ書込 clicked: kaldor-cli.exe reads 4321 from the image"
  else
    fail "4321 typed into 資金 and PSへ書込 clicked: kaldor-cli.exe reads 4321 from the image" "$out" "$err"
  fi
  xdotool windowclose "$wid" 2>/dev/null || true
fi
# Closed, it ends on its own; what is still there after 10 s is ended.
for _ in $(seq 1 40); do
  kill -0 "$window_pid" 2>/dev/null || break
  sleep 0.25
done
kill "$window_pid" 2>/dev/null
wait "$window_pid" 2>/dev/null

# Loaded L"C:\\...\\x.dll" at 000000...: native (or builtin, Wine's own).
app_windows=$(winpath "$app")
tr -d '\r' <"$work/window-err.txt" | sed -n 's/.*Loaded L"\(.*\)" at [0-9A-Fa-f]*: native$/\1/p' |
  sed 's/\\\\/\\/g' | sort -u >"$work/native.txt"
grep -viF "$app_windows\\" "$work/native.txt" >"$out"
if [ -s "$work/native.txt" ] && [ ! -s "$out" ] && grep -qi 'platforms\\qwindows.dll$' "$work/native.txt" &&
   grep -qi 'styles\\qwindowsvistastyle.dll$' "$work/native.txt"; then
  pass "every DLL it loads is Windows' own or in the unpacked folder ($(wc -l <"$work/native.txt") of ours)"
else
  fail "every DLL it loads is Windows' own or in the unpacked folder" "$out" "$work/native.txt"
fi

# The pictures in Japanese, and in English in en/.
if [ -n "$shots" ]; then
  mkdir -p "$shots/en"
  for lang in ja en; do
    dir=$shots
    [ "$lang" = en ] && dir=$shots/en
    (cd "$app" && timeout 120 "$wine" kaldor.exe --demo --lang "$lang" --ini "$(winpath "$work/data/shots.ini")" \
      --screenshot-dir "$(winpath "$(cd "$dir" && pwd)")" </dev/null >"$out" 2>"$err")
    if ls "$dir"/page*.png >/dev/null 2>&1; then pass "the pages' pictures in $dir"; else fail "the pages' pictures in $dir" "$err"; fi
  done
fi

wine_wait
report
