#!/usr/bin/env bash
# Builds NQ-PRG for installation and makes the Debian package of it:
#   ./package.sh            -> build-package/nqprg_<version>_<arch>.deb
# Install it with: sudo apt-get install ./build-package/nqprg_*.deb
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
nq_install $NQ_BUILD_PACKAGES dpkg-dev file

build="${NQ_PACKAGE_DIR:-build-package}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNQ_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel
(cd "$build" && cpack -G DEB)
ls "$build"/nqprg_*.deb
