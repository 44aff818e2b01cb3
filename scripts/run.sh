#!/usr/bin/env bash
# The main job: installs what is missing, builds, and starts the live server on a project
# (the bundled sample unless a folder is given); the server starts the desktop live client
# beside it, which receives and runs the project and reloads it when a file is saved.
# Without a display both run under Xvfb and a screenshot is saved.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh

server=build/live/server/ZentoLiveServer
project=${1:-catalogue/sample}
if [ -n "${DISPLAY:-}" ]; then
    exec "$server" "$project"
fi

shot=${ZENTO_SCREENSHOT:-build/liveserver.png}
seconds=${ZENTO_RUN_SECONDS:-0}
echo "No DISPLAY: running the live server and its desktop client under Xvfb."
echo "A screenshot is saved to $shot after 8 seconds; both then keep running"
echo "(set ZENTO_RUN_SECONDS to stop them after that many seconds; Ctrl+C ends them)."
exec xvfb-run -a -s "-screen 0 1400x900x24" bash -c '
    "$1" "$4" &
    pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    sleep 8
    import -window root "$2" && echo "Screenshot: $2"
    if [ "$3" -gt 0 ]; then sleep "$3"; else wait $pid; fi
' run "$server" "$shot" "$seconds" "$project"
