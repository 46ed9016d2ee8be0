#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need.
set -euo pipefail
pkgs=(g++ cmake make qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6svg6 libsqlite3-dev sqlite3
      libzip-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fontconfig
      poppler-utils unrtf libxml2-utils qt6-image-formats-plugins libgl1-mesa-dev qt6-translations-l10n
      adwaita-icon-theme postgresql libpq-dev pkg-config libxlsxwriter-dev python3-openpyxl unzip)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
