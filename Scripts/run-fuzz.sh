#!/usr/bin/env bash
# Builds the fuzz targets of the link's decoders and receive path with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) into their own build folder, replays every input that
# once failed, and fuzzes each target for a short, fixed time from the generated seeds. Fails on a
# finding; the input that caused it is kept in <fuzz build>/findings/.
#
# ZEV_FUZZ_BUILD_DIR  build folder (default: the main build folder with "-fuzz" appended)
# ZEV_FUZZ_SECONDS    fuzzing time per target (default 20; 0 replays the seeds and regressions only)
# ZEV_FUZZ_JOBS       parallel compile jobs (default: the number of processors)
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BuildDir="${ZEV_BUILD_DIR:-$Root/build}"
FuzzBuildDir="$(realpath -m "${ZEV_FUZZ_BUILD_DIR:-$BuildDir-fuzz}")"
Seconds="${ZEV_FUZZ_SECONDS:-20}"
Targets=(FuzzPayloadDecoders FuzzReceivePath)

Configure=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
if command -v ccache >/dev/null; then
	Configure+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$Root/Tests/Fuzz" -B "$FuzzBuildDir" "${Configure[@]}" >/dev/null
cmake --build "$FuzzBuildDir" --parallel "${ZEV_FUZZ_JOBS:-$(nproc)}"

Seeds="$FuzzBuildDir/seeds"
rm -rf "$Seeds"
"$FuzzBuildDir/WeftaFuzzSeeds" "$Seeds"

# A hostile count that makes a reader allocate far beyond its input, a hang and a leak are findings
# like any sanitizer report. The receive-path target works in a private folder of its own from its
# first input on, so every path given to the targets is absolute.
Options=(-rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=10 -max_len=16384)
Findings="$FuzzBuildDir/findings"
Logs="$FuzzBuildDir/logs"
mkdir -p "$Findings" "$Logs"

for Target in "${Targets[@]}"; do
	Binary="$FuzzBuildDir/$Target"
	Corpus="$FuzzBuildDir/corpus/$Target"
	mkdir -p "$Corpus"
	Replay=("$Seeds/$Target"/*)
	if compgen -G "$Root/Tests/Fuzz/regressions/$Target/*" >/dev/null; then
		Replay+=("$Root/Tests/Fuzz/regressions/$Target"/*)
	fi
	echo "fuzz: $Target replays ${#Replay[@]} seeds and regressions"
	"$Binary" "${Options[@]}" -artifact_prefix="$Findings/$Target-" "${Replay[@]}" 2>"$Logs/$Target-replay.log" ||
		{ cat "$Logs/$Target-replay.log" >&2; echo "fuzz: $Target failed on a seed or regression" >&2; exit 1; }
	if [ "$Seconds" -gt 0 ]; then
		echo "fuzz: $Target runs for ${Seconds}s"
		"$Binary" "${Options[@]}" -max_total_time="$Seconds" -print_final_stats=1 \
			-artifact_prefix="$Findings/$Target-" "$Corpus" "$Seeds/$Target" 2>"$Logs/$Target.log" ||
			{ tail -n 100 "$Logs/$Target.log" >&2; echo "fuzz: $Target found a fault, input kept in $Findings" >&2; exit 1; }
		grep -E '^#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units' "$Logs/$Target.log" || true
	fi
done
echo "fuzz: no findings"
