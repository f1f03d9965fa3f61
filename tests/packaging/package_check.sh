#!/usr/bin/env bash
# Checks the packages scripts/package made, without installing anything:
#   - the .deb: lintian finds no error and no warning; unpacked (dpkg-deb -x)
#     into a scratch folder, its desktop entry, AppStream metainfo and manual
#     pages validate, and its programs run from there: kaldor-cli on the demo
#     console, the window shown and closed offscreen, and the settings file in
#     the user's folder when the programs' folder cannot be written;
#   - the Windows zip: exactly the programs, the DLLs, plugins and translation
#     they load, the README, licence, notices and the note on par_dll.dll;
#     under Wine both programs run from the unpacked folder, which keeps the
#     settings;
#   - the Windows installer, under Wine: a silent install for the user,
#     both installed programs run, the settings go to %APPDATA%\kaldor, and
#     a silent uninstall removes what was installed and leaves the settings.
# Judged by what the tools and programs print, never by a status alone.
#
# Usage: package_check.sh PACKAGES_DIR
set -uo pipefail

packages=$(cd "${1:?usage: package_check.sh PACKAGES_DIR}" && pwd)
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT

. "$(dirname "$0")/../support/checks.sh"
out="$scratch/out.txt"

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
  # The Japanese pages with groff's Japanese line breaking, as man loads it
  # in a Japanese locale; a line of Japanese that cannot be stretched to both
  # margins is no fault (lintian passes over it in CJK pages too).
  for page in man1/kaldor man1/kaldor-cli ja/man1/kaldor ja/man1/kaldor-cli; do
    { case $page in ja/*) echo '.mso ja.tmac' ;; esac; zcat "$root/usr/share/man/$page.1.gz"; } |
      LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l - 2>&1 >/dev/null |
      { case $page in ja/*) grep -v 'warning .*: cannot adjust line$' ;; *) cat ;; esac; } >"$out"
    check "man page $page: no warning" "" "$out"
  done
  # Each in its language: the English with no Japanese character but the
  # program's name, the Japanese with the options' Japanese help.
  zcat "$root/usr/share/man/man1/kaldor-cli.1.gz" | LC_ALL=C.UTF-8 grep -cP '[\x{3040}-\x{30ff}\x{4e00}-\x{9fff}]' >"$out"
  check "man kaldor-cli is English" "0" "$out"
  zcat "$root/usr/share/man/ja/man1/kaldor.1.gz" | grep -c 'このヘルプを表示します' >"$out"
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

  # As installed in /usr/bin: a folder the user cannot write. (Root writes
  # any folder, so there the file stays beside the program.)
  chmod a-w "$root/usr/bin"
  HOME="$scratch/home" XDG_CONFIG_HOME="" "$root/usr/bin/kaldor-cli" settings show 2>&1 | grep '^file: ' >"$out"
  if [ "$(id -u)" -eq 0 ]; then expected="file: $root/usr/bin/kaldor.ini"; else
    expected="file: $scratch/home/.config/kaldor/kaldor.ini"; fi
  check "the settings file of the installed program" "$expected" "$out"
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
  check "the zip's files" "$(printf '%s\n' ./LICENSE ./Qt6Core.dll ./Qt6Gui.dll ./Qt6Widgets.dll ./README.md \
    ./THIRD-PARTY-NOTICES.txt ./kaldor-cli.exe ./kaldor.exe ./libgcc_s_seh-1.dll ./libstdc++-6.dll \
    ./libwinpthread-1.dll ./par_dll.txt ./platforms/qwindows.dll ./styles/qwindowsvistastyle.dll \
    ./translations/qtbase_ja.qm)" "$out"
  (cd "$top/licenses" && find . -maxdepth 2 -type d | sort) >"$out"
  if grep -qx './qt' "$out" && grep -qx './qt-3rdparty/freetype' "$out" && grep -qx './qt-3rdparty/harfbuzz-ng' "$out" &&
     grep -qx './mingw-w64' "$out" && grep -qx './gcc-runtime' "$out"; then
    pass "the zip's licence texts: Qt, its bundled parts, the MinGW-w64 and GCC runtimes"
  else
    fail "the zip's licence texts" "$out"
  fi
  x86_64-w64-mingw32-objdump -p "$top/kaldor.exe" | sed -n 's/^Subsystem[[:space:]]*//p' >"$out"
  check "kaldor.exe is a window program" "00000002	(Windows GUI)" "$out"

  wine_run "$top" kaldor-cli.exe --demo funds get
  check "the zipped kaldor-cli.exe --demo funds get" "1234567" "$out"
  wine_run "$top" kaldor-cli.exe settings show
  grep '^file: ' "$out" >"$scratch/file.txt"
  check "the unpacked copy keeps its settings beside the program" "file: $(winpath "$top")\\kaldor.ini" "$scratch/file.txt"
  wine_run "$top" kaldor-cli.exe --demo --journal funds set 1000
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
  wine_run "$installed" kaldor-cli.exe --demo --journal funds set 1000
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

  # In English: the program's English name on the shortcut, which the
  # uninstaller removes too.
  english="$roaming/Microsoft/Windows/Start Menu/Programs/kaldor Live Editor.lnk"
  (cd "$scratch" && timeout 300 "$wine" "$setup" /S /LANG=en </dev/null >/dev/null 2>&1)
  wine_wait 120
  if [ -f "$installed/kaldor.exe" ] && [ -f "$english" ] && [ ! -e "$shortcut" ]; then
    pass "installed in English, the Start-menu shortcut has the English name"
  else
    ls "$roaming/Microsoft/Windows/Start Menu/Programs" >"$out" 2>&1
    fail "installed in English, the Start-menu shortcut has the English name" "$out"
  fi
  (cd "$scratch" && timeout 300 "$wine" "$installed/Uninstall.exe" /S </dev/null >/dev/null 2>&1)
  wine_wait 120
  if [ ! -e "$installed" ] && [ ! -e "$english" ]; then
    pass "the uninstaller removed the English shortcut"
  else
    fail "the uninstaller removed the English shortcut" "$out"
  fi
fi

report package-check
