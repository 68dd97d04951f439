#!/usr/bin/env bash
# Installs the Debian packages Tindra builds, tests and runs with. Idempotent: asks dpkg first and
# calls apt-get only for what is missing, so a warm machine pays nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  fonts-roboto fonts-dejavu-core fonts-noto-color-emoji
  libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev
  libssl-dev openssl libsqlite3-dev libcli11-dev
  postgresql libpq-dev
  clang-14 libclang-rt-14-dev
  python3
)

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "install-deps: done"
