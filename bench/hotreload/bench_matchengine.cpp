// Prints how long matching a changed QML file against its stored version takes, with the
// rewriting of its auto ids, for generated documents of growing length (or of the line counts
// given as arguments).

#include "matchengine.h"
#include "model/comparisonmodel.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTextStream>

namespace {

// A document of about the given number of lines in which every object carries auto ids
// numbered from firstId on, as the live engine stores it. The variant changes some values.
// Dense documents put small objects on single lines (about 0.6 objects a line), plain ones
// give each object a few lines of properties (about 0.15 objects a line).
class DocumentWriter
{
public:
    enum Style { Dense, Plain };

    DocumentWriter(Style style, int firstId, int variant)
        : m_style(style)
        , m_id(firstId)
        , m_variant(variant)
    {
    }

    QString write(int lineCount)
    {
        m_out << "import QtQuick 2.15\nimport QtQuick.Controls 2.15\n\nItem {" << componentId()
              << elementId() << "\n    id: root\n";
        m_lines = 5;
        int group = 0;
        while (m_lines < lineCount - 1)
            writeGroup(group++, lineCount - 1);
        m_out << "}\n";
        return m_text;
    }

private:
    void writeGroup(int group, int lineCount)
    {
        m_out << "    Column {" << elementId() << "\n        spacing: " << group % 7 << "\n";
        m_lines += 2;
        for (int i = 0; i < 12 && m_lines < lineCount - 15; ++i) {
            const int n = group * 12 + i;
            m_out << "        Rectangle {" << elementId() << "\n"
                  << "            id: rect" << n << "\n"
                  << "            width: " << (n + m_variant) % 90 + 10 << "; height: 20\n"
                  << "            color: \"#" << QString::number(n * 2654435761u % 0xffffff, 16)
                  << "\"\n";
            if (m_style == Dense) {
                m_out << "            Text {" << elementId() << " text: \"item " << n
                      << "\"; font.pixelSize: 12 }\n"
                      << "            MouseArea {" << elementId()
                      << " anchors.fill: parent; onClicked: rect" << n << ".opacity = 0.5 }\n"
                      << "            Behavior on width {" << elementId() << " NumberAnimation {"
                      << elementId() << " duration: 100 } }\n";
                m_lines += 8;
            } else {
                m_out << "            radius: 4\n"
                      << "            border.width: 1\n"
                      << "            anchors { left: parent.left; leftMargin: " << n % 10 << " }\n"
                      << "            Text {" << elementId() << "\n"
                      << "                text: \"item " << n << "\"\n"
                      << "                font.pixelSize: 12\n"
                      << "                anchors.centerIn: parent\n"
                      << "            }\n"
                      << "            function twice(v) { return v * 2 }\n"
                      << "            onWidthChanged: { console.log(width) }\n";
                m_lines += 15;
            }
            m_out << "        }\n";
        }
        m_out << "    }\n";
        m_lines += 1;
    }

    QString elementId()
    {
        return QStringLiteral(" property string __zento_live_id_element: \"ZENTO_ID_4711_%1\";")
                .arg(m_id++);
    }
    QString componentId()
    {
        return QStringLiteral(" property string __zento_live_id_component: "
                              "\"ZENTO_COMPONENT_ID_4711_%1\";")
                .arg(m_id++);
    }

    QString m_text;
    QTextStream m_out {&m_text};
    Style m_style;
    int m_id;
    int m_variant;
    int m_lines = 0;
};

} // namespace

namespace {

struct Figures
{
    int objects;
    int bytes;
    int runs;
    double storedMs;
    double readMs;
    double readerMs;
};

bool measure(DocumentWriter::Style style, int lines, Figures *figures)
{
    const QString original = DocumentWriter(style, 1, 0).write(lines);
    const QString versions[] = {DocumentWriter(style, 5000000, 1).write(lines),
                                DocumentWriter(style, 6000000, 2).write(lines)};
    const QString path = QStringLiteral("/project/qml/Main.qml");
    figures->objects = original.count(QStringLiteral("__zento_live_id_element"));
    figures->bytes = original.toUtf8().size();
    figures->runs = qMax(6, 100000 / lines);

    ComparisonModel model;
    MatchEngine engine(&model);
    QString stored = engine.match(QString(), original, path);
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < figures->runs; ++run)
        stored = engine.match(stored, versions[run % 2], path);
    figures->storedMs = timer.nsecsElapsed() / 1e6 / figures->runs;

    // Every object keeps its first id.
    if (stored.contains(QStringLiteral("_4711_50000"))
        || stored.contains(QStringLiteral("_4711_60000")) || stored.contains(QStringLiteral("_NEW"))
        || stored.size() != original.size()) {
        return false;
    }

    ComparisonModel otherModel;
    MatchEngine otherEngine(&otherModel);
    timer.restart();
    for (int run = 0; run < figures->runs; ++run)
        otherEngine.match(original, versions[run % 2], path);
    figures->readMs = timer.nsecsElapsed() / 1e6 / figures->runs;

    QQmlJS::SimpleReader reader;
    timer.restart();
    for (int run = 0; run < figures->runs; ++run)
        reader.readFromSource(versions[run % 2]);
    figures->readerMs = timer.nsecsElapsed() / 1e6 / figures->runs;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> lineCounts = {500, 1000, 5000, 20000};
    if (argc > 1) {
        lineCounts.clear();
        for (int i = 1; i < argc; ++i)
            lineCounts.append(QByteArray(argv[i]).toInt());
    }

    // stored: the old text is the text the engine returned for the file before, as in the live
    // engine; read: any other old text, which is read again. read: one read of the new text.
    QTextStream out(stdout);
    out << "style\tlines\tobjects\tbytes\truns\tms/match stored\tms/match read\tms/read\n";
    for (const auto style : {DocumentWriter::Plain, DocumentWriter::Dense}) {
        for (int lines : qAsConst(lineCounts)) {
            Figures figures {};
            if (!measure(style, lines, &figures)) {
                out << "unexpected result for " << lines << " lines\n";
                return 1;
            }
            out << (style == DocumentWriter::Dense ? "dense" : "plain") << "\t" << lines << "\t"
                << figures.objects << "\t" << figures.bytes << "\t" << figures.runs << "\t"
                << QString::number(figures.storedMs, 'f', 2) << "\t\t"
                << QString::number(figures.readMs, 'f', 2) << "\t\t"
                << QString::number(figures.readerMs, 'f', 2) << "\n";
        }
    }
    return 0;
}
