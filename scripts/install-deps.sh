#!/bin/sh
# Installs the Debian packages Tovarune builds, runs and tests with; packages
# already present are left alone. Uses sudo when not run as root.
set -eu

packages="build-essential cmake pkg-config freeglut3-dev libglew-dev libglu1-mesa-dev libx11-dev lib3ds-dev libdevil-dev
  libgtest-dev libfreetype-dev fonts-dejavu-core xvfb xauth xdotool x11-utils ffmpeg libgl1-mesa-dri pgn-extract stockfish"

missing=""
for package in $packages; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=""
else
  sudo="sudo"
fi
echo "Installing:$missing"
$sudo apt-get update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
