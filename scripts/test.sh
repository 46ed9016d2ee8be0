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
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600 -O ctest.log || status=$?
# What sets the run's floor, so a slow test is seen where it is added.
echo "The ten slowest tests:"
grep -E 'Test +#[0-9]+: .* [0-9.]+ sec$' ctest.log |
    sed -E 's/^.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' |
    sort -rn | head -10 | awk '{ printf "%9s s  %s\n", $1, $2 }'  || true
exit "$status"
