#!/usr/bin/env bash
# Checks the packages scripts/package made, without installing anything:
#   - the .deb: lintian finds no error and no warning; it names no home page
#     and no address of example.org; unpacked (dpkg-deb -x) into a scratch
#     folder, its desktop entry and AppStream metainfo validate and hold
#     every language of translations/languages.txt, its manual pages (one a
#     program and language) render without a groff warning within 80
#     columns, each with the English ones' sections, and its programs run
#     from there: kaldor-cli on the demo console, the window shown and
#     closed offscreen, and the settings file in the user's folder when the
#     programs' folder cannot be written;
#   - the Windows zip: exactly the programs, the DLLs, plugins and Qt's
#     texts in each language they load, the README, licence, notices and the
#     note on par_dll.dll, whose English and Japanese halves name the same
#     files, commands and options; under Wine both programs run from the
#     unpacked folder, which keeps the settings;
#   - the Windows installer, under Wine: its pages in Japanese show the
#     licence reflowed to the box and a Next button that holds
#     "インストール(&I)", and cancelling installs nothing; a silent install
#     for the user, both installed programs run, the settings go to
#     %APPDATA%\kaldor, and a silent uninstall removes what was installed and
#     leaves the settings; installed with /LANG=CODE, the shortcut has the
#     program's name in that language (as the desktop entry gives it); the
#     uninstaller of a Japanese installation speaks Japanese on an English
#     system without asking for a language.
# Judged by what the tools and programs print, never by a status alone.
#
# Usage: package_check.sh PACKAGES_DIR
set -uo pipefail

packages=$(cd "${1:?usage: package_check.sh PACKAGES_DIR}" && pwd)
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT

. "$(dirname "$0")/../support/checks.sh"
out="$scratch/out.txt"

# The languages of translations/languages.txt, in its order: the last one's
# manual pages are in man1, each other one's in <code>/man1.
languages=$(grep -E '^[a-z]' "$(dirname "$0")/../../translations/languages.txt" | cut -d'|' -f1 | tr -d ' ')
fallback=$(echo "$languages" | tail -n 1)
man_dir() { if [ "$1" = "$fallback" ]; then echo man1; else echo "$1/man1"; fi; }

