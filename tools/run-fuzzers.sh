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
cmake --build build-fuzz -j "$(nproc)" --target readings_fuzzer view_fuzzer import_fuzzer vantrel-simlog

corpus=build-fuzz/corpus
mkdir -p "$corpus/readings" "$corpus/view" "$corpus/import" build-fuzz/crashes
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
    # Lines with empty fields, as loggers without a barometer or a hygrometer write them.
    printf '\x05%s' $'9:41:00,25.3,74.1,\r\n9:42:00,25.4,,992.8\r\n9:43:00,,,992.9\r\n' \
        > "$corpus/readings/empty-fields"
    rm -rf "$seeds"
fi
if [ -z "$(ls -A "$corpus/import")" ]; then
    # Exports of the usual forms; the first byte picks no override.
    printf '\x00%s' $'time,temperature,humidity,pressure\n2024-03-04T09:05:00Z,21.5,45,1003.2\n' \
        > "$corpus/import/iso.csv"
    printf '\x00%s' $'Zeit;Temperatur [\xb0C];Feuchte\n04.03.2024 09:05;21,5;NA\n' \
        > "$corpus/import/semicolons.csv"
    printf '\x00%s' $'Date,Time,Temp (\xc2\xb0F)\n03/15/2024,9:05 PM,77.5\n' > "$corpus/import/us.csv"
    printf '\x00%s' $'\x93\xfa\x8e\x9e,\x89\xb7\x93x\r\n2024/03/04 9:05,21.5\r\n' \
        > "$corpus/import/cp932.csv"
    printf '\x00%s' $'unix,temp\n1709543100,21.5\n' > "$corpus/import/unix.csv"
fi

export ASAN_OPTIONS=detect_leaks=1
status=0
for fuzzer in readings_fuzzer view_fuzzer import_fuzzer; do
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
