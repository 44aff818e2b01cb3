// Prints how long a hot reload takes to find what changed when one line of a QML file was
// edited: the match of the new text with the stored one, then the diffs and the change list,
// for generated documents of growing length (or of the line counts given as arguments).

#include "matchengine.h"
#include "model/comparisonmodel.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QTextStream>
#include <QtCore/QVector>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <time.h>

// Qt 5.15 private API: the toolkit's own QML parser, measured on its own.
#include <private/qqmljsengine_p.h>
#include <private/qqmljslexer_p.h>
#include <private/qqmljsparser_p.h>

namespace {

// A document of about the given number of lines with about 0.3 objects a line, every object
// with auto ids numbered from firstId on, as the live engine stores it. The edited rectangle,
// if any, gets another width.
QString writeDocument(int lineCount, int firstId, int editedRectangle = -1, int width = 0)
{
    int id = firstId;
    const auto elementId = [&id] {
        return QStringLiteral(" property string __zento_live_id_element: \"ZENTO_ID_4711_%1\";")
                .arg(id++);
    };

    QString text;
    QTextStream out(&text);
    out << "import QtQuick 2.15\n\nItem {"
        << QStringLiteral(" property string __zento_live_id_component: "
                          "\"ZENTO_COMPONENT_ID_4711_%1\";")
                    .arg(id++)
        << elementId() << "\n    id: root\n";
    int lines = 4;
    int n = 0;
    for (int group = 0; lines < lineCount - 12; ++group) {
        out << "    Column {" << elementId() << "\n        spacing: " << group % 7 << "\n";
        lines += 3;
        for (int i = 0; i < 12 && lines < lineCount - 12; ++i, ++n) {
            out << "        Rectangle {" << elementId() << "\n"
                << "            id: rect" << n << "\n"
                << "            width: " << (n == editedRectangle ? width : n % 90 + 10)
                << "; height: 20\n"
                << "            color: \"#" << QString::number(n * 2654435761u % 0xffffff, 16)
                << "\"\n"
                << "            radius: 4\n"
                << "            border.width: 1\n"
                << "            Text {" << elementId() << " text: \"item " << n
                << "\"; font.pixelSize: 12 }\n"
                << "            MouseArea {" << elementId()
                << " anchors.fill: parent; onClicked: rect" << n << ".opacity = 0.5 }\n"
                << "            function twice(v) { return v * 2 }\n"
                << "        }\n";
            lines += 10;
        }
        out << "    }\n";
    }
    out << "}\n";
    out.flush();
    return text;
}

// Processor time of this thread in nanoseconds: on a machine busy with other work it stays near
// what the work takes when the machine is idle.
qint64 threadCpuNs()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The allocator sorts the memory that a run freed when a larger block is next asked for: asked
// for at the end of each timed run, so that a run pays for what it freed itself and not the run
// of another size that follows it.
void settleAllocator()
{
    void *volatile block = malloc(64 * 1024 + 40);
    free(block);
}

// The median of the runs: other work on the machine makes single runs slow.
double medianMs(QVector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    return nanoseconds.isEmpty() ? 0 : nanoseconds.at(nanoseconds.size() / 2) / 1e6;
}

// The toolkit's parser alone, as the document reader runs it.
bool parseWithToolkit(const QString &text)
{
    QQmlJS::Engine engine;
    QQmlJS::Lexer lexer(&engine);
    QQmlJS::Parser parser(&engine);
    lexer.setCode(text, 1, true);
    return parser.parse();
}

bool readWithReader(const QString &text)
{
    QQmlJS::SimpleReader reader;
    return !reader.readFromSource(text).isNull();
}

// One document size: its texts, an engine that matched the first of them, and the times of
// the runs.
struct Case
{
    explicit Case(int lineCount)
        : lines(lineCount)
        , engine(&model)
    {
        const QString original = writeDocument(lines, 1);
        const int rectangles = original.count(QStringLiteral("Rectangle {"));
        // Two edits of the same line, with new ids as a fresh save brings them.
        versions[0] = writeDocument(lines, 5000000, rectangles / 2, 111);
        versions[1] = writeDocument(lines, 6000000, rectangles / 2, 222);
        objects = original.count(QStringLiteral("__zento_live_id_element"));
        model.documentDirectory = QStringLiteral("/project/qml");
        stored = engine.match(QString(), original, path);
        model.deleteAll(false);
    }

