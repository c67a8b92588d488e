# Shared by the whole-command benchmark scripts (sourced, not run): times two commands in
# turn, A B A B ..., so that both see the same machine, and prints the median wall time of
# each and the median of the pair-by-pair ratios B / A.

# Wall seconds of one run of a command; its output is dropped.
wall_seconds() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { print e - s }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare_interleaved NAME RUNS NAME_A NAME_B -- COMMAND_A... -- COMMAND_B...
compare_interleaved() {
    local name=$1 runs=$2 name_a=$3 name_b=$4
    shift 4
    [ "$1" = -- ] && shift
    local -a a=() b=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        a+=("$1")
        shift
    done
    shift
    b=("$@")
    local ta tb times_a=() times_b=() ratios=()
    # One warm-up run of each, not counted.
    "${a[@]}" >/dev/null 2>&1 || true
    "${b[@]}" >/dev/null 2>&1 || true
    for ((i = 0; i < runs; i++)); do
        ta=$(wall_seconds "${a[@]}")
        tb=$(wall_seconds "${b[@]}")
        times_a+=("$ta")
        times_b+=("$tb")
        ratios+=("$(awk -v a="$ta" -v b="$tb" 'BEGIN { print b / a }')")
    done
    printf '%-12s %s %7.1f ms   %s %7.1f ms   %s/%s %6.2f (median of %d pairs)\n' "$name" \
        "$name_a" "$(printf '%s\n' "${times_a[@]}" | median | awk '{ print $1 * 1000 }')" \
        "$name_b" "$(printf '%s\n' "${times_b[@]}" | median | awk '{ print $1 * 1000 }')" \
        "$name_b" "$name_a" "$(printf '%s\n' "${ratios[@]}" | median)" "$runs"
}
