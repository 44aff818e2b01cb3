// Prints how long the QML document reader takes for generated documents of growing size.

#include "reader/qmljssimplereader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTextStream>

namespace {

// Times repeated parses of synthetic QML text and prints one tab-separated row per document size.
// For each size, main builds the text once before the clock starts, parses it repeatedly with one
// reader, and counts the nodes of each resulting tree. A failed parse ends the run with exit code
// 1.
QString generateDocument(int objectCount)
{
    QString text;
    QTextStream out(&text);
    out << "import QtQuick 2.15\n\nItem {\n    id: root\n    property int count: " << objectCount
        << "\n";
    for (int i = 0; i < objectCount; ++i) {
        // The colour is the index in hex, padded to six digits: object 255 gets #0000ff.
        out << "    Rectangle {\n"
            << "        id: rect" << i << "\n"
            << "        x: " << i << "; y: root.height / 2\n"
            << "        color: \"#" << QString::number(i % 0xffffff, 16).rightJustified(6, '0')
            << "\"\n"
            << "        anchors { left: parent.left; leftMargin: " << i % 10 << " }\n"
            << "        Text { text: \"item " << i << "\"; font.pixelSize: 12 }\n"
            << "        function twice(v) { return v * 2 }\n"
            << "        onWidthChanged: { console.log(width) }\n"
            << "    }\n";
    }
    out << "}\n";
    return text;
}

// Counts the node itself plus its whole subtree by recursion; the node must not be null, which
// main checks first.
int countNodes(const QQmlJS::SimpleReaderNode::Ptr &node)
{
    int count = 1;
    for (const QQmlJS::SimpleReaderNode::Ptr &child : node->children())
        count += countNodes(child);
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "objects\tbytes\tnodes\truns\tms/read\tMB/s\n";

    for (int objects : {10, 100, 1000, 5000}) {
        const QString text = generateDocument(objects);
        // Keeps the total near 20,000 objects per size: 2000 runs for 10 objects, 4 for 5000. The
        // floor of 3 would apply from 6,667 objects up.
        const int runs = qMax(3, 20000 / objects);
        QQmlJS::SimpleReader reader;
        int nodes = 0;

        QElapsedTimer timer;
        timer.start();
        for (int run = 0; run < runs; ++run) {
            const QQmlJS::SimpleReaderNode::Ptr root = reader.readFromSource(text);
            if (!root || !reader.errors().isEmpty()) {
                out << "read failed: " << reader.errors().join(QString()) << "\n";
                return 1;
            }
            // Runs inside the timed loop, so the tree walk counts towards ms/read.
            nodes = countNodes(root);
        }
        const double ms = timer.nsecsElapsed() / 1e6 / runs;
        const double bytes = text.toUtf8().size();
        out << objects << "\t" << bytes << "\t" << nodes << "\t" << runs << "\t"
            << QString::number(ms, 'f', 3) << "\t"
            << QString::number(bytes / (ms / 1000.0) / 1e6, 'f', 1) << "\n";
    }
    return 0;
}
