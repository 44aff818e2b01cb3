// The store inserts the hidden auto ids into the text of a saved file and brings the nodes it
// read from the text in line with the text with the ids, instead of reading that once more: the
// nodes must be those that reading it gives.
#include "../hotreload/randomproject.h"

#include <zentoliveengine.h>

#include "reader/qmljssimplereader.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtTest/qtest.h>

using QQmlJS::SimpleReaderNode;

namespace {

// All that the reader records of the nodes, the properties by name.
QString dumpTree(const SimpleReaderNode *node, const QString &indent = QString())
{
    // A null node dumps as "-", so a text that fails to read on one side still gives a dump that
    // can be compared, and it differs from the dump of a real tree.
    if (!node)
        return QStringLiteral("-");
    QString out;
    // QDebug puts QStrings in quotes and escapes line breaks inside them, so a definition text of
    // several lines stays on one line of the dump and an empty text still shows as "". With
    // nospace() the separators have to be written out here.
    QDebug(&out).nospace() << indent << node->name() << ' ' << node->line << ':' << node->column
                           << ' ' << node->definitionText << ' ' << node->initializerText << ' '
                           << node->firstTypeSegment << ' ' << node->boundProperty << ' '
                           << node->inlineComponentName << ' ' << node->isOnBinding << ' '
                           << node->elementAutoId() << ' ' << node->componentAutoId() << '\n';
    // Sorted, so the order in which the two trees give their property names makes no difference.
    // Functions, signals, enums and children are dumped as they come, so their order does count.
    QStringList names = node->propertyNames();
    names.sort();
    for (const QString &name : qAsConst(names)) {
        // The type id is written after the property so that two values that print alike but are
        // held as different types still give different dumps.
        const QQmlJS::PropertyDefinition &property = node->property(name);
        QDebug(&out).nospace() << indent << "  " << name << ' ' << property << ' '
                               << property.value.userType() << '\n';
    }
    for (const QQmlJS::FunctionDefinition &function : node->functions) {
        QDebug(&out).nospace() << indent << "  " << function.name << ' ' << function.body << ' '
                               << function.line << ':' << function.column << '\n';
    }
    for (const QQmlJS::SignalDefinition &signal : node->signalDefinitions())
        QDebug(&out).nospace() << indent << "  signal " << signal.name << ' ' << signal.line
                               << '\n';
    for (const QQmlJS::EnumDefinition &definition : node->enums) {
        QDebug(&out).nospace() << indent << "  enum " << definition.name << ' ' << definition.text
                               << ' ' << definition.line << '\n';
    }
    for (auto it = node->unreadStatements.cbegin(); it != node->unreadStatements.cend(); ++it)
        QDebug(&out).nospace() << indent << "  unread " << it.key() << ' ' << it.value() << '\n';
    // Children are indented four spaces further than their parent, so a node that hangs under the
    // wrong parent changes the dump even when its own fields are right.
    for (const SimpleReaderNode::Ptr &child : node->children())
        out += dumpTree(child.data(), indent + QStringLiteral("    "));
    return out;
}

} // namespace

class tst_AutoIdNodes : public QObject
{
    Q_OBJECT

private slots:
    void nodesAsRead_data();
    void nodesAsRead();
    void randomProjects();
    void filesOfTheRepository();

private:
    // The data table holds these as int, since the enum is private to the class and not registered
    // as a metatype; nodesAsRead() casts the result of compare() back to match.
    enum Outcome { NotBrought, Brought, Differs };
    // Whether the nodes were brought in line, and if so, whether they are those read.
    Outcome compare(const QString &text);

    ZentoLiveEngine m_engine;
};

// Reads the text once, lets the engine insert the ids and adjust the nodes behind root, then reads
// the text with the ids afresh and compares the two dumps. The dump of root has to be taken after
// insertCustomIds(), because that call is what changes the nodes.
tst_AutoIdNodes::Outcome tst_AutoIdNodes::compare(const QString &text)
{
    QQmlJS::SimpleReader reader;
    const SimpleReaderNode::Ptr root = reader.readFromSource(text);
    bool updated = false;
    const QString withIds = m_engine.insertCustomIds(
            root, text, QStringLiteral("/cache/P/qml/Main.qml"), &updated);
    // When updated stays false there are no adjusted nodes to compare, so this outcome says
    // nothing about whether they would have been right.
    if (!updated)
        return NotBrought;
    // The pointer to the freshly read tree is a temporary that lives until the end of this
    // statement, which is long enough for dumpTree() to walk the nodes behind data().
    const QString read = dumpTree(QQmlJS::SimpleReader().readFromSource(withIds).data());
    const QString brought = dumpTree(root.data());
    if (read != brought) {
        qWarning().noquote() << "Text:" << text << "\nRead:\n" << read << "\nBrought:\n" << brought;
        return Differs;
    }
    return Brought;
}

