#!/usr/bin/env bash
# Installs the packages, builds everything and runs the demo: the design-application peer serving
# its sample scene, and the editor host, which starts the editor with the plug-in, connects, sends
# Update and prints what arrived. Exits with the host's status.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BuildDir="${ZEV_BUILD_DIR:-$Root/build}"
if [ "${ZEV_SKIP_INSTALL:-0}" != "1" ]; then
	bash "$Root/Scripts/install-deps.sh"
fi
bash "$Root/Scripts/build.sh"

Binaries="$BuildDir/Binaries"
# A topic of this run's own, so that a design application or another demo on the machine is not disturbed.
Topic="WeftaDemo_$$"

"$Binaries/WeftaPeer" --topic "$Topic" &
PeerPid=$!
StopPeer()
{
	if kill -0 "$PeerPid" 2>/dev/null; then
		kill -INT "$PeerPid" 2>/dev/null || true
		wait "$PeerPid" 2>/dev/null || true
	fi
}
trap StopPeer EXIT

Status=0
"$Binaries/WeftaEditorHost" --topic "$Topic" || Status=$?
StopPeer
exit "$Status"
