#!/usr/bin/env bash
# Installs every distribution package the build, the tests and the programs need.
set -euo pipefail
Packages=(
	build-essential cmake ninja-build python3 pkg-config git
	libcereal-dev libzmq3-dev cppzmq-dev
	nlohmann-json3-dev
	libcli11-dev
	libpng-dev
	libexpat1-dev
	libgtest-dev libgmock-dev googletest libbenchmark-dev
	clang-format
	clang libclang-rt-14-dev
)
Sudo=""
if [ "$(id -u)" -ne 0 ]; then
	Sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$Sudo apt-get update
$Sudo apt-get install -y --no-install-recommends "${Packages[@]}"