# ---- the Debian package ------------------------------------------------------
deb=$(ls "$packages"/kaldor_*_amd64.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  fail "a .deb in $packages"
else
  lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' >"$out"
  check "lintian: no error, no warning" "" "$out"

  dpkg-deb -f "$deb" Recommends >"$out"
  check "recommends a Japanese font and Qt's Japanese texts" \
    "qt6-translations-l10n, fonts-ipafont-gothic | fonts-noto-cjk" "$out"

  root="$scratch/deb"
  dpkg-deb -x "$deb" "$root"
  desktop-file-validate --no-hints "$root/usr/share/applications/org.example.kaldor.desktop" >"$out" 2>&1
  check "desktop-file-validate on the desktop entry" "" "$out"
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.example.kaldor.metainfo.xml" >"$out" 2>&1
  check "appstreamcli validate on the metainfo" "✔ Validation was successful." "$out"
  # Each language's name of the program: the desktop entry's Name[code], and
  # Name for the last language.
  desktop_name() {
    local key=Name
    [ "$1" = "$fallback" ] || key="Name[$1]"
    awk -v key="$key=" 'index($0, key) == 1 { print substr($0, length(key) + 1); exit }' \
      "$root/usr/share/applications/org.example.kaldor.desktop"
  }
  desktop_name en >"$out"
  check "the desktop entry's English name of the program" "kaldor Live Editor" "$out"
  desktop_name ja >"$out"
  check "the desktop entry's Japanese name of the program" "PSカルドレア リアルタイムエディタ" "$out"
  for code in $languages; do
    [ "$code" = "$fallback" ] && continue
    missing=""
    for key in "Name[$code]=" "GenericName[$code]=" "Comment[$code]=" "Keywords[$code]="; do
      grep -q -F "$key" "$root/usr/share/applications/org.example.kaldor.desktop" || missing+=" $key"
    done
    for tag in name summary p li; do
      grep -q "<$tag xml:lang=\"$code\">" "$root/usr/share/metainfo/org.example.kaldor.metainfo.xml" || missing+=" <$tag>"
    done
    echo "${missing# }" >"$out"
    check "the desktop entry and the metainfo in $code" "" "$out"
  done
  # kaldor has no web page: the package names none, and no address of
  # example.org stands in for one.
  dpkg-deb -f "$deb" Homepage >"$out"
  check "no Homepage in the package's control" "" "$out"
  grep -l 'example\.org' "$root/usr/share/applications/org.example.kaldor.desktop" \
    "$root/usr/share/metainfo/org.example.kaldor.metainfo.xml" "$root/usr/share/doc/kaldor/copyright" >"$out"
  check "no example.org address in the desktop entry, the metainfo or the copyright" "" "$out"
  { dpkg-deb -f "$deb" Maintainer; zcat "$root/usr/share/doc/kaldor/changelog.gz"; } | grep 'example\.org' >"$out" || true
  check "no example.org address in the package's Maintainer or its changelog" "" "$out"
  # Every manual page as man shows the installed one, with every groff
  # warning on (for a page under ja/, man loads groff's Japanese line
  # breaking, ja.tmac): no warning, and no line wider than the 80 columns
  # it was set for.
  pages=""
  for code in $languages; do pages+=" $(man_dir "$code")/kaldor $(man_dir "$code")/kaldor-cli"; done
  for page in $pages; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$root/usr/share/man/$page.1.gz" \
      2>"$out" >"$scratch/page.txt"
    check "man page $page: no groff warning" "" "$out"
    LC_ALL=C.UTF-8 wc -L <"$scratch/page.txt" >"$out"
    if [ -s "$scratch/page.txt" ] && [ "$(cat "$out")" -le 80 ]; then pass "man page $page: within 80 columns"; else
      fail "man page $page: within 80 columns (the widest line has this many)" "$out"; fi
  done
  # Every language's pages have the English ones' sections, SYNOPSIS and
  # OPTIONS among them.
  for code in $languages; do
    [ "$code" = "$fallback" ] && continue
    for program in kaldor kaldor-cli; do
      diff <(zcat "$root/usr/share/man/man1/$program.1.gz" | grep '^\.SH') \
        <(zcat "$root/usr/share/man/$code/man1/$program.1.gz" | grep '^\.SH') >"$out"
      check "man $program in $code has the English one's sections" "" "$out"
    done
  done
  LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$root/usr/share/man/ja/man1/kaldor-cli.1.gz" 2>&1 |
    sed -n '/^SYNOPSIS$/,/^$/p' >"$out"
  check "the Japanese man kaldor-cli's synopsis" "$(printf 'SYNOPSIS\n       kaldor-cli [オプション] コマンド')" "$out"
  # Each in its language: the English with no Japanese character but the
  # program's name, the Japanese with the options' Japanese help.
  zcat "$root/usr/share/man/man1/kaldor-cli.1.gz" | LC_ALL=C.UTF-8 grep -cP '[\x{3040}-\x{30ff}\x{4e00}-\x{9fff}]' >"$out"
  check "man kaldor-cli is English" "0" "$out"
  zcat "$root/usr/share/man/ja/man1/kaldor.1.gz" | grep -c 'この使い方を表示して終わります' >"$out"
  check "the Japanese man kaldor has the Japanese help" "1" "$out"
  # Options for tests only are in no manual page.
  zcat "$root/usr/share/man/man1/kaldor.1.gz" | grep -c -e 'quit-when-shown' -e 'screenshot-dir' >"$out"
  check "test-only options not in man kaldor" "0" "$out"
  for size in 16 24 32 48 64 128 256; do
    file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.example.kaldor.png" >"$out"
    if grep -q "PNG image data, $size x $size" "$out"; then pass "icon ${size}x${size}"; else fail "icon ${size}x${size}" "$out"; fi
  done

  "$root/usr/bin/kaldor-cli" --demo funds get >"$out" 2>&1
  check "unpacked kaldor-cli --demo funds get" "1234567" "$out"
  "$root/usr/bin/kaldor-cli" --version >"$out" 2>&1
  if grep -q '^kaldor-cli 1\.0\.0' "$out"; then pass "unpacked kaldor-cli --version"; else fail "kaldor-cli --version" "$out"; fi
  QT_QPA_PLATFORM=offscreen "$root/usr/bin/kaldor" --demo --quit-when-shown >"$out" 2>&1
  status=$?
  if [ "$status" -eq 0 ]; then pass "unpacked kaldor --demo --quit-when-shown"; else fail "kaldor ended with $status" "$out"; fi

  # As installed in /usr/bin: the settings are in the user's folder, also
  # for a user who may write to the program's folder (as root may).
  HOME="$scratch/home" XDG_CONFIG_HOME="" "$root/usr/bin/kaldor-cli" settings show 2>&1 | grep '^file: ' >"$out"
  check "the settings file of the installed program" "file: $scratch/home/.config/kaldor/kaldor.ini" "$out"
fi

# ---- the Windows zip and installer -------------------------------------------------
zip=$(ls "$packages"/kaldor-*-windows-x64.zip 2>/dev/null | head -n 1)
setup=$(ls "$packages"/kaldor-*-setup.exe 2>/dev/null | head -n 1)
# wine_run DIR PROGRAM ARGS...: a Windows program in DIR, its output without
# carriage returns in $out; the window needs a display (Xvfb).
wine_run() {
  local dir=$1
  shift
  (cd "$dir" && timeout 300 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$wine" "$@" </dev/null \
    2>"$scratch/err.txt" | tr -d '\r' >"$out")
}
if [ -z "$zip" ] || [ -z "$setup" ]; then
  echo "skip the Windows zip and installer (none was built)"
elif [ -z "$wine" ]; then
  echo "skip the Windows zip and installer (no Wine)"
else
  export WINEPREFIX="${WINEPREFIX:-$packages/wine-prefix}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
  unset QT_QPA_PLATFORM
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "package-check: preparing the Wine prefix (once)"
    timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || true
  fi

  mkdir -p "$scratch/zip"
  (cd "$scratch/zip" && cmake -E tar xf "$zip")
  top="$scratch/zip/kaldor-1.0.0-windows-x64"
  (cd "$top" && find . -type f ! -path './licenses/*' | sort) >"$out"
  # Qt's own texts in each language but English, the one Qt is written in.
  qt_texts=""
  for code in $languages; do [ "$code" = en ] || qt_texts+=" ./translations/qtbase_$code.qm"; done
  # shellcheck disable=SC2086
  check "the zip's files" "$(printf '%s\n' ./LICENSE ./Qt6Core.dll ./Qt6Gui.dll ./Qt6Widgets.dll ./README.md \
    ./THIRD-PARTY-NOTICES.txt ./kaldor-cli.exe ./kaldor.exe ./libgcc_s_seh-1.dll ./libstdc++-6.dll \
    ./libwinpthread-1.dll ./par_dll.txt ./platforms/qwindows.dll ./styles/qwindowsvistastyle.dll $qt_texts | sort)" \
    "$out"
  (cd "$top/licenses" && find . -maxdepth 2 -type d | sort) >"$out"
  if grep -qx './qt' "$out" && grep -qx './qt-3rdparty/freetype' "$out" && grep -qx './qt-3rdparty/harfbuzz-ng' "$out" &&
     grep -qx './mingw-w64' "$out" && grep -qx './gcc-runtime' "$out"; then
    pass "the zip's licence texts: Qt, its bundled parts, the MinGW-w64 and GCC runtimes"
  else
    fail "the zip's licence texts" "$out"
  fi
  # par_dll.txt says the same in English and in Japanese: each half names
  # the same files, commands, options and bitness.
  for half in 1 2; do
    awk -v half=$half 'BEGIN { RS = "\n----\n" } NR == half' "$top/par_dll.txt" |
      grep -o -E '[A-Za-z_-]+\.(exe|dll|md)|kaldor-cli --demo funds get|--[a-z-]+|HOST:PORT|INP|OUTP|64|32' |
      sort -u >"$scratch/par_dll_$half.txt"
  done
  diff "$scratch/par_dll_1.txt" "$scratch/par_dll_2.txt" >"$out"
  if [ -s "$scratch/par_dll_1.txt" ] && [ ! -s "$out" ]; then
    pass "par_dll.txt's halves name the same files, commands and options"
  else
    fail "par_dll.txt's halves name the same files, commands and options" "$out"
  fi
  x86_64-w64-mingw32-objdump -p "$top/kaldor.exe" | sed -n 's/^Subsystem[[:space:]]*//p' >"$out"
  check "kaldor.exe is a window program" "00000002	(Windows GUI)" "$out"

  wine_run "$top" kaldor-cli.exe --demo funds get
  check "the zipped kaldor-cli.exe --demo funds get" "1234567" "$out"
  wine_run "$top" kaldor-cli.exe settings show
  grep '^file: ' "$out" >"$scratch/file.txt"
  check "the unpacked copy keeps its settings beside the program" "file: $(winpath "$top")\\kaldor.ini" "$scratch/file.txt"
  # The demo's journal lives for its run only: a RAM image's is kept.
  wine_run "$top" kaldor-cli.exe sim init "$(winpath "$scratch/zip-ram.bin")" --demo --force
  wine_run "$top" kaldor-cli.exe --ram "$(winpath "$scratch/zip-ram.bin")" --journal funds set 1000
  if [ -f "$top/kaldor-journal.jsonl" ]; then pass "the unpacked copy keeps its journal beside the program"; else
    fail "the unpacked copy keeps its journal beside the program" "$scratch/err.txt"; fi
  wine_run "$top" kaldor.exe --demo --quit-when-shown
  status=$?
  if [ "$status" -eq 0 ]; then pass "the zipped kaldor.exe --demo --quit-when-shown"; else
    fail "the zipped kaldor.exe ended with $status" "$scratch/err.txt"; fi

  # The installer, silent, for this user; then the uninstaller, silent. The
  # uninstaller copies itself away and runs on: wait for Wine's processes.
  unix_folder() {
    local folder
    folder=$("$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
    "$wine" winepath -u "$folder" 2>/dev/null | tr -d '\r\n'
  }
  local_data=$(unix_folder LOCALAPPDATA)
  roaming=$(unix_folder APPDATA)
  installed="$local_data/Programs/kaldor"
  shortcut="$roaming/Microsoft/Windows/Start Menu/Programs/PSカルドレア リアルタイムエディタ.lnk"
  rm -rf "$installed" "$roaming/kaldor"

  # The installer's pages in Japanese, walked up to the folder page by
  # installer_probe (built here with the cross compiler) and cancelled there.
  # The installer's Japanese font, MS PGothic, is not in Wine: for this run
  # IPA Gothic stands in for it, a fixed-width font whose Japanese is as wide
  # as Japanese gets at that size, and in which NSIS's own Next button cuts
  # "インストール(&I)" off.
  probe="$scratch/installer_probe.exe"
  x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -municode -static -o "$probe" "$(dirname "$0")/installer_probe.cpp" \
    -luser32 -lgdi32 >"$out" 2>&1 || fail "installer_probe.cpp builds" "$out"
  # (The prefix is shared with other checks: the stand-in goes when the run
  # is over, or when this script ends before.)
  fonts='HKCU\Software\Wine\Fonts\Replacements'
  font_replaced=1
  restore_font() {
    LC_ALL=C.UTF-8 "$wine" reg delete "$fonts" /v 'ＭＳ Ｐゴシック' /f >/dev/null 2>&1
    font_replaced=""
  }
  trap '[ -z "$font_replaced" ] || { restore_font; wine_wait 30; }; chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
  LC_ALL=C.UTF-8 "$wine" reg add "$fonts" /v 'ＭＳ Ｐゴシック' /d IPAGothic /f >/dev/null 2>&1
  # Its Wine ends before the installer starts: a program started while the
  # prefix's server still runs without a display gets none ("no driver").
  wine_wait 60
  (cd "$scratch" && timeout 300 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    sh -c '"$0" "$1" /LANG=ja & "$0" "$2" pages "$3"; wait' "$wine" "$setup" "$probe" "$(winpath "$scratch/licence.txt")" \
    </dev/null 2>"$scratch/err.txt" | tr -d '\r' >"$scratch/pages.txt")
  wine_wait 120
  restore_font
  # The licence page shows LICENSE's paragraphs, each joined into one line
  # that the box wraps to its width.
  awk 'BEGIN { RS = ""; ORS = "\n\n" } { gsub(/[ \t]*\n[ \t]*/, " "); print }' "$top/LICENSE" >"$scratch/reflowed.txt"
  check "the installer's licence page: LICENSE's paragraphs, unwrapped" "$(cat "$scratch/reflowed.txt")" \
    "$scratch/licence.txt"
  if grep -qx 'folder page: インストール(&I) fits its button' "$scratch/pages.txt"; then
    pass "the Japanese installer's folder page: its Next button holds インストール(&I)"
  else
    fail "the Japanese installer's folder page: its Next button holds インストール(&I)" "$scratch/pages.txt" \
      "$scratch/err.txt"
  fi
  if grep -qx 'cancelled' "$scratch/pages.txt" && [ ! -e "$installed" ]; then
    pass "cancelled on its folder page, the installer installed nothing"
  else
    fail "cancelled on its folder page, the installer installed nothing" "$scratch/pages.txt" "$scratch/err.txt"
  fi

  (cd "$scratch" && timeout 300 "$wine" "$setup" /S /LANG=ja </dev/null >/dev/null 2>&1)
  wine_wait 120
  if [ -f "$installed/kaldor.exe" ] && [ -f "$installed/Uninstall.exe" ] && [ -f "$installed/platforms/qwindows.dll" ] &&
     [ -f "$shortcut" ]; then
    pass "the installer put kaldor in %LOCALAPPDATA%\\Programs\\kaldor, with its Start-menu shortcut"
  else
    ls -R "$local_data/Programs" >"$out" 2>&1
    fail "the installer put kaldor in %LOCALAPPDATA%\\Programs\\kaldor, with its Start-menu shortcut" "$out"
  fi
  wine_run "$installed" kaldor-cli.exe --demo funds get
  check "the installed kaldor-cli.exe --demo funds get" "1234567" "$out"
  wine_run "$installed" kaldor.exe --demo --quit-when-shown
  status=$?
  if [ "$status" -eq 0 ]; then pass "the installed kaldor.exe --demo --quit-when-shown"; else
    fail "the installed kaldor.exe ended with $status" "$scratch/err.txt"; fi
  wine_run "$installed" kaldor-cli.exe settings set --retry 1000
  wine_run "$installed" kaldor-cli.exe sim init "$(winpath "$scratch/installed-ram.bin")" --demo --force
  wine_run "$installed" kaldor-cli.exe --ram "$(winpath "$scratch/installed-ram.bin")" --journal funds set 1000
  wine_run "$installed" kaldor-cli.exe settings show
  grep '^file: ' "$out" >"$scratch/file.txt"
  if [ -f "$roaming/kaldor/kaldor.ini" ] && [ -f "$roaming/kaldor/kaldor-journal.jsonl" ] &&
     [ ! -e "$installed/kaldor-journal.jsonl" ] && grep -q 'kaldor\\kaldor.ini$' "$scratch/file.txt" &&
     grep -qi 'AppData\\Roaming' "$scratch/file.txt"; then
    pass "the installed copy keeps its settings and journal in %APPDATA%\\kaldor"
  else
    fail "the installed copy keeps its settings and journal in %APPDATA%\\kaldor" "$scratch/file.txt" "$scratch/err.txt"
  fi

  (cd "$scratch" && timeout 300 "$wine" "$installed/Uninstall.exe" /S </dev/null >/dev/null 2>&1)
  wine_wait 120
  if [ ! -e "$installed" ] && [ ! -e "$shortcut" ] && [ -f "$roaming/kaldor/kaldor.ini" ] &&
     [ -f "$roaming/kaldor/kaldor-journal.jsonl" ]; then
    pass "the uninstaller removed what it installed and left the settings and journal"
  else
    find "$installed" "$roaming/kaldor" >"$out" 2>&1
    fail "the uninstaller removed what it installed and left the settings and journal" "$out"
  fi

  # In each other language of the list: the program's name in that language
  # on the shortcut (the desktop entry's), which the uninstaller removes too.
  for code in $languages; do
    [ "$code" = ja ] && continue
    if [ -z "$deb" ]; then
      echo "skip the installer in $code (no .deb, whose desktop entry names the program)"
      continue
    fi
    named="$roaming/Microsoft/Windows/Start Menu/Programs/$(desktop_name "$code").lnk"
    (cd "$scratch" && timeout 300 "$wine" "$setup" /S "/LANG=$code" </dev/null >/dev/null 2>&1)
    wine_wait 120
    if [ -f "$installed/kaldor.exe" ] && [ -f "$named" ] && [ ! -e "$shortcut" ]; then
      pass "installed in $code, the Start-menu shortcut has the name in $code"
    else
      ls "$roaming/Microsoft/Windows/Start Menu/Programs" >"$out" 2>&1
      fail "installed in $code, the Start-menu shortcut has the name in $code ($(basename "$named"))" "$out"
    fi
    (cd "$scratch" && timeout 300 "$wine" "$installed/Uninstall.exe" /S </dev/null >/dev/null 2>&1)
    wine_wait 120
    if [ ! -e "$installed" ] && [ ! -e "$named" ]; then
      pass "the uninstaller removed the shortcut in $code"
    else
      fail "the uninstaller removed the shortcut in $code" "$out"
    fi
  done

  # The uninstaller of a Japanese installation, run by hand on a system in
  # English (Wine under LC_ALL=C.UTF-8): its first window is its own, in
  # Japanese, with no language to choose; it uninstalls and closes.
  (cd "$scratch" && timeout 300 "$wine" "$setup" /S /LANG=ja </dev/null >/dev/null 2>&1)
  wine_wait 120
  (cd "$scratch" && LC_ALL=C.UTF-8 timeout 300 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    sh -c '"$0" "$1" & "$0" "$2" uninstall; wait' "$wine" "$installed/Uninstall.exe" "$probe" \
    </dev/null 2>"$scratch/err.txt" | tr -d '\r' >"$out")
  wine_wait 120
  check "the uninstaller of a Japanese installation speaks Japanese without asking" \
    "$(printf 'window: PSカルドレア リアルタイムエディタ アンインストール\nuninstalled')" "$out"
  if [ ! -e "$installed" ] && [ ! -e "$shortcut" ]; then
    pass "the uninstaller, run by hand, removed what was installed"
  else
    find "$installed" >"$out" 2>&1
    fail "the uninstaller, run by hand, removed what was installed" "$out"
  fi
fi

report package-check
