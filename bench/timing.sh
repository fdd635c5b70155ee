# Timing helpers that the benchmark scripts (bench/*/run.sh) source.

# Runs the command, its output discarded, and prints how long it took in microseconds.
seconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

# The median of the whole numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
