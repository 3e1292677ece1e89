#!/usr/bin/env bash
# Builds NQ-PRG for installation and makes the Debian package of it:
#   ./package.sh            -> build-package/nqprg_<version>_<arch>.deb
# Install it with: sudo apt-get install ./build-package/nqprg_*.deb
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
nq_install $NQ_BUILD_PACKAGES dpkg-dev file lintian

# Debian's hardening (fortify, stack protector, relro and bindnow, PIE) as dpkg-buildflags
# gives it; CMake takes CXXFLAGS and LDFLAGS from the environment, CPPFLAGS goes with them.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS" CFLAGS="$CPPFLAGS $CFLAGS"

build="${NQ_PACKAGE_DIR:-build-package}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNQ_BUILD_TESTS=OFF \
    -DNQ_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel
rm -f "$build"/nqprg_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/nqprg_*.deb)
# Debian's own checks: any error or warning fails the package; notes are shown.
if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error,warning --display-info "$deb"
fi
echo "$deb"
