#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. The
# engine's server tests start a throw-away PostgreSQL cluster of their own
# (scripts/pg-test-cluster.sh, a ctest fixture) and stop it at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMERA_WERROR=ON
cmake --build build -j"$(nproc)"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600
