#!/usr/bin/env bash
# Installs the packages, builds everything and runs the demo: the design-application peer serving
# its sample scene (its lines marked "[peer] "), and the editor host, which starts the editor with
# the plug-in and plays a user in the Wefta editor window: opens it from the Window menu, presses
# Update, looks at the tree and the viewport, saves a screenshot, saves the avatar, the garment and
# their animations through the Save menu and sends the animation back from an animation editor's
# Wefta menu (the peer confirms it); a second editor run then loads what was saved. The
# project folder stays for a look afterwards (ZEV_DEMO_PROJECT, by default <build>/WeftaDemoProject,
# emptied first). Ends with the host's result and exits with the host's status.
set -euo pipefail
Root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BuildDir="${ZEV_BUILD_DIR:-$Root/build}"
if [ "${ZEV_SKIP_INSTALL:-0}" != "1" ]; then
	bash "$Root/Scripts/install-deps.sh"
fi
bash "$Root/Scripts/build.sh"

Binaries="$BuildDir/Binaries"
Project="${ZEV_DEMO_PROJECT:-$BuildDir/WeftaDemoProject}"
rm -rf "$Project"
Scratch="$(mktemp -d)"
# A rendezvous folder of this run's own (mktemp makes it the user's alone, as the middleware
# requires): the window links on the usual topic, and a design application or another demo on the
# machine is neither seen nor disturbed.
mkdir -m 700 "$Scratch/rendezvous"
export ZEV_ECAL_RENDEZVOUS_DIR="$Scratch/rendezvous"

# The peer's lines carry "[peer] " so that its log is not taken for the host's; they pass through
# a named pipe so that the peer's own process id is known for stopping it.
mkfifo "$Scratch/peer"
sed -u 's/^/[peer] /' <"$Scratch/peer" | tee "$Scratch/peer-log" &
PrefixPid=$!
"$Binaries/WeftaPeer" >"$Scratch/peer" 2>&1 &
PeerPid=$!
# SIGTERM, not SIGINT: a script's background job starts with SIGINT ignored, so a SIGINT that
# came before the peer set its handler would be lost and the wait below would never end.
StopPeer()
{
	if kill -0 "$PeerPid" 2>/dev/null; then
		kill -TERM "$PeerPid" 2>/dev/null || true
		wait "$PeerPid" 2>/dev/null || true
	fi
	wait "$PrefixPid" 2>/dev/null || true
}
CleanUp()
{
	StopPeer
	rm -rf "$Scratch"
}
trap CleanUp EXIT

set +e
"$Binaries/WeftaEditorHost" --project "$Project" 2>&1 | tee "$Scratch/host"
Status=${PIPESTATUS[0]}
set -e
StopPeer

# A second editor run on the same project loads what the first one saved.
echo
echo "A second editor run on the project loads the saved assets:"
set +e
"$Binaries/WeftaEditorHost" --project "$Project" --list-assets 2>"$Scratch/lister-log" | tee "$Scratch/lister"
ListStatus=${PIPESTATUS[0]}
set -e
if [ "$Status" -eq 0 ] && [ "$ListStatus" -ne 0 ]; then
	Status=$ListStatus
fi

# The host's result comes last, after the peer has said all it had to say.
echo
echo "Result of the editor host (exit status $Status):"
grep -E '^(Window menu|Connected|Toolbar|Update:|Garment|Avatar|Viewport|Tree|Save menu|Animation editor|Wefta >|Window closed)[:; ]|^    Number of |^Saved [0-9]+ of |^WeftaEditorHost: |^Editor (closed|did not start)' "$Scratch/host" |
	sed 's/^/  /' || true
grep -E '^Assets of the project|not loaded' "$Scratch/lister" | sed 's/^/  second run: /' || true
# The animation the host sent back, as the design application received it (the same poses).
grep -E '^\[peer\] Joint animation received' "$Scratch/peer-log" | sed 's/^/  /' || true
echo "The project folder stays: $Project"
exit "$Status"
