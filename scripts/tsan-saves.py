#!/usr/bin/env python3
"""Runs the live client of a ThreadSanitizer build on a small project whose objects are made and
end on other threads (a worker script, a list model it fills, images read asynchronously, an
asynchronous loader) while saves are applied, and sorts what ThreadSanitizer reports: races on
memory that our own sources touch, memory that another thread made and handed to our code
through Qt's event queues (Qt's locks are not seen by the sanitizer unless Qt is built with
it), and the rest, in Qt alone.

usage: scripts/tsan-saves.py [BUILD_DIR] [--saves N] [--regression DIR]
  BUILD_DIR defaults to build-tsan (cmake -DZENTO_SANITIZE=thread; ninja ZentoLiveClient);
  DIR, the regression runner's folder (for its fake server), defaults to ../shared/regression.
Exits 1 when our own sources race, or the client died; prints where the reports are.
"""
import argparse, glob, os, re, struct, sys, time, zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def png(width, height, rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


WORKER = b"""WorkerScript.onMessage = function(message) {
    message.rows.clear();
    for (var i = 0; i < 20; ++i)
        message.rows.append({ n: i + message.count, text: "row " + i });
    message.rows.sync();
    WorkerScript.sendMessage({ count: message.count });
}
"""

MAIN = """import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    id: root
    width: 320; height: 240; visible: true
    property int replies: 0
    ListModel { id: rows }
    WorkerScript {
        id: worker
        source: "worker.js"
        onMessage: root.replies = messageObject.count
    }
    Timer {
        interval: 40; repeat: true; running: true
        onTriggered: worker.sendMessage({ count: root.replies + 1, rows: rows })
    }
    Repeater {
        model: 4
        Image {
            asynchronous: true; cache: false
            source: "dot.png"
            x: index * 24; width: 16; height: 16
            sourceSize.width: 8 + (root.replies + index) %% 12
        }
    }
    Loader {
        asynchronous: true
        active: root.replies %% 2 === 0
        sourceComponent: Rectangle { width: 10; height: 10; color: "%(color)s" }
    }
    ListView {
        y: 40; width: 200; height: 150
        model: rows
        delegate: Text { text: model.text + " %(step)d" }
    }
%(extra)s}
"""


def main_qml(step):
    extra = "".join('    Rectangle { x: %d; y: 200; width: 8; height: 8; color: "red" }\n' % (10 * i)
                    for i in range(step % 4))
    color = ("blue", "green", "orange")[step % 3]
    return (MAIN % {"step": step, "color": color, "extra": extra}).encode()


ACCESS = re.compile(r"^  (?:Atomic )?(?:Read|Write|Previous (?:atomic )?(?:read|write))\b", re.I)
FRAME = re.compile(r"^\s+#\d+ (?:0x[0-9a-f]+ )?(.*?) (\S+?)(?::\d+)*(?: \(.*\))?$")


def racing_frame(stack, build):
    """Where an access happened: its first frame past the sanitizer's own and the inlined code of
    the headers of the compiler's and Qt's (a frame of a Qt library ends the search: Qt's code)."""
    for line in stack:
        m = FRAME.match(line)
        if not m:
            continue
        where = m.group(2)
        if "libsanitizer" in where or where.startswith("/usr/include/"):
            continue
        if where == "<null>":
            return None
        return os.path.realpath(os.path.join(build, where))
    return None


def own_access(report, build):
    """"race" when both racing accesses touched the memory and one of them in our own sources;
    "handover" when one side only made or freed the memory and our code used it in another
    thread: memory handed over through Qt's event queues and reference counts, whose ordering a
    Qt built without the sanitizer does not show it; None when neither is in our own sources."""
    sections, current = [], None
    for line in report.splitlines():
        if ACCESS.match(line):
            current = []
            sections.append(current)
        elif re.match(r"^  \S", line):
            current = None
        elif current is not None:
            current.append(line)
    made = [any(re.search(r"#0 .*\b(malloc|calloc|realloc|free|operator (?:new|delete))\b", l)
                for l in stack[:1])
            for stack in sections]
    ours = any(not m and (racing_frame(stack, build) or "").startswith(ROOT + os.sep)
               for stack, m in zip(sections, made))
    if not ours:
        return None
    return "handover" if any(made) else "race"


def main():
    args = argparse.ArgumentParser()
    args.add_argument("build", nargs="?", default=os.path.join(ROOT, "build-tsan"))
    args.add_argument("--saves", type=int, default=12)
    args.add_argument("--regression", default=os.path.join(os.path.dirname(ROOT), "shared", "regression"))
    a = args.parse_args()
    sys.path.insert(0, a.regression)
    import peers
    import livepeer

    client = next(iter(glob.glob(os.path.join(a.build, "**", "ZentoLiveClient"), recursive=True)), None)
    if not client:
        sys.exit("no ZentoLiveClient under %s" % a.build)
    logs = peers.tmpdir("tsan-saves-")
    env = peers.isolated_env(logs)
    env["TSAN_OPTIONS"] = "log_path=%s/tsan halt_on_error=0 report_signal_unsafe=0" % logs
    server = livepeer.FakeServer().start()
    proc = peers.Proc([client, "--liveclient-mode", "ws://localhost:%d" % server.port], env)
    try:
        server.wait_connect(120)
        server.bulk_send("TsanSaves", "qml/Main.qml",
                         {"qml/Main.qml": main_qml(0), "qml/worker.js": WORKER, "qml/dot.png": png(4, 4, (0, 90, 200))})
        time.sleep(8)
        for step in range(1, a.saves + 1):
            server.send_document("qml/Main.qml", main_qml(step))
            time.sleep(3)
        died = not proc.alive()
    finally:
        proc.stop()
        server.close()

    reports = []
    for path in sorted(glob.glob(os.path.join(logs, "tsan*"))):
        text = open(path, errors="replace").read()
        reports += [r for r in text.split("==================\n") if "WARNING: ThreadSanitizer" in r]
    kinds = [own_access(r, a.build) for r in reports]
    ours = [r for r, k in zip(reports, kinds) if k == "race"]
    print("saves: %d; ThreadSanitizer reports: %d; raced on in our own sources: %d; memory handed "
          "to our code through Qt's queues: %d; client %s"
          % (a.saves, len(reports), len(ours), kinds.count("handover"), "died" if died else "ran to the end"))
    print("reports and the client's output kept in", logs)
    with open(os.path.join(logs, "client.txt"), "w") as out:
        out.write(proc.text())
    for r in ours:
        print(r)
    sys.exit(1 if ours or died else 0)


if __name__ == "__main__":
    main()
