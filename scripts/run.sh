#!/usr/bin/env bash
# The main job: installs what is missing, builds, and starts the live server on a project
# (a copy of the bundled sample, build/sample, unless a folder is given); the server starts
# the desktop live client beside it, which receives and runs the project and reloads it when
# a file is saved.
# Without a display both run under Xvfb and two screenshots are saved: the client's start
# screen while it connects, before the project arrives, and the project running.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh

server=build/live/server/ZentoLiveServer
if [ $# -gt 0 ]; then
    project=$1
else
    # The bundled sample runs from a copy under build/, so that saving it while the server
    # runs leaves the checked-in files as they are. Files edited in the copy are kept: only
    # files that are missing there, or older than the sample's, are copied again.
    project=build/sample
    mkdir -p "$project"
    cp -R -u catalogue/sample/. "$project"/
fi
# Outside a desktop session (a root shell, a board's console) there is no runtime folder:
# give the two programs a private one instead of letting each warn and pick one in /tmp.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$PWD/build/xdg-runtime
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
fi
if [ -n "${DISPLAY:-}" ]; then
    exec "$server" "$project"
fi

start_shot=${ZENTO_START_SCREENSHOT:-build/liveclient-start.png}
shot=${ZENTO_SCREENSHOT:-build/liveserver.png}
seconds=${ZENTO_RUN_SECONDS:-0}
echo "No DISPLAY: running the live server and its desktop client under Xvfb."
echo "Screenshots: $start_shot (the client's start screen, before the project arrives)"
echo "and $shot (the project running); both programs then keep running"
echo "(set ZENTO_RUN_SECONDS to stop them after that many seconds; Ctrl+C ends them)."
exec xvfb-run -a -s "-screen 0 1400x900x24" bash -c '
    server=$1 project=$2 start_shot=$3 shot=$4 seconds=$5
    "$server" "$project" &
    pid=$!
    trap "kill -CONT $pid 2>/dev/null; kill $pid 2>/dev/null" EXIT

    # Waits up to $1 tenths of a second for the command that follows to succeed.
    wait_for() {
        local tries=$1
        shift
        until "$@"; do
            tries=$((tries - 1))
            [ "$tries" -gt 0 ] || return 1
            sleep 0.1
        done
    }
    client_window() {
        xwininfo -root -tree 2>/dev/null | grep -q "\"Zento Live Client\""
    }

    # The server starts the client as a child process (beside short-lived other ones). Held
    # for a moment, the server cannot complete the client connection, so the start screen
    # stays up while the client connects.
    if wait_for 300 pgrep -P "$pid" -f ZentoLiveClient >/dev/null; then
        kill -STOP "$pid"
        if wait_for 300 client_window; then
            sleep 2
            import -window root "$start_shot" && echo "Screenshot: $start_shot"
        else
            echo "The client start screen did not show; no start screenshot." >&2
        fi
        kill -CONT "$pid"
    else
        echo "The server started no client; no start screenshot." >&2
    fi

    sleep 6
    import -window root "$shot" && echo "Screenshot: $shot"
    if [ "$seconds" -gt 0 ]; then sleep "$seconds"; else wait $pid; fi
' run "$server" "$project" "$start_shot" "$shot" "$seconds"
