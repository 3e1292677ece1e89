#!/usr/bin/env bash
# fuzz/run.sh BUILD_DIR RUNS [ROUND_TRIP_RUNS]: seeds the corpus with files the program
# writes, then runs the data-file fuzzer, the export/import round-trip fuzzer and the
# channel CSV fuzzer for a bounded number of inputs each (the round trip and the CSV are the
# slower ones).
set -euo pipefail
build=$1
runs=$2
roundTripRuns=${3:-3000}
root="$(cd "$(dirname "$0")/.." && pwd)"
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
cli="$build/src/cli/nqprg-cli"
"$cli" new --model 4680 --out "$corpus/seed-u480.dat"
"$cli" new --model 1740 --band "136 - 174MHz" --out "$corpus/seed-v174.dat"
"$cli" import "$root/tests/data/rich.json" --out "$corpus/seed-rich.dat" 2>/dev/null
"$build/fuzz/fuzz_datafile" -runs="$runs" -max_len=2048 -timeout=10 -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
"$build/fuzz/fuzz_roundtrip" -runs="$roundTripRuns" -max_len=2048 -timeout=10 -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
csvCorpus="$build/fuzz-corpus-csv"
mkdir -p "$csvCorpus"
cp "$root/tests/data/common-tools.csv" "$csvCorpus/seed-common.csv"
"$cli" export "$corpus/seed-rich.dat" --format csv --out "$csvCorpus/seed-own.csv"
"$cli" export "$corpus/seed-rich.dat" --format csv --columns common --out "$csvCorpus/seed-rich-common.csv"
"$build/fuzz/fuzz_channelcsv" -runs="$roundTripRuns" -max_len=4096 -timeout=10 -print_final_stats=1 "$csvCorpus" 2>&1 | tail -n 12
