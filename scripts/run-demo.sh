#!/usr/bin/env bash
# Installs what is missing, builds LumeraEuro, makes the demo data folder
# ./demo/ on first use (first install, for the current year) and starts the
# program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target LumeraEuro
demo="$PWD/demo/"
if [ ! -e "${demo}dataz.isd" ]; then
  mkdir -p "$demo"
  # The install opens no window: it runs on any display, or none.
  QT_QPA_PLATFORM=offscreen build/LumeraEuro --installa "$demo"
fi
# "rr" in the program folder points the program at the demo folder.
printf '%s\n' "$demo" > build/rr
exec build/LumeraEuro "$@"
