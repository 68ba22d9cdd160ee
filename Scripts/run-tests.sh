#!/usr/bin/env bash
# Installs the packages, builds everything, checks the formatting and runs all tests.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BuildDir="${ZEV_BUILD_DIR:-$Root/build}"
if [ "${ZEV_SKIP_INSTALL:-0}" != "1" ]; then
	bash "$Root/Scripts/install-deps.sh"
fi
bash "$Root/Scripts/check-format.sh"
bash "$Root/Scripts/build.sh"
ctest --test-dir "$BuildDir" --output-on-failure --parallel "$(nproc)" --timeout 600
