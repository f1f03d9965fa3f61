#!/usr/bin/env bash
# The editor's start-up against a floor: a plain Qt window of the same size
# with one page of Japanese text. Both are started RUNS times in turn on the
# offscreen platform (each closes once painted); prints the median wall time
# of each and their ratio.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]    (default build/ci, 21 runs)
set -euo pipefail
build=${1:-build/ci}
runs=${2:-21}
editor="$build/src/app/kaldor"
floor="$build/bench/kaldor_startup_floor"
for program in "$editor" "$floor"; do
  [ -x "$program" ] || { echo "startup.sh: $program is not built" >&2; exit 2; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen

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
millis "$editor" --demo --ini "$scratch/kaldor.ini" --quit-when-shown >/dev/null  # warm-up
for _ in $(seq "$runs"); do
  millis "$editor" --demo --ini "$scratch/kaldor.ini" --quit-when-shown >>"$scratch/editor"
  millis "$floor" >>"$scratch/floor"
done
a=$(median <"$scratch/editor")
b=$(median <"$scratch/floor")
echo "editor: ${a} ms   floor: ${b} ms   ratio: $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
