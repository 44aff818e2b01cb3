// Prints how long a hot reload takes to find what changed when one line of a QML file was
// edited: the match of the new text with the stored one, then the diffs and the change list,
// for generated documents of growing length (or of the line counts given as arguments).

#include "comparisonmodel.h"
#include "matchengine.h"
#include "qmljssimplereader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QTextStream>
#include <QtCore/QVector>

#include <algorithm>
#include <functional>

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

// The median of the runs: other work on the machine makes single runs slow.
double medianMs(QVector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    return nanoseconds.isEmpty() ? 0 : nanoseconds.at(nanoseconds.size() / 2) / 1e6;
}

struct Figures
{
    int objects = 0;
    int runs = 0;
    int changes = 0;
    double matchMs = 0;
    double diffMs = 0;
    double totalMs = 0;
    double cpuMs = 0; // processor time of match, diff and change list
    double parserCpuMs = 0; // processor time of the toolkit's parser reading the new text once
    double readerCpuMs = 0; // the same for the document reader, which runs that parser
};

// The toolkit's parser alone, as the document reader runs it.
bool parseWithToolkit(const QString &text)
{
    QQmlJS::Engine engine;
    QQmlJS::Lexer lexer(&engine);
    QQmlJS::Parser parser(&engine);
    lexer.setCode(text, 1, true);
    return parser.parse();
}

// The median processor time of reading the text, in milliseconds.
double readCpuMs(const QString &text, int runs, const std::function<bool(const QString &)> &read)
{
    QVector<qint64> cpuNs;
    for (int run = 0; run < runs; ++run) {
        const qint64 cpuStart = threadCpuNs();
        if (!read(text))
            return -1;
        cpuNs << threadCpuNs() - cpuStart;
    }
    return medianMs(cpuNs);
}

