#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time (default 60 seconds each):
#   tools/run-fuzzers.sh [SECONDS]
# Seeds: simulated readings files and the test fixtures. Crashes land in build-fuzz/crashes;
# each one found becomes a fixture in the ordinary tests.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

bash tools/deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTREL_FUZZ=ON -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target readings_fuzzer view_fuzzer vantrel-simlog

corpus=build-fuzz/corpus
mkdir -p "$corpus/readings" "$corpus/view" build-fuzz/crashes
if [ -z "$(ls -A "$corpus/readings")" ]; then
    seeds=$(mktemp -d)
    ./build-fuzz/vantrel-simlog --folder "$seeds" --from 2018-08-01 --to 2018-08-03 --seed 1 \
        --gaps 2 --duplicates 3 --partial-last-line >/dev/null
    for f in "$seeds"/*.csv; do
        # The fuzzer reads its first byte as the read size; keep the seeds small.
        { printf '\x07'; head -c 4000 "$f"; } > "$corpus/readings/$(basename "$f")"
    done
    for f in tests/fixtures/*; do
        [ -f "$f" ] && { printf '\x05'; cat "$f"; } > "$corpus/readings/fixture-$(basename "$f")"
    done
    rm -rf "$seeds"
fi

export ASAN_OPTIONS=detect_leaks=1
status=0
for fuzzer in readings_fuzzer view_fuzzer; do
    dir=$corpus/${fuzzer%_fuzzer}
    log=build-fuzz/$fuzzer.log
    echo "== $fuzzer for ${seconds}s (full log: $log)"
    # A finding must not stop the other fuzzer from running; the exit status reports it.
    if ! ./build-fuzz/$fuzzer "$dir" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
        -artifact_prefix=build-fuzz/crashes/ -print_final_stats=1 >"$log" 2>&1; then
        status=1
        grep -E -A 30 '^==[0-9]+==ERROR|runtime error|deadly signal|timeout' "$log" | head -n 40
    fi
    grep -E '^#[0-9]+ +DONE|^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log"
    echo "corpus: $(find "$dir" -type f | wc -l) files"
done
exit $status
