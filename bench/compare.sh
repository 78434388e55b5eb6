#!/usr/bin/env bash
# Sets the engine's frame figures beside the same cases run by LÖVE 11 (bench/love/) on the same
# headless Mesa renderer, with the ratio (engine fps / LÖVE fps: above 1 means the engine is faster).
#   bench/compare.sh <build folder>      (run from the repository root)
# The start-up case is timed from outside for both programs alike: launch, first frame, exit.
set -uo pipefail
build=${1:?build folder}
root=$(pwd)
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
frames=${OX_BENCH_FRAMES:-300}

engine_out=$(cd assets && OX_BENCH_FRAMES=$frames "$root/$build/bench/bench_engine")
echo "$engine_out"

love_line() { # case -> "fps ms"
  timeout 300 love "$root/bench/love" "$1" "$frames" 2>/dev/null | awk -v c="$1" '$1=="love" && $2==c {print $3, $5}'
}

# Milliseconds from launch to exit after the first frame.
elapsed_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

printf '\n%-10s %22s %22s %8s\n' case "engine fps (ms/frame)" "LÖVE fps (ms/frame)" ratio
for c in sprites animated particles texts; do
  e=$(echo "$engine_out" | awk -v c="$c" '$1=="engine" && $2==c {print $3, $5}')
  l=$(love_line "$c")
  read -r efps ems <<<"${e:-- -}"
  read -r lfps lms <<<"${l:-- -}"
  ratio=$(awk -v a="$efps" -v b="$lfps" 'BEGIN { if (a+0 > 0 && b+0 > 0) printf "%.2f", a / b; else print "-" }')
  printf '%-10s %22s %22s %8s\n' "$c" "$efps ($ems)" "$lfps ($lms)" "$ratio"
done

tmp=$(mktemp -d)
engine_ms=$(cd assets && XDG_DATA_HOME=$tmp ASAN_OPTIONS=detect_leaks=0 OX_EXIT_AFTER_FRAMES=1 \
            elapsed_ms "$root/$build/vellop")
love_ms=$(elapsed_ms love "$root/bench/love" startup)
rm -rf "$tmp"
ratio=$(awk -v a="$engine_ms" -v b="$love_ms" 'BEGIN { if (a > 0) printf "%.2f", b / a; else print "-" }')
printf '%-10s %19s ms %19s ms %8s   (start-up to first frame and exit; ratio LÖVE/engine)\n' startup "$engine_ms" \
  "$love_ms" "$ratio"
