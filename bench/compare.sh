#!/usr/bin/env bash
# Sets the engine's frame cases (bench_engine) beside the same cases in LÖVE 11 (bench/love/) and
# the two sprite fields (2000 and 20000 sprites) beside a bare OpenGL ES 1.1 program
# (bench_bare_gles), all on the same headless
# Mesa renderer, drawing the same pixels from the same sample files (samples/assets):
#   bench/compare.sh <build folder>      (run from the repository root)
# Environment: OX_BENCH_REPEATS (repetitions, default 5), OX_BENCH_FRAMES (timed frames a run,
# default 200), OX_BENCH_CAPTURE (a folder: each program writes its read-back frames there).
#
# Each repetition runs every case in both modes (pipelined: frames queued back to back, one
# glFinish after the last; finish: a glFinish every frame) once in each program, interleaved
# (engine, LÖVE, bare, engine, LÖVE, ...), so a change in the machine's load touches all alike.
# Printed: the median ms/frame of each program, the median of the per-repetition ratios
# engine / other (time ratios: below 1.00 the engine is faster) and those ratios, beside them the
# median ratio of the drawing thread's CPU time a frame and the verdict against LÖVE, the higher of
# the two ratios; then the CPU time a frame of the drawing thread and of all the program's threads, the pixel check
# (pixels not the clear colour and the mean channel value of one read-back frame), the engine's
# heap allocations per frame, the start-up times (launch to exit after the first frame, timed
# from outside) and the machine's load before and after.
# Every ratio stands on the pixels: each program reads back its last frame and prints the pixels
# not the clear colour and the mean channel value. A case whose engine frame covers no pixel, or
# whose pixels are not the other program's (covered pixels apart by more than 3 % of the engine's,
# or means apart by more than 1), gives no ratio against that program and fails the comparison.
# Fails too when a program does not start or prints no result; never on timing.
set -uo pipefail
build=${1:?build folder}
root=$(pwd)
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
repeats=${OX_BENCH_REPEATS:-5}
frames=${OX_BENCH_FRAMES:-200}
export OX_BENCH_FRAMES=$frames
# OX_BENCH_CASES (words) runs only those cases.
cases=(${OX_BENCH_CASES:-sprites manysprites rotated animated particles texts changingtexts manytexts})
# The cases the bare program draws too.
bare_cases=(sprites manysprites)
modes=(pipelined finish)
engine_bin=$root/$build/bench/bench_engine
bare_bin=$root/$build/bench/bench_bare_gles
program_bin=$root/$build/vellop_sample
samples=$root/samples/assets
failed=0
# The pixel check's tolerance: covered pixels apart by at most this share of the engine's, and mean
# channel values by at most this much.
pixel_tolerance_percent=3
mean_tolerance=1

declare -A ms cpu allcpu covered mean allocs

load() { echo "$(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min)"; }

# One run's result line of a program: "<program> <case> <mode> <fps> fps <ms> ms/frame <covered>
# covered <mean> mean <thread> cpu-ms/frame <all> all-cpu-ms/frame [<allocs> allocs/frame]";
# stored under "<program>|<case>|<mode>", the ms and CPU times per repetition. A run that prints
# no line counts as a failure.
record() { # program case mode repetition line
  local program=$1 c=$2 m=$3 r=$4 line=$5 key="$1|$2|$3"
  if [[ -z "$line" ]]; then
    echo "compare: $program printed no result for $c ($m)" >&2
    failed=1
    return
  fi
  read -r _ _ _ _ _ t _ n _ avg _ <<<"$line"
  ms[$key|$r]=$t
  covered[$1|$2]=$n # the picture does not depend on the mode
  mean[$1|$2]=$avg
  local c p a
  c=$(value_before cpu-ms/frame "$line")
  p=$(value_before all-cpu-ms/frame "$line")
  a=$(value_before allocs/frame "$line")
  [[ -n "$c" ]] && cpu[$key|$r]=$c
  [[ -n "$p" ]] && allcpu[$key|$r]=$p
  [[ -n "$a" ]] && allocs[$key|$r]=$a
}
# The word before a unit in a result line ("" when the line has no such unit).
value_before() { awk -v unit="$1" '{ for (i = 2; i <= NF; ++i) if ($i == unit) print $(i - 1) }' <<<"$2"; }

run_engine() { (cd "$samples" && "$engine_bin" "$1" "$2") | awk -v c="$1" -v m="$2" '$1=="engine" && $2==c && $3==m'; }
run_love() { timeout 600 love "$root/bench/love" "$samples" "$1" "$2" "$frames" 2>/dev/null | awk -v c="$1" -v m="$2" '$1=="love" && $2==c && $3==m'; }
run_bare() { (cd "$samples" && "$bare_bin" "$1" "$2") | awk -v c="$1" -v m="$2" '$1=="bare" && $2==c && $3==m'; }

# Milliseconds from launch to exit after the first frame; empty when the program fails.
elapsed_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || return 0
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

