#!/usr/bin/env bash
# Installs what the build needs on a Debian machine (as root, or with sudo).
set -euo pipefail
pkgs=(build-essential cmake pkgconf libhunspell-dev hunspell-de-de wamerican libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libicu-dev xvfb xauth time chromium clang
      libclang-rt-14-dev)
missing=()
for p in "${pkgs[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
[ ${#missing[@]} -gt 0 ] || exit 0
SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
echo "Installing with apt (a few minutes the first time): ${missing[*]}" >&2
# Another apt (an unattended upgrade) may hold its locks: wait for them, also
# for the package lists' lock, which the dpkg lock timeout does not cover.
for attempt in $(seq 1 60); do
  if $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq; then break; fi
  [ "$attempt" -lt 60 ] || exit 1
  echo "apt is busy (another apt holds its lock); trying again in 10 s" >&2
  sleep 10
done
DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