void tst_AutoIdNodes::nodesAsRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");

    const QString header = "import QtQuick 2.15\n";
    // Two Rectangles follow other objects on the same line: text inserted for an earlier object
    // moves the place of the later ones, which their nodes have to follow.
    QTest::newRow("objects on one line")
            << header + "Item { Rectangle { width: 2; Text { text: \"a\" } } Rectangle {} }"
            << int(Brought);
    QTest::newRow("objects on lines of their own")
            << header + "Item {\n    width: 10\n    Rectangle {\n        color: \"red\"\n    }\n}\n"
            << int(Brought);
    QTest::newRow("bindings, handlers and functions after objects on their lines") << header
                    + "Item { id: root; Rectangle { x: root.width + 1; onXChanged: { y = 2 } "
                      "function f(a) { return a * 2 } } property int n: 3; signal s(int a)\n"
                      "    enum Mode { A, B }\n    Text { text: \"ü\\t\" + n }\n}" << int(Brought);
    QTest::newRow("inline component, object held by a property, on-binding") << header
                    + "Item {\n    component Btn: Rectangle { width: 1 }\n    Btn { height: 2 }\n"
                      "    property Item held: Item { width: 3 }\n"
                      "    NumberAnimation on x { to: 4 }\n    states: [State { name: \"a\" }, "
                      "State { name: \"b\" }]\n}" << int(Brought);
    QTest::newRow("Component, ListModel and grouped properties") << header
                    + "Item { Component { id: c; Rectangle {} } ListModel { ListElement { a: 1 } } "
                      "anchors { fill: parent } font.pixelSize: 3 }"
                                                                 << int(Brought);
    // The root declares one id itself while the inner Rectangle has none, and the nodes are still
    // expected to be brought in line.
    QTest::newRow("ids already declared")
            << header + "Item { property string __zento_live_id_element: \"kept\"; Rectangle {} }"
            << int(Brought);
    // Characters such as é take one QChar but several bytes in UTF-8, so a place counted in bytes
    // would miss the object behind them.
    QTest::newRow("tabs and wide characters before objects")
            << header + "Item {\t/* é */ Rectangle {\tText { text: \"日本\" } } }" << int(Brought);
    QTest::newRow("text the same as an object's in a comment before it")
            << header + "// Rectangle {}\nItem { Rectangle {} }" << int(Brought);
    // The nodes' places follow plain line feeds only: such a text is read again.
    QTest::newRow("carriage returns") << header + "Item {\r\n    Rectangle {}\r\n}\r\n"
                                      << int(NotBrought);
    QTest::newRow("does not parse") << header + "Item { oops" << int(NotBrought);
}

void tst_AutoIdNodes::nodesAsRead()
{
    QFETCH(QString, text);
    QFETCH(int, outcome);
    QCOMPARE(int(compare(text)), outcome);
}

// The files of random projects through random edits.
void tst_AutoIdNodes::randomProjects()
{
    int compared = 0;
    int brought = 0;
    // Sixty seeds with eight saves give 480 states of projects. The first state of a project is
    // compared before edit() has touched it, and the later ones each build on the edits before.
    for (quint32 seed = 1; seed <= 60; ++seed) {
        RandomProject project(seed, RandomProject::kindNames(QStringLiteral("all")));
        for (int save = 0; save < 8; ++save) {
            const RandomProject::Files files = project.files();
            for (auto it = files.cbegin(); it != files.cend(); ++it) {
                if (!it.key().endsWith(QLatin1String(".qml")))
                    continue;
                ++compared;
                const Outcome outcome = compare(QString::fromUtf8(it.value()));
                // Ends the test at the first difference; compare() has by then printed the text
                // and both dumps.
                QVERIFY(outcome != Differs);
                brought += outcome == Brought ? 1 : 0;
            }
            project.edit();
        }
    }
    qInfo() << "random files:" << compared << "brought in line:" << brought;
    // Stricter than for the repository's files: here a single file that would have to be read
    // again fails the test.
    QCOMPARE(brought, compared);
}

// Every QML file of the repository: the SDK's, the catalogue's and the tests'.
void tst_AutoIdNodes::filesOfTheRepository()
{
    int parsed = 0;
    int brought = 0;
    // SOURCE_DIR comes from the build as a string literal, since QStringLiteral accepts nothing
    // else.
    QDirIterator files(QStringLiteral(SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // The match runs on the whole path, so whatever lies under a folder whose name begins with
        // "build" is left out, and so is a file named that way.
        if (file.fileName().contains(QLatin1String("/build")) || !file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // Files the reader cannot parse are skipped before they are counted, so they do not lower
        // the share checked at the end.
        if (!QQmlJS::SimpleReader().readFromSource(text))
            continue;
        ++parsed;
        const Outcome outcome = compare(text);
        if (outcome == Differs)
            QFAIL(qPrintable("nodes not as read: " + file.fileName()));
        if (outcome == Brought)
            ++brought;
        else
            qInfo().noquote() << "read again:" << file.fileName();
    }
    qInfo() << "files:" << parsed << "brought in line:" << brought;
    // Guards the share check below, which zero files would pass as 0 >= 0, for instance with a
    // wrong SOURCE_DIR. That check uses whole numbers: of 501 files, 501 * 95 / 100 = 475 have to
    // be brought in line.
    QVERIFY(parsed > 500);
    // Nearly all: what is not brought in line is read again, which costs time only.
    QVERIFY(brought >= parsed * 95 / 100);
}

QTEST_MAIN(tst_AutoIdNodes)
#include "tst_autoidnodes.moc"
