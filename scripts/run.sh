#!/usr/bin/env bash
# The main job: installs what is missing, builds, and starts the live client in a real window
# showing its start screen. Without a display it runs under Xvfb and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh

client=build/live/client/ZentoLiveClient
if [ -n "${DISPLAY:-}" ]; then
    exec "$client" "$@"
fi

shot=${ZENTO_SCREENSHOT:-build/liveclient.png}
seconds=${ZENTO_RUN_SECONDS:-0}
echo "No DISPLAY: running the live client under Xvfb."
echo "A screenshot is saved to $shot after 5 seconds; the client then keeps running"
echo "(set ZENTO_RUN_SECONDS to stop it after that many seconds; Ctrl+C ends it)."
exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$1" "${@:4}" &
    pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    sleep 5
    import -window root "$2" && echo "Screenshot: $2"
    if [ "$3" -gt 0 ]; then sleep "$3"; else wait $pid; fi
' run "$client" "$shot" "$seconds" "$@"
