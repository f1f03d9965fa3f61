#!/usr/bin/env bash
# The editor's start-up against a floor: a plain Qt window of the same size
# with one page of Japanese text. Both are started RUNS times in turn on the
# offscreen platform (each closes once painted); prints the median wall time
# and, on Linux, the median peak memory (resident set, GNU time's %M) of each
# and their ratios.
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

# Milliseconds one run of the command takes, start to end; on Linux its
# peak resident memory in KiB is appended to the file named by $memory.
millis() {
  local start end
  start=$(date +%s%N)
  if [ -n "${memory:-}" ]; then
    /usr/bin/time -a -o "$memory" -f %M "$@" >/dev/null 2>&1
  else
    "$@" >/dev/null 2>&1
  fi
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

: >"$scratch/editor"
: >"$scratch/floor"
: >"$scratch/editor.kib"
: >"$scratch/floor.kib"
millis "${editor[@]}" --demo --ini "$ini" --quit-when-shown >/dev/null  # warm-up
millis "${floor[@]}" >/dev/null
measure_memory=false
[ ! -f "$build/src/app/kaldor.exe" ] && [ -x /usr/bin/time ] && measure_memory=true
for _ in $(seq "$runs"); do
  $measure_memory && memory=$scratch/editor.kib
  millis "${editor[@]}" --demo --ini "$ini" --quit-when-shown >>"$scratch/editor"
  $measure_memory && memory=$scratch/floor.kib
  millis "${floor[@]}" >>"$scratch/floor"
done
a=$(median <"$scratch/editor")
b=$(median <"$scratch/floor")
echo "editor: ${a} ms   floor: ${b} ms   ratio: $(ratio "$a" "$b")"
if $measure_memory; then
  a=$(median <"$scratch/editor.kib")
  b=$(median <"$scratch/floor.kib")
  echo "peak memory: editor: ${a} KiB   floor: ${b} KiB   ratio: $(ratio "$a" "$b")"
fi
