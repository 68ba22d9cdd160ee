#!/usr/bin/env bash
# Checks that our own C++ sources follow .clang-format. Input samples of the
# header tool's tests are written oddly on purpose and are left out.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$Root"
mapfile -t Files < <(git ls-files --cached --others --exclude-standard -- \
	'Source/*' 'Platform/*' 'Programs/*' 'Tests/*' 'Benchmarks/*' |
	grep -E '\.(h|hpp|cpp|inl)$' |
	grep -v -E '/Tests/Samples/' | while read -r F; do [ -f "$F" ] && echo "$F"; done)
if [ "${#Files[@]}" -eq 0 ]; then
	exit 0
fi
clang-format --dry-run --Werror "${Files[@]}"
echo "format: ${#Files[@]} files checked"
