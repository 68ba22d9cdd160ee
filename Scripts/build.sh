#!/usr/bin/env bash
# Configures and builds everything into ./build (or $ZEV_BUILD_DIR).
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BuildDir="${ZEV_BUILD_DIR:-$Root/build}"
cmake -S "$Root" -B "$BuildDir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BuildDir" --parallel "$(nproc)"
