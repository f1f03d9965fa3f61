#!/usr/bin/env bash
# Checks the packages scripts/package made, without installing anything:
#   - the .deb: lintian finds no error and no warning; unpacked (dpkg-deb -x)
#     into a scratch folder, its desktop entry, AppStream metainfo and manual
#     pages validate, and its programs run from there: kaldor-cli on the demo
#     console, the window shown and closed offscreen, and the settings file in
#     the user's folder when the programs' folder cannot be written;
#   - the zip: it holds kaldor-cli.exe, the README and the note on
#     par_dll.dll, and the zipped program runs the demo under Wine.
# Judged by what the tools and programs print, never by a status alone.
#
# Usage: package_check.sh PACKAGES_DIR
set -uo pipefail

packages=$(cd "${1:?usage: package_check.sh PACKAGES_DIR}" && pwd)
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok   $1"; }
fail() {
  failed=$((failed + 1))
  echo "FAIL $1"
  shift
  for file in "$@"; do sed 's/^/       | /' "$file"; done
}
# check NAME EXPECTED FILE: passes when FILE holds exactly EXPECTED.
check() {
  if [ "$(cat "$3")" == "$2" ]; then pass "$1"; else fail "$1 (expected: $2)" "$3"; fi
}
out="$scratch/out.txt"

# ---- the Debian package ------------------------------------------------------
deb=$(ls "$packages"/kaldor_*_amd64.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  fail "a .deb in $packages"
else
  lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' >"$out"
  check "lintian: no error, no warning" "" "$out"

  root="$scratch/deb"
  dpkg-deb -x "$deb" "$root"
  desktop-file-validate --no-hints "$root/usr/share/applications/org.example.kaldor.desktop" >"$out" 2>&1
  check "desktop-file-validate on the desktop entry" "" "$out"
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.example.kaldor.metainfo.xml" >"$out" 2>&1
  check "appstreamcli validate on the metainfo" "✔ Validation was successful." "$out"
  for page in kaldor kaldor-cli; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null |
      cat >"$out"
    check "man page of $page: no warning" "" "$out"
  done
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

# ---- the Windows zip -------------------------------------------------------------
zip=$(ls "$packages"/kaldor-cli-*-windows-x64.zip 2>/dev/null | head -n 1)
wine=$(command -v wine64 || true)
if [ -z "$wine" ] && [ -x /usr/lib/wine/wine64 ]; then wine=/usr/lib/wine/wine64; fi
if [ -z "$zip" ]; then
  echo "skip the Windows zip (none was built)"
else
  mkdir -p "$scratch/zip"
  (cd "$scratch/zip" && cmake -E tar xf "$zip")
  (cd "$scratch/zip" && find . -type f | sort) >"$out"
  check "the zip's files" "$(printf '%s\n' ./kaldor-cli-1.0.0-windows-x64/README.md \
    ./kaldor-cli-1.0.0-windows-x64/kaldor-cli.exe ./kaldor-cli-1.0.0-windows-x64/par_dll.txt)" "$out"
  if [ -n "$wine" ]; then
    export WINEPREFIX="${WINEPREFIX:-$packages/wine-prefix}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      echo "package-check: preparing the Wine prefix (once)"
      timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || true
    fi
    (cd "$scratch/zip/kaldor-cli-1.0.0-windows-x64" &&
      timeout 300 "$wine" kaldor-cli.exe --demo funds get </dev/null 2>"$scratch/err.txt" | tr -d '\r' >"$out")
    check "the zipped kaldor-cli.exe --demo funds get under Wine" "1234567" "$out"
  else
    echo "skip running the zipped program (no Wine)"
  fi
fi

echo "package-check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
