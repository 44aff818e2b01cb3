// Prints how long matching a changed QML file against its stored version takes, with the
// rewriting of its auto ids, for generated documents of growing length.

#include "comparisonmodel.h"
#include "matchengine.h"
#include "qmljssimplereader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTextStream>

namespace {

// A document of about the given number of lines in which every object carries auto ids
// numbered from firstId on, as the live engine stores it. The variant changes some values.
class DocumentWriter
{
public:
    DocumentWriter(int firstId, int variant)
        : m_id(firstId)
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
        for (int i = 0; i < 12 && m_lines < lineCount - 9; ++i) {
            const int n = group * 12 + i;
            m_out << "        Rectangle {" << elementId() << "\n"
                  << "            id: rect" << n << "\n"
                  << "            width: " << (n + m_variant) % 90 + 10 << "; height: 20\n"
                  << "            color: \"#" << QString::number(n * 2654435761u % 0xffffff, 16)
                  << "\"\n"
                  << "            Text {" << elementId() << " text: \"item " << n
                  << "\"; font.pixelSize: 12 }\n"
                  << "            MouseArea {" << elementId()
                  << " anchors.fill: parent; onClicked: rect" << n << ".opacity = 0.5 }\n"
                  << "            Behavior on width {" << elementId() << " NumberAnimation {"
                  << elementId() << " duration: 100 } }\n"
                  << "        }\n";
            m_lines += 8;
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
    int m_id;
    int m_variant;
    int m_lines = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "lines\tobjects\tbytes\truns\tms/match\tms/read\n";

    for (int lines : {500, 1000, 5000, 20000}) {
        const QString oldText = DocumentWriter(1, 0).write(lines);
        const QString newText = DocumentWriter(5000000, 1).write(lines);
        const int objects = oldText.count(QStringLiteral("__zento_live_id_element"));
        const int runs = qMax(5, 100000 / lines);
        const QString path = QStringLiteral("/project/qml/Main.qml");

        ComparisonModel model;
        MatchEngine engine(&model);
        QString stored;
        QElapsedTimer timer;
        timer.start();
        for (int run = 0; run < runs; ++run)
            stored = engine.match(oldText, newText, path);
        const double matchMs = timer.nsecsElapsed() / 1e6 / runs;

        // Every object keeps its old id.
        if (stored.contains(QStringLiteral("_4711_50000"))
            || stored.contains(QStringLiteral("_NEW")) || stored.size() != oldText.size()) {
            out << "unexpected result for " << lines << " lines\n";
            return 1;
        }

        QQmlJS::SimpleReader reader;
        timer.restart();
        for (int run = 0; run < runs; ++run)
            reader.readFromSource(newText);
        const double readMs = timer.nsecsElapsed() / 1e6 / runs;

        out << oldText.count(QLatin1Char('\n')) << "\t" << objects << "\t"
            << oldText.toUtf8().size() << "\t" << runs << "\t" << QString::number(matchMs, 'f', 2)
            << "\t" << QString::number(readMs, 'f', 2) << "\n";
    }
    return 0;
}
