#!/usr/bin/env bash
# The issue figures of the level benches of both worlds and of the start-up bench, for an earlier
# commit beside this tree, measured alternately in one run:
#   bench/side_by_side.sh <commit> [runs]      (run from the repository root; runs default 2)
#   BENCHES="bench_session_memory" bench/side_by_side.sh <commit> 1   (other benches instead)
# The commit's tree is exported to build-side/<commit> and built (Release) with this tree's
# bench sources, so both measure alike; the compiler cache makes that quick after the first time.
# Each run then starts the benches (bench_levelframe, bench_ps_levelframe and bench_gamestart
# unless BENCHES names others) of the earlier tree and of this one's build-bench (make bench
# builds it), each from its own tree's asset folder, one after the other, so a change in the
# machine's load touches both alike. Printed: every
# bench's "figure:" lines, marked with the tree and the run, and the machine's load; each bench's
# whole output is kept in build-side/<commit>/output/.
set -euo pipefail
commit=${1:?commit}
runs=${2:-2}
root=$(pwd)
side=$root/build-side/$commit
read -r -a benches <<< "${BENCHES:-bench_levelframe bench_ps_levelframe bench_gamestart}"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

if [[ ! -d $side/src ]]; then
  mkdir -p "$side/src"
  git archive "$commit" | tar -x -C "$side/src"
fi
rm -rf "$side/src/bench"
cp -r "$root/bench" "$side/src/bench"
cmake -S "$side/src" -B "$side/src/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOX_BENCH=ON >/dev/null
cmake --build "$side/src/build-bench" -j "${JOBS:-2}" --target "${benches[@]}" >/dev/null
for b in "${benches[@]}"; do
  [[ -x $root/build-bench/bench/$b ]] || { echo "side_by_side: build $b first (make bench)" >&2; exit 1; }
done

mkdir -p "$side/output"
for run in $(seq 1 "$runs"); do
  for tree in "$commit" this; do
    if [[ $tree == this ]]; then bin=$root/build-bench/bench; assets=$root/assets
    else bin=$side/src/build-bench/bench; assets=$side/src/assets; fi
    for b in "${benches[@]}"; do
      (cd "$assets" && "$bin/$b" 2>/dev/null) | tee "$side/output/$tree-$b-run$run.txt" | grep '^figure:' |
        sed "s/^figure:/[$tree, run $run]/"
    done
    echo "[$tree, run $run] load average $(cut -d' ' -f1-3 /proc/loadavg)"
  done
done
