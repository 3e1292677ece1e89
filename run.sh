#!/usr/bin/env bash
# Installs what is missing, builds NQ-PRG and starts its window. The program takes no
# arguments; the command-line tool is ./build/src/cli/nqprg-cli.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
nq_install $NQ_BUILD_PACKAGES

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNQ_BUILD_TESTS=OFF >/dev/null
cmake --build build --parallel
exec ./build/src/app/nqprg
