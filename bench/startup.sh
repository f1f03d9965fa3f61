#!/usr/bin/env bash
# The editor's start-up against a floor: a plain Qt window of the same size
# with one page of Japanese text. Both are started RUNS times in turn on the
# offscreen platform (each closes once painted); prints the median wall time
# of each and their ratio.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]    (default build/ci, 21 runs)
#
# A Windows build (build/win, scripts/windows-build) is measured under Wine
# on Xvfb with the windows platform plugin, both programs started from a
# copy of the unpacked folder.
set -euo pipefail
build=$(cd "${1:-build/ci}" && pwd)
runs=${2:-21}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [ -f "$build/src/app/kaldor.exe" ]; then
  if [ -z "${KALDOR_INSIDE_XVFB:-}" ]; then
    KALDOR_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
  fi
  wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
  export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
  unset QT_QPA_PLATFORM
  cp -r "$build/deploy" "$scratch/app"
  cp "$build/bench/kaldor_startup_floor.exe" "$scratch/app/"
  cd "$scratch/app"
  editor=("$wine" kaldor.exe)
  floor=("$wine" kaldor_startup_floor.exe)
  ini='Z:'"${scratch//\//\\}"'\kaldor.ini'
else
  editor=("$build/src/app/kaldor")
  floor=("$build/bench/kaldor_startup_floor")
  for program in "${editor[0]}" "${floor[0]}"; do
    [ -x "$program" ] || { echo "startup.sh: $program is not built" >&2; exit 2; }
  done
  export QT_QPA_PLATFORM=offscreen
  ini="$scratch/kaldor.ini"
fi

# Milliseconds one run of the command takes, start to end.
millis() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$scratch/editor"
: >"$scratch/floor"
millis "${editor[@]}" --demo --ini "$ini" --quit-when-shown >/dev/null  # warm-up
millis "${floor[@]}" >/dev/null
for _ in $(seq "$runs"); do
  millis "${editor[@]}" --demo --ini "$ini" --quit-when-shown >>"$scratch/editor"
  millis "${floor[@]}" >>"$scratch/floor"
done
a=$(median <"$scratch/editor")
b=$(median <"$scratch/floor")
echo "editor: ${a} ms   floor: ${b} ms   ratio: $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
