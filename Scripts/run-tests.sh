#!/usr/bin/env bash
# Installs the packages, builds everything, checks the formatting, runs the race tests under
# ThreadSanitizer, fuzzes the link's decoders and receive path for a short time, and runs all tests.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BuildDir="${ZEV_BUILD_DIR:-$Root/build}"
if [ "${ZEV_SKIP_INSTALL:-0}" != "1" ]; then
	bash "$Root/Scripts/install-deps.sh"
fi
bash "$Root/Scripts/check-format.sh"
bash "$Root/Scripts/build.sh"
# The race tests again, built with ThreadSanitizer in a folder of their own next to the build:
# only they and what they link (the core, the middleware stand-in, the engine's Core) are built.
TsanDir="${BuildDir}-tsan"
cmake -S "$Root" -B "$TsanDir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEV_SANITIZER=thread \
	-DZEV_BUILD_BENCHMARKS=OFF
cmake --build "$TsanDir" --parallel "$(nproc)" --target ZEVWeftaCoreRegistryRaceTests
ctest --test-dir "$TsanDir" --output-on-failure --label-regex race --timeout 600

bash "$Root/Scripts/run-fuzz.sh"

# The whole suite last, so that its summary closes the run.
ctest --test-dir "$BuildDir" --output-on-failure --parallel "$(nproc)" --timeout 600
