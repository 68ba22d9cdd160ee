#!/usr/bin/env bash
# Installs the packages, builds everything, checks the formatting, runs the race tests under
# ThreadSanitizer and the mesh builders' malformed-input tests under AddressSanitizer, fuzzes the
# link's decoders and receive path for a short time, and runs all tests.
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
cmake --build "$TsanDir" --parallel "$(nproc)" --target ZEVWeftaCoreRegistryRaceTests EngineParallelForTests
ctest --test-dir "$TsanDir" --output-on-failure --label-regex race --timeout 600

# The mesh builders' tests of what a peer may send broken (label "malformed"), built with
# AddressSanitizer and UndefinedBehaviorSanitizer in <build>-asan. A read past a buffer, a leak or
# undefined behaviour ends the test program with a failing status, and so fails the run.
AsanDir="${BuildDir}-asan"
cmake -S "$Root" -B "$AsanDir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEV_SANITIZER=address \
	-DZEV_BUILD_BENCHMARKS=OFF
cmake --build "$AsanDir" --parallel "$(nproc)" \
	--target ZEVWeftaEditorSkeletalMeshTests ZEVWeftaEditorDynamicMeshTests
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --test-dir "$AsanDir" --output-on-failure --label-regex malformed --parallel "$(nproc)" \
	--timeout 600 --no-tests=error

bash "$Root/Scripts/run-fuzz.sh"

# The whole suite last, so that its summary closes the run.
ctest --test-dir "$BuildDir" --output-on-failure --parallel "$(nproc)" --timeout 600
