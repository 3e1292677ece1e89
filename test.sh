#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test headless, then fuzzes the decoders for a
# bounded number of inputs. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
# PostgreSQL: the shop record's tests start a private server of their own (as nobody when
# run as root) and stop it again; here they must run, not skip.
nq_install $NQ_BUILD_PACKAGES clang libclang-rt-dev poppler-utils postgresql util-linux
export NQ_REQUIRE_POSTGRES=1

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fuzz=OFF
if command -v clang++ >/dev/null 2>&1; then
    export CC=clang CXX=clang++
    fuzz=ON
fi
build="${NQ_BUILD_DIR:-build-test}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNQ_SANITIZE=ON -DNQ_FUZZ=$fuzz >/dev/null
cmake --build "$build" --parallel
ctest --test-dir "$build" --output-on-failure --parallel 2

if [ "$fuzz" = ON ]; then
    ./fuzz/run.sh "$build" "${NQ_FUZZ_RUNS:-20000}" "${NQ_ROUND_TRIP_RUNS:-3000}"
fi
echo "All tests passed."
