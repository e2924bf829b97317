#!/bin/sh
# Every benchmark in turn: `make bench`, or bench/run.sh BUILD_DIR [DATA_DIR].
# Makes the door directories first (the same ones every time), then prints
# one block of figures per benchmark. BENCH_ROUNDS sets the repeats.
set -e
build=$(cd "${1:-build}" && pwd)
data=${2:-$build/bench-data}
make_dir() {  # name players log-lines [more make_door_dir options]
  name=$1 players=$2 lines=$3
  shift 3
  [ -f "$data/$name/SKULUSER" ] && return
  "$build/bench/make_door_dir" "$data/$name" --players "$players" --houses "$players" \
    --contracts $((players * 5000 / 32767)) --log-lines "$lines" "$@"
}
mkdir -p "$data"
make_dir p1k 1000 10000
make_dir p10k 10000 100000
make_dir p32k 32767 1000000
make_dir p32k-log10k 32767 10000
make_dir p32k-log100k 32767 100000
make_dir p32k-new 32767 10000 --new-caller
# The daily run's memory against the day's contracts.
for players in 1000 32767; do
  for contracts in 0 5000 20000; do
    make_dir "mem-$players-c$contracts" "$players" 10000 --contracts "$contracts"
  done
done
b=$build/bench
echo "== $(uname -srm), $(nproc) processors, $(date -u '+%Y-%m-%d %H:%M UTC')"
"$b/bench_startup" "$data/p1k"
"$b/bench_arrival" "$data/p1k" "$data/p10k" "$data/p32k"
"$b/bench_lists" "$data/p1k" "$data/p10k" "$data/p32k-log10k" "$data/p32k-log100k" "$data/p32k"
"$b/bench_daily" "$data/p1k" "$data/p10k" "$data/p32k-log10k" "$data/p32k-log100k" "$data/p32k"
"$b/bench_daily" --alone "$data"/mem-*-c*
"$b/bench_memory" "$data/p32k" "$data/p32k-new"
"$b/bench_nodes" "$data/p32k"
# The same door with the C++ runtime linked in.
if cmake --build "$build" --target skulkton_static_runtime >/dev/null 2>&1; then
  "$b/bench_memory" "$data/p32k" "$data/p32k-new" "$b/skulkton_static_runtime"
  "$b/bench_nodes" "$data/p32k" "$b/skulkton_static_runtime"
fi
"$b/bench_keys" "$data/p1k" 10000
(cd "$data/p1k" && "$b/idle_cpu" "$build/skulkton" 10)