    // Match, diff and change list of the next version; false unless it gave the one change.
    bool run(int index)
    {
        QElapsedTimer timer;
        const qint64 cpuStart = threadCpuNs();
        timer.start();
        stored = engine.match(stored, versions[index % 2], path);
        matchNs << timer.nsecsElapsed();

        engine.buildComponentMap(nullptr);
        engine.computeDiff();
        settleAllocator();
        totalNs << timer.nsecsElapsed();
        cpuNs << threadCpuNs() - cpuStart;
        diffNs << totalNs.constLast() - matchNs.constLast();

        // One change: the width of the edited rectangle.
        changes = model.changes.size();
        model.deleteAll(false);
        return changes == 1;
    }

    // The processor time of reading the new text once, as a match does: the toolkit's parser,
    // then the reader's walk of it.
    bool read()
    {
        qint64 cpuStart = threadCpuNs();
        if (!parseWithToolkit(versions[0]))
            return false;
        settleAllocator();
        parserNs << threadCpuNs() - cpuStart;
        cpuStart = threadCpuNs();
        if (!readWithReader(versions[0]))
            return false;
        settleAllocator();
        readerNs << threadCpuNs() - cpuStart;
        return true;
    }

    const QString path = QStringLiteral("/project/qml/Main.qml");
    const int lines;
    int objects = 0;
    int changes = 0;
    QString versions[2];
    QString stored;
    ComparisonModel model;
    MatchEngine engine;
    QVector<qint64> matchNs;
    QVector<qint64> diffNs;
    QVector<qint64> totalNs;
    QVector<qint64> cpuNs; // processor time of match, diff and change list
    QVector<qint64> parserNs;
    QVector<qint64> readerNs;
};

// Runs every case in turn, the same number of times each, so that all sizes see the same state
// of the machine (other work, caches, the allocator); every other round in reverse order.
template<typename Run>
bool interleave(const std::vector<std::unique_ptr<Case>> &cases, int runs, Run run)
{
    for (int index = 0; index < runs; ++index) {
        for (int i = 0; i < int(cases.size()); ++i) {
            Case &c = *cases.at(index % 2 ? cases.size() - 1 - i : i);
            if (!run(c, index))
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The engine's log lines are not part of the measurement.
    QLoggingCategory::setFilterRules(QStringLiteral("zento.hotreload.info=false"));
    QList<int> lineCounts = {1000, 5000, 20000};
    if (argc > 1) {
        lineCounts.clear();
        for (int i = 1; i < argc; ++i)
            lineCounts.append(QByteArray(argv[i]).toInt());
    }

    std::vector<std::unique_ptr<Case>> cases;
    QMap<int, const Case *> byLines;
    for (int lines : qAsConst(lineCounts)) {
        cases.push_back(std::make_unique<Case>(lines));
        byLines.insert(lines, cases.back().get());
    }

    QTextStream out(stdout);
    const int runs = 30;
    // One edit of a 5,000-line file as a user makes it: that file alone, run after run. (In the
    // shared loop below each size runs after the others, whose memory it finds in the caches.)
    double aloneMs = -1;
    if (byLines.contains(5000)) {
        Case alone(5000);
        for (int index = 0; index < runs; ++index) {
            if (!alone.run(index)) {
                out << "unexpected changes (" << alone.changes << ") for 5000 lines\n";
                return 1;
            }
        }
        aloneMs = medianMs(alone.totalNs);
    }
    if (!interleave(cases, runs, [](Case &c, int index) { return c.run(index); })) {
        for (const auto &c : cases) {
            if (c->changes != 1)
                out << "unexpected changes (" << c->changes << ") for " << c->lines << " lines\n";
        }
        return 1;
    }
    if (!interleave(cases, runs, [](Case &c, int) { return c.read(); })) {
        out << "a generated document did not read\n";
        return 1;
    }

    // Medians of the runs, all sizes measured in turn in one loop.
    out << "lines\tobjects\truns\tms match\tms diff+changes\tms total\tus/line\n";
    for (const auto &c : cases) {
        const double total = medianMs(c->totalNs);
        out << c->lines << "\t" << c->objects << "\t" << runs << "\t"
            << QString::number(medianMs(c->matchNs), 'f', 2) << "\t\t"
            << QString::number(medianMs(c->diffNs), 'f', 2) << "\t\t"
            << QString::number(total, 'f', 2) << "\t\t"
            << QString::number(total * 1000 / c->lines, 'f', 2) << "\n";
    }

    const auto figure
            = [](double value, int decimals = 1) { return QString::number(value, 'f', decimals); };
    if (const Case *small = byLines.value(5000)) {
        out << "5,000 lines: " << figure(aloneMs) << " ms (goal < 50 ms; "
            << (aloneMs < 50 ? "met" : "MISSED") << "); in the loop with the other sizes "
            << figure(medianMs(small->totalNs)) << " ms\n";
    }
    const Case *small = byLines.value(5000);
    const Case *large = byLines.value(20000);
    if (small && large) {
        // Linear: the cost of a line stays the same when the file grows fourfold.
        const auto perLine = [](const QVector<qint64> &large, const QVector<qint64> &small) {
            return (medianMs(large) / 20000) / qMax(1e-9, medianMs(small) / 5000);
        };
        const double ratio = perLine(large->totalNs, small->totalNs);
        out << "20,000 lines: " << figure(medianMs(large->totalNs)) << " ms, " << figure(ratio, 2)
            << "x the cost a line of 5,000 lines (goal: linear, <= 1.15x; "
            << (ratio <= 1.15 ? "met" : "MISSED") << ")\n";
        const double cpuRatio = perLine(large->cpuNs, small->cpuNs);
        out << "  processor time: " << figure(medianMs(small->cpuNs)) << " ms for 5,000 lines, "
            << figure(medianMs(large->cpuNs)) << " ms for 20,000 lines, " << figure(cpuRatio, 2)
            << "x the cost a line (goal <= 1.15x; " << (cpuRatio <= 1.15 ? "met" : "MISSED")
            << ")\n";

        // What the toolkit's parser takes of it, and the cost a line of everything else.
        out << "  the toolkit's parser alone: " << figure(medianMs(small->parserNs)) << " / "
            << figure(medianMs(large->parserNs)) << " ms, "
            << figure(perLine(large->parserNs, small->parserNs), 2) << "x the cost a line\n";
        out << "  the document reader (parser and its walk): " << figure(medianMs(small->readerNs))
            << " / " << figure(medianMs(large->readerNs)) << " ms, "
            << figure(perLine(large->readerNs, small->readerNs), 2)
            << "x the cost a line (goal <= 1.15x; "
            << (perLine(large->readerNs, small->readerNs) <= 1.15 ? "met" : "MISSED") << ")\n";
        const double restSmall = medianMs(small->cpuNs) - medianMs(small->parserNs);
        const double restLarge = medianMs(large->cpuNs) - medianMs(large->parserNs);
        const double restRatio = (restLarge / 20000) / qMax(1e-9, restSmall / 5000);
        out << "  all but the toolkit's parser: " << figure(restSmall) << " / " << figure(restLarge)
            << " ms, " << figure(restRatio, 2) << "x the cost a line (goal <= 1.15x; "
            << (restRatio <= 1.15 ? "met" : "MISSED") << ")\n";
    }
    return 0;
}
