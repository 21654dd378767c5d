#!/usr/bin/env bash
# Installs the Debian packages the browser build and its test need, on top of install-deps.sh:
# the compiler, the tools that unpack Debian source packages, Node and a browser to test in.
# Needs root (or sudo). Installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

packages=(emscripten binaryen dpkg-dev ca-certificates chromium python3)
# Node may come from another packaging that carries its own npm; Debian's npm conflicts with it.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