bool measure(int lineCount, Figures *figures)
{
    const QString original = writeDocument(lineCount, 1);
    const int rectangles = original.count(QStringLiteral("Rectangle {"));
    // Two edits of the same line, with new ids as a fresh save brings them.
    const QString versions[] = {writeDocument(lineCount, 5000000, rectangles / 2, 111),
                                writeDocument(lineCount, 6000000, rectangles / 2, 222)};
    const QString path = QStringLiteral("/project/qml/Main.qml");
    figures->objects = original.count(QStringLiteral("__zento_live_id_element"));
    figures->runs = qMax(10, 100000 / lineCount);

    ComparisonModel model;
    model.documentDirectory = QStringLiteral("/project/qml");
    MatchEngine engine(&model);
    QString stored = engine.match(QString(), original, path);
    model.deleteAll(false);

    QElapsedTimer timer;
    QVector<qint64> matchNs;
    QVector<qint64> diffNs;
    QVector<qint64> totalNs;
    QVector<qint64> cpuNs;
    for (int run = 0; run < figures->runs; ++run) {
        const qint64 cpuStart = threadCpuNs();
        timer.start();
        stored = engine.match(stored, versions[run % 2], path);
        matchNs << timer.nsecsElapsed();

        engine.buildComponentMap(nullptr);
        engine.computeDiff();
        totalNs << timer.nsecsElapsed();
        cpuNs << threadCpuNs() - cpuStart;
        diffNs << totalNs.constLast() - matchNs.constLast();

        // One change: the width of the edited rectangle.
        figures->changes = model.changes.size();
        if (figures->changes != 1)
            return false;
        model.deleteAll(false);
    }
    figures->matchMs = medianMs(matchNs);
    figures->diffMs = medianMs(diffNs);
    figures->totalMs = medianMs(totalNs);
    figures->cpuMs = medianMs(cpuNs);

    // A match reads the new text once: the toolkit's parser, then the reader's walk of it.
    figures->parserCpuMs = readCpuMs(versions[0], figures->runs, parseWithToolkit);
    figures->readerCpuMs = readCpuMs(versions[0], figures->runs, [](const QString &text) {
        QQmlJS::SimpleReader reader;
        return !reader.readFromSource(text).isNull();
    });
    return figures->parserCpuMs >= 0 && figures->readerCpuMs >= 0;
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

    QTextStream out(stdout);
    // Medians of the runs.
    out << "lines\tobjects\truns\tms match\tms diff+changes\tms total\tus/line\n";
    QMap<int, double> totals;
    QMap<int, double> cpuTotals;
    QMap<int, Figures> all;
    for (int lines : qAsConst(lineCounts)) {
        Figures figures;
        if (!measure(lines, &figures)) {
            out << "unexpected changes (" << figures.changes << ") for " << lines << " lines\n";
            return 1;
        }
        const double total = figures.totalMs;
        totals.insert(lines, total);
        cpuTotals.insert(lines, figures.cpuMs);
        all.insert(lines, figures);
        out << lines << "\t" << figures.objects << "\t" << figures.runs << "\t"
            << QString::number(figures.matchMs, 'f', 2) << "\t\t"
            << QString::number(figures.diffMs, 'f', 2) << "\t\t" << QString::number(total, 'f', 2)
            << "\t\t" << QString::number(total * 1000 / lines, 'f', 2) << "\n";
    }
    if (totals.contains(5000)) {
        out << "5,000 lines: " << QString::number(totals.value(5000), 'f', 1)
            << " ms (goal < 50 ms; " << (totals.value(5000) < 50 ? "met" : "MISSED") << ")\n";
    }
    if (totals.contains(5000) && totals.contains(20000)) {
        // Linear: the cost of a line stays the same when the file grows fourfold.
        const double ratio = (totals.value(20000) / 20000) / (totals.value(5000) / 5000);
        out << "20,000 lines: " << QString::number(totals.value(20000), 'f', 1) << " ms, "
            << QString::number(ratio, 'f', 2)
            << "x the cost a line of 5,000 lines (goal: linear, <= 1.15x; "
            << (ratio <= 1.15 ? "met" : "MISSED") << ")\n";
        const double cpuRatio = (cpuTotals.value(20000) / 20000) / (cpuTotals.value(5000) / 5000);
        out << "  processor time: " << QString::number(cpuTotals.value(5000), 'f', 1)
            << " ms for 5,000 lines, " << QString::number(cpuTotals.value(20000), 'f', 1)
            << " ms for 20,000 lines, " << QString::number(cpuRatio, 'f', 2)
            << "x the cost a line\n";

        // What the toolkit's parser takes of it, and the cost a line of everything else.
        const Figures &small = all[5000];
        const Figures &large = all[20000];
        const auto perLine = [](double large, double small) {
            return (large / 20000) / qMax(1e-9, small / 5000);
        };
        const auto figure = [](double value) { return QString::number(value, 'f', 2); };
        out << "  the toolkit's parser alone: " << QString::number(small.parserCpuMs, 'f', 1)
            << " / " << QString::number(large.parserCpuMs, 'f', 1) << " ms, "
            << figure(perLine(large.parserCpuMs, small.parserCpuMs)) << "x the cost a line\n";
        out << "  the document reader (parser and its walk): "
            << QString::number(small.readerCpuMs, 'f', 1) << " / "
            << QString::number(large.readerCpuMs, 'f', 1) << " ms, "
            << figure(perLine(large.readerCpuMs, small.readerCpuMs)) << "x the cost a line\n";
        const double restSmall = small.cpuMs - small.parserCpuMs;
        const double restLarge = large.cpuMs - large.parserCpuMs;
        out << "  all but the toolkit's parser: " << QString::number(restSmall, 'f', 1) << " / "
            << QString::number(restLarge, 'f', 1) << " ms, "
            << figure(perLine(restLarge, restSmall)) << "x the cost a line (goal <= 1.15x; "
            << (perLine(restLarge, restSmall) <= 1.15 ? "met" : "MISSED") << ")\n";
    }
    return 0;
}