startup_engine() {
  local data ms_
  data=$(mktemp -d)
  ms_=$(cd "$samples" && XDG_DATA_HOME=$data ASAN_OPTIONS=detect_leaks=0 OX_EXIT_AFTER_FRAMES=1 elapsed_ms "$program_bin")
  rm -rf "$data"
  echo "$ms_"
}
startup_love() { elapsed_ms love "$root/bench/love" "$samples" startup; }
startup_bare() { (cd "$samples" && elapsed_ms "$bare_bin" startup); }

declare -A startup
record_startup() { # program repetition ms
  if [[ -z "$3" ]]; then
    echo "compare: $1 did not start" >&2
    failed=1
  else
    startup[$1|$2]=$3
  fi
}

median() { # printf format, numbers... -> median ("-" for none)
  local format=$1
  shift
  printf '%s\n' "$@" | grep -v '^-*$' | sort -g | awk -v f="$format" '{v[NR]=$1} END {
    if (NR == 0) print "-"; else if (NR % 2) printf f, v[(NR+1)/2]; else printf f, (v[NR/2]+v[NR/2+1])/2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a+0 > 0 && b+0 > 0) printf "%.2f", a / b; else print "-" }'; }
# Values of "<prefix>|<repetition>" for every repetition ("-" where missing).
series() { local -n table=$1; local r; for ((r = 1; r <= repeats; ++r)); do echo "${table[$2|$r]:--}"; done; }

echo "machine before: $(load)"
echo "$repeats repetitions, $frames timed frames a run, 1024 x 768, SDL offscreen driver on Mesa"
for ((r = 1; r <= repeats; ++r)); do
  echo "repetition $r of $repeats ..." >&2
  record_startup engine "$r" "$(startup_engine)"
  record_startup love "$r" "$(startup_love)"
  record_startup bare "$r" "$(startup_bare)"
  for m in "${modes[@]}"; do
    for c in "${cases[@]}"; do
      record engine "$c" "$m" "$r" "$(run_engine "$c" "$m")"
      record love "$c" "$m" "$r" "$(run_love "$c" "$m")"
      [[ " ${bare_cases[*]} " == *" $c "* ]] && record bare "$c" "$m" "$r" "$(run_bare "$c" "$m")"
    done
  done
done
echo "machine after:  $(load)"

echo
echo "pixel check (one read-back frame: pixels not the clear colour / mean channel value 0-255;"
echo "  same: covered pixels within ${pixel_tolerance_percent} % of the engine's and means within ${mean_tolerance};"
echo "  random particles vary a little; a case not the same gives no ratio)"
# Why the case's pixels do not prove a comparison of the engine with the program; empty when they
# do: both frames cover pixels and they are the same within the tolerance.
unproven() { # program case
  local e=${covered[engine|$2]:-} o=${covered[$1|$2]:-}
  if [[ -z "$e" || -z "$o" ]]; then
    echo "no pixels read back"
  elif ((e == 0)); then
    echo "the engine's frame covers no pixel"
  elif ((o == 0)); then
    echo "its frame covers no pixel"
  else
    awk -v a="$e" -v b="$o" -v x="${mean[engine|$2]}" -v y="${mean[$1|$2]}" -v p="$pixel_tolerance_percent" \
      -v m="$mean_tolerance" 'BEGIN { d = x - y; if (d < 0) d = -d; n = a - b; if (n < 0) n = -n;
        if (n > p / 100 * a || d > m) print "pixels differ" }'
  fi
}
declare -A proof # "<program>|<case>": why its ratios are withheld; empty when proven
unproven_cases=()
printf '%-14s %18s %34s %34s\n' case engine "LÖVE" "bare GLES"
for c in "${cases[@]}"; do
  cells=("${covered[engine|$c]:--} / ${mean[engine|$c]:--}")
  for p in love bare; do
    if [[ $p == bare && " ${bare_cases[*]} " != *" $c "* ]]; then
      cells+=("-")
      continue
    fi
    proof[$p|$c]=$(unproven "$p" "$c")
    if [[ -n "${proof[$p|$c]}" ]]; then
      unproven_cases+=("$c against $p: ${proof[$p|$c]}")
      cells+=("${covered[$p|$c]:--} / ${mean[$p|$c]:--} DIFFERENT")
    else
      cells+=("${covered[$p|$c]} / ${mean[$p|$c]} same")
    fi
  done
  printf '%-14s %18s %34s %34s\n' "$c" "${cells[@]}"
done

# One comparison row of a table (ms or cpu): label, the engine's key, the other program's key.
# The keys are "<program>|<case>|<mode>"; a case whose pixels do not prove the comparison shows
# the medians and, instead of the ratios, why they are withheld.
row() {
  local -n values=$1
  local label=$2 ek=$3 ok=$4 e o rs=() r why
  e=$(median %.2f $(series "$1" "$ek"))
  o=$(median %.2f $(series "$1" "$ok"))
  why=$(withheld "$ok")
  if [[ -n "$why" ]]; then
    printf '%-32s %9s %9s %8s   %s\n' "$label" "$e" "$o" - "no ratio: $why"
    return
  fi
  for ((r = 1; r <= repeats; ++r)); do rs+=("$(ratio "${values[$ek|$r]:--}" "${values[$ok|$r]:--}")"); done
  printf '%-32s %9s %9s %8s   %s\n' "$label" "$e" "$o" "$(median %.2f "${rs[@]}")" "${rs[*]}"
}
# Why the ratios against the program's run of the case ("<program>|<case>|<mode>") are withheld.
withheld() { local p c; IFS='|' read -r p c _ <<<"$1"; echo "${proof[$p|$c]:-}"; }

