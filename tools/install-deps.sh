#!/bin/sh
# Installs the Debian packages the project needs; does nothing when they are all there.
set -e
PACKAGES="build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libsqlite3-dev sqlite3
  libgcab-dev gcab
  libturbojpeg0-dev
  libsane-dev sane-utils
  libcurl4-openssl-dev python3-aiosmtpd
  fonts-liberation
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth
  clang-format"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installation des paquets manquants :$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends $missing
