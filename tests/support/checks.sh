# What the shell checks (tests/windows/*.sh, tests/packaging/package_check.sh)
# share; sourced, not run. Each check prints "ok   WHAT" or "FAIL WHAT" with
# the files that show why, and the caller ends with report.

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok   $1"; }
# fail WHAT [FILE...]: the files' lines are shown under it.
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
# The last line, the plain "N passed, M failed" that the scripts above read;
# the status says whether anything failed.
report() {
  echo "${1:+$1: }$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# 64-bit Wine: wine64 on the PATH or where Debian puts it; empty without it.
wine=$(command -v wine64 || true)
if [ -z "$wine" ] && [ -x /usr/lib/wine/wine64 ]; then wine=/usr/lib/wine/wine64; fi
# A Windows name for a file here, as the programs take it.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
# The lines a Windows program printed, without their carriage returns.
lines() { tr -d '\r' <"$1"; }
# Waits for the prefix's Wine processes to end (an uninstaller that copied
# itself away, the server), so that nothing of Wine outlives a check; what is
# still there after the wait is ended. A console host left behind by a killed
# program kept the server of a prefix without a display alive, and the next
# program started under Xvfb then got no window driver from it.
wine_wait() {
  local server
  server=$(dirname "$wine")/wineserver
  [ -x "$server" ] || server=$(command -v wineserver || true)
  [ -n "$server" ] || return 0
  if ! timeout "${1:-30}" "$server" -w >/dev/null 2>&1; then
    "$server" -k >/dev/null 2>&1 || true
    timeout 30 "$server" -w >/dev/null 2>&1 || true
  fi
}