# A row of the main table: the time ratio as row prints it, the drawing thread's CPU ratio a frame
# beside it, and the verdict, the higher of the two: a time ratio alone flatters the engine when
# the driver's threads or the machine's load move the frame's end, while the drawing thread's
# CPU is the work the engine makes for every frame.
verdict_row() {
  local label=$1 ek=$2 ok=$3 times=() cpus=() r t c why
  why=$(withheld "$ok")
  if [[ -n "$why" ]]; then
    printf '%-32s %9s %9s %8s %8s %8s   %s\n' "$label" "$(median %.2f $(series ms "$ek"))" \
      "$(median %.2f $(series ms "$ok"))" - - - "no ratio: $why"
    return
  fi
  for ((r = 1; r <= repeats; ++r)); do
    times+=("$(ratio "${ms[$ek|$r]:--}" "${ms[$ok|$r]:--}")")
    cpus+=("$(ratio "${cpu[$ek|$r]:--}" "${cpu[$ok|$r]:--}")")
  done
  t=$(median %.2f "${times[@]}")
  c=$(median %.2f "${cpus[@]}")
  printf '%-32s %9s %9s %8s %8s %8s   %s\n' "$label" "$(median %.2f $(series ms "$ek"))" \
    "$(median %.2f $(series ms "$ok"))" "$t" "$c" "$(higher "$t" "$c")" "${times[*]}"
}
# The higher of two ratios ("-" when neither is known).
higher() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-") print b; else if (b == "-" || a + 0 >= b + 0) print a; else print b }'; }

for m in "${modes[@]}"; do
  echo
  if [[ $m == pipelined ]]; then
    echo "pipelined: frames queued back to back, one glFinish after the last (ms/frame, medians)"
  else
    echo "finish: a glFinish every frame (ms/frame, medians)"
  fi
  printf '%-32s %9s %9s %8s %8s %8s   %s\n' case engine "LÖVE" ratio "CPU" verdict "engine / LÖVE per repetition"
  for c in "${cases[@]}"; do verdict_row "$c" "engine|$c|$m" "love|$c|$m"; done
  printf '%-32s %9s %9s %8s   %s\n' "" engine bare ratio "engine / bare per repetition"
  row ms "2000 sprites: engine / bare GLES" "engine|sprites|$m" "bare|sprites|$m"
  row ms "20000 sprites: engine / bare GLES" "engine|manysprites|$m" "bare|manysprites|$m"
  echo "  CPU a frame (ms, medians), steadier than the times above on a busy machine:"
  echo "  the drawing thread (the program's own work and the driver's on that thread)"
  for c in "${cases[@]}"; do row cpu "  $c" "engine|$c|$m" "love|$c|$m"; done
  row cpu "  2000 sprites: engine / bare GLES" "engine|sprites|$m" "bare|sprites|$m"
  row cpu "  20000 sprites: engine / bare GLES" "engine|manysprites|$m" "bare|manysprites|$m"
  echo "  every thread (the driver's rasteriser threads too: all the work a frame makes)"
  for c in "${cases[@]}"; do row allcpu "  $c" "engine|$c|$m" "love|$c|$m"; done
  row allcpu "  2000 sprites: engine / bare GLES" "engine|sprites|$m" "bare|sprites|$m"
  row allcpu "  20000 sprites: engine / bare GLES" "engine|manysprites|$m" "bare|manysprites|$m"
done

echo
echo "engine heap allocations per frame (median of the repetitions)"
for m in "${modes[@]}"; do
  line=""
  for c in "${cases[@]}"; do line+="  $c $(median %.1f $(series allocs "engine|$c|$m"))"; done
  echo "  $m:$line"
done

echo
echo "start-up: launch to exit after the first frame (ms, median of $repeats)"
e=$(median %.0f $(series startup engine))
l=$(median %.0f $(series startup love))
b=$(median %.0f $(series startup bare))
printf '  engine %s   LÖVE %s   bare GLES %s   engine / LÖVE %s   (engine: %s; LÖVE: %s)\n' "$e" "$l" "$b" \
  "$(ratio "$e" "$l")" "$(series startup engine | tr '\n' ' ')" "$(series startup love | tr '\n' ' ')"

if ((${#unproven_cases[@]})); then
  echo "compare: no ratio where the pixels are not proven (see the pixel check):" >&2
  printf '  %s\n' "${unproven_cases[@]}" >&2
  failed=1
fi
if ((failed)); then
  echo "compare: failed (see above)" >&2
  exit 1
fi
