/*
 * Writes a small source tree into a temporary folder, runs the layer check script on it as a
 * separate process, and judges the exit code and the printed lines. The tree is accepted as it
 * stands, so when a test adds or replaces one file, that file accounts for the failure. The tests
 * expect exit code 0 for a clean tree, 1 for a reported reach or unknown folder, and 2 when there
 * is no library folder to check. The helpers that write files can fail a test but cannot end it,
 * so their callers ask for the failure before running the script.
 */
#include "processrunner.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

// The layer check run on a small live folder of its own: a clean one passes, and each way of
// reaching up a layer or into Qt's private members, added to it alone, is caught with a line
// that names the file.
class tst_CheckLayers : public QObject
{
    Q_OBJECT

private slots:
    void cleanTreePasses();
    void reachIsCaught_data();
    void reachIsCaught();
    void folderOfNoLayerIsCaught();
    void folderWithoutLibraryIsRefused();

private:
    static void write(const QString &root, const QString &file, const QByteArray &text);
    static void writeCleanTree(const QString &root);
    static ProcessResult check(const QString &root);
};

// Creates the missing folders on the way and replaces a file that already exists, which the
// CMakeLists.txt row of reachIsCaught() relies on. A failed QVERIFY only returns from this
// function; the caller has to look at QTest::currentTestFailed().
void tst_CheckLayers::write(const QString &root, const QString &file, const QByteArray &text)
{
    const QString path = root + QLatin1Char('/') + file;
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile out(path);
    QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(out.write(text), qint64(text.size()));
}

// One file or two per layer, with every form that is allowed: includes from the file's own
// folder and from those below it (relative or through the include folder), an element's
// header, the parser's headers in reader/ and handed on by it, inner classes passed along as
// handles, and the same names used as other variables elsewhere.
void tst_CheckLayers::writeCleanTree(const QString &root)
{
    write(root, QStringLiteral("hotreload/log/logging.h"), "#pragma once\nvoid logLine();\n");
    // reader/ may include the parser's inner headers, and one of them stands in its header on
    // purpose: runtime/lookup.h includes that header and must still pass.
    write(root, QStringLiteral("hotreload/reader/reader.h"),
          "#pragma once\n#include \"log/logging.h\"\n#include <private/qqmljsastfwd_p.h>\n");
    write(root, QStringLiteral("hotreload/reader/reader.cpp"),
          "#include \"reader/reader.h\"\n#include <private/qqmljsparser_p.h>\n");
    // Declares the inner class by name only, so layers above can hold a QQuickItemPrivate pointer
    // without seeing its members. dataSource() and readSource() differ only in const: a call to
    // the first from a higher layer is reported, while lookup.cpp calls the second without
    // complaint.
    write(root, QStringLiteral("hotreload/engine/items.h"),
          "#pragma once\n"
          "class QObject;\nclass QQuickItem;\nclass QQuickItemPrivate;\nclass QVariant;\n"
          "namespace Items {\n"
          "// The item's data.\n"
          "QQuickItemPrivate *itemData(QQuickItem *item);\n"
          "bool isComplete(QQuickItemPrivate *data);\n"
          "QVariant &dataSource(QObject *repeater);\n"
          "const QVariant &readSource(QObject *repeater);\n"
          "} // namespace Items\n");
    // Includes an inner header and reads componentComplete from the handle. The same access from
    // kept/ is an error in the rows below, so this file proves that engine/ is exempt.
    write(root, QStringLiteral("hotreload/engine/items.cpp"),
          "#include \"engine/items.h\"\n#include \"engine/tree_p.h\"\n"
          "#include <QtQuick/private/qquickitem_p.h>\n"
          "QQuickItemPrivate *Items::itemData(QQuickItem *item)\n"
          "{\n    return QQuickItemPrivate::get(item);\n}\n"
          "bool Items::isComplete(QQuickItemPrivate *data)\n"
          "{\n    return data->componentComplete;\n}\n");
    write(root, QStringLiteral("hotreload/engine/tree_p.h"),
          "#pragma once\n#include <private/qqmldata_p.h>\n");
    // Allowed to exist, since it stays within engine/. It becomes a reach only when a higher layer
    // includes it, because it leads through tree_p.h to qqmldata_p.h.
    write(root, QStringLiteral("hotreload/engine/handing.h"),
          "#pragma once\n#include \"engine/tree_p.h\"\n");
    // Three ways to a lower layer in one file: relative to its own folder, in angle brackets and
    // in quotes through the include folder. Pair gives lookup.cpp an ordinary struct with members
    // to read.
    write(root, QStringLiteral("hotreload/runtime/lookup.h"),
          "#pragma once\n#include \"../engine/items.h\"\n#include <log/logging.h>\n"
          "#include \"reader/reader.h\"\n"
          "struct Pair { QObject *first; QObject *second; };\n");
    // Holds what a plain text search would wrongly report: member access inside a comment and
    // inside a string, and the name d used for a handle in complete() but for a Pair in other(). A
    // handle is only passed along here, in complete() and passAlong(), never opened. The
    // repeater's inner header is accepted as an element's header.
    write(root, QStringLiteral("hotreload/runtime/lookup.cpp"),
          "#include \"lookup.h\"\n"
          "#include <QtQuick/private/qquickrepeater_p.h>\n"
          "// QQuickItemPrivate *d = f(); d->componentComplete = false; in a comment\n"
          "const char *text = \"QQmlData *data; data->indestructible = true;\";\n"
          "bool complete(QQuickItem *item)\n"
          "{\n"
          "    QQuickItemPrivate *d = Items::itemData(item);\n"
          "    return Items::isComplete(d);\n"
          "}\n"
          "void passAlong(QQmlData *data, void (*to)(QQmlData *)) { to(data); }\n"
          "int other(Pair *d)\n"
          "{\n"
          "    return d->first != nullptr;\n"
          "}\n"
          "bool readOnly(QObject *o) { return Items::readSource(o).isValid(); }\n");
    write(root, QStringLiteral("hotreload/model/change.h"),
          "#pragma once\n#include \"runtime/lookup.h\"\n");
    write(root, QStringLiteral("hotreload/kept/keptstate.h"),
          "#pragma once\n#include \"model/change.h\"\n#include \"../runtime/lookup.h\"\n");
    // Reaches its own header both through the include folder and by its bare name; neither may
    // count as going up. The item view's inner header is another element header that is allowed
    // outside engine/.
    write(root, QStringLiteral("hotreload/kept/keptstate.cpp"),
          "#include \"kept/keptstate.h\"\n#include \"keptstate.h\"\n"
          "#include <private/qquickitemview_p.h>\n");
    write(root, QStringLiteral("hotreload/changes/changeengine.cpp"),
          "#include \"kept/keptstate.h\"\n#include \"engine/items.h\"\n");
    // Lies directly in hotreload/, in none of the layer folders, and so counts as the top: it may
    // include changes/, but a layer that includes it reaches up.
    write(root, QStringLiteral("hotreload/matchengine.h"),
          "#pragma once\n#include \"changes/changeengine.h\"\n");
    write(root, QStringLiteral("hotreload/changes/changeengine.h"), "#pragma once\n");
    // The client stands above the whole library, so it may include any layer's public header as
    // well as the top one.
    write(root, QStringLiteral("client/engine.h"),
          "#pragma once\n#include \"kept/keptstate.h\"\n#include <matchengine.h>\n");
    write(root, QStringLiteral("client/engine.cpp"),
          "#include \"engine.h\"\n#include \"engine/items.h\"\n"
          "#include <QtQuick/private/qquickrepeater_p.h>\n");
    // A build file with a harmless definition, so that the check is seen to accept definitions as
    // such and to object only to those that replace an access keyword.
    write(root, QStringLiteral("client/CMakeLists.txt"),
          "add_library(Client STATIC engine.cpp)\n"
          "target_compile_definitions(Client PRIVATE PLATFORM=\"xcb\")\n");
}

// The interpreter and the script come from macros that the build must define as string literals.
// The only script argument is the folder to check, so the real source tree plays no part.
ProcessResult tst_CheckLayers::check(const QString &root)
{
    return ProcessRunner::run(QStringLiteral(PYTHON_EXECUTABLE),
                              {QStringLiteral(CHECK_LAYERS_SCRIPT), root}, {}, 240000);
}

void tst_CheckLayers::cleanTreePasses()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    writeCleanTree(root.path());
    if (QTest::currentTestFailed())
        return;
    const ProcessResult result = check(root.path());
    const QString output = QString::fromUtf8(result.standardOutput + result.standardError);
    // Looked at before the exit code, which says nothing about a process that did not run to its
    // end. The output is the failure message each time, since it is the only account of what the
    // script found.
    QVERIFY2(result.finished, qPrintable(output));
    QVERIFY2(result.exitCode == 0, qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("0 include(s) reach up a layer")), qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("0 reach(es) into Qt's private members")),
             qPrintable(output));
}

void tst_CheckLayers::reachIsCaught_data()
{
    // Each row adds one file to the clean tree: its path below the root, then its contents. A bare
    // string literal streamed into a row becomes a QString, so contents have to be wrapped in
    // QByteArray to match their column's type.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    // The line that tells of the reach: it starts with the file, and holds this.
    QTest::addColumn<QString>("told");

    const QByteArray kept = "#include \"kept/keptstate.h\"\n";
    // Needed by the rows that call functions of Items. As a QByteArray it can be joined to a
    // literal with + and the result still has the type of the text column.
    const QByteArray items = "#include \"engine/items.h\"\n";

    // Includes that reach up a layer, in each form a compiler reads.
    QTest::newRow("up, relative") << "hotreload/runtime/up.cpp"
                                  << QByteArray("#include \"../kept/keptstate.h\"\n")
                                  << "-> ../kept/keptstate.h";
    QTest::newRow("up, angled through the include folder")
            << "hotreload/runtime/up.cpp" << QByteArray("#include <kept/keptstate.h>\n")
            << "-> kept/keptstate.h";
    QTest::newRow("up, quoted through the include folder")
            << "hotreload/runtime/up.h" << kept << "-> kept/keptstate.h";
    // The path begins in engine/, which runtime/ may use, but "engine/../kept/keptstate.h"
    // resolves to kept/keptstate.h. Judging by the first folder alone would let it through, so the
    // message must name kept/.
    QTest::newRow("up, through a lower folder")
            << "hotreload/runtime/up.cpp" << QByteArray("#include \"engine/../kept/keptstate.h\"\n")
            << "kept/ is above";
    // Blanks around the # and a comment before the file name are legal for a compiler, so the
    // check has to read the directive as one would, not match a fixed spelling.
    QTest::newRow("up, spaced and commented")
            << "hotreload/model/up.cpp"
            << QByteArray("  #  include /* kept */ \"changes/changeengine.h\" // later\n")
            << "-> changes/changeengine.h";
    QTest::newRow("the top") << "hotreload/kept/top.cpp"
                             << QByteArray("#include \"matchengine.h\"\n") << "(the top)";
    // From hotreload/changes/ two steps up lead to the root, so this is client/engine.h, outside
    // the library altogether.
    QTest::newRow("a program") << "hotreload/changes/program.cpp"
                               << QByteArray("#include \"../../client/engine.h\"\n")
                               << "a program above the library";

    // Qt's inner headers, by any path.
    QTest::newRow("inner header, private folder")
            << "hotreload/kept/inner.cpp" << QByteArray("#include <private/qqmldata_p.h>\n")
            << "qqmldata_p.h";
    QTest::newRow("inner header, module path")
            << "hotreload/kept/inner.cpp" << QByteArray("#include <QtQml/private/qqmldata_p.h>\n")
            << "qqmldata_p.h";
    QTest::newRow("inner header, versioned path")
            << "hotreload/runtime/inner.cpp"
            << QByteArray("#include <QtQuick/5.15.8/QtQuick/private/qquickitem_p.h>\n")
            << "qquickitem_p.h";
    QTest::newRow("inner header, quoted")
            << "hotreload/model/inner.h" << QByteArray("#include \"private/qv4engine_p.h\"\n")
            << "qv4engine_p.h";
    // The backslash at the end of the line joins the two lines before the directive is read, so
    // the header's name stands on a line with no #include of its own.
    QTest::newRow("inner header, over two lines")
            << "hotreload/kept/inner.cpp"
            << QByteArray("#include \\\n    <private/qquickwindow_p.h>\n") << "qquickwindow_p.h";
    // No private/ folder in the path: the header has to be recognised by its file name.
    QTest::newRow("inner header, by its name alone")
            << "hotreload/kept/inner.cpp" << QByteArray("#include <qquickitem_p.h>\n")
            << "qquickitem_p.h";
    // The parser's headers belong to reader/ alone. Reaching them by including reader/reader.h is
    // fine, as runtime/lookup.h does, but naming one directly in kept/ is not.
    QTest::newRow("parser header outside reader")
            << "hotreload/kept/inner.cpp" << QByteArray("#include <private/qqmljsast_p.h>\n")
            << "qqmljsast_p.h";
    // The macro hides which file is meant, so the check reports the line instead of passing over
    // it.
    QTest::newRow("include the check cannot read")
            << "hotreload/kept/inner.cpp" << QByteArray("#include INNER_HEADER\n") << "cannot read";
    QTest::newRow("private header of engine/")
            << "hotreload/runtime/inner.cpp" << QByteArray("#include \"engine/tree_p.h\"\n")
            << "a private header of engine/";
    // handing.h is no private header itself. The check has to follow it to tree_p.h and on to
    // qqmldata_p.h, and to blame the file in kept/ that started the chain.
    QTest::newRow("engine/ header that hands inner headers on")
            << "hotreload/kept/inner.cpp" << QByteArray("#include \"../engine/handing.h\"\n")
            << "qqmldata_p.h";
    // client/engine.cpp includes the repeater's inner header and passes, so the client is not
    // barred from every inner header; the window's is one it may not use.
    QTest::newRow("inner header in the client")
            << "client/window.cpp" << QByteArray("#include <private/qquickwindow_p.h>\n")
            << "qquickwindow_p.h";
    QTest::newRow("inner header in a header of the client")
            << "client/window.h" << QByteArray("#include <QtQml/private/qqmldirparser_p.h>\n")
            << "qqmldirparser_p.h";

    // Inner classes reached into, however the handle was had.
    QTest::newRow("item's data through a handle") << "hotreload/kept/reach.cpp"
                                                  << items
                    + "void f(QQuickItem *item)\n{\n    QQuickItemPrivate *d = "
                      "Items::itemData(item);\n    d->componentComplete = false;\n}\n"
                                                  << "QQuickItemPrivate reached through d";
    QTest::newRow("QML data through a handle")
            << "hotreload/changes/reach.cpp"
            << QByteArray("QQmlData *g(QObject *);\nvoid f(QObject *o)\n{\n"
                          "    QQmlData *data = g(o);\n    data->indestructible = true;\n}\n")
            << "QQmlData reached through data";
    // The added file never names QQuickItemPrivate. Only the return type of itemData() in
    // engine/items.h shows that d is a handle, and so the message names the function instead of
    // the class.
    QTest::newRow("handle made by auto") << "hotreload/kept/reach.cpp"
                                         << items
                    + "void f(QQuickItem *item)\n{\n    auto *d = Items::itemData(item);\n"
                      "    d->componentComplete = false;\n}\n"
                                         << "itemData() reached through d";
    // No variable holds the handle here, so following declared names is not enough; the arrow
    // directly after the call has to be noticed.
    QTest::newRow("handle returned and read at once") << "hotreload/kept/reach.cpp"
                                                      << items
                    + "bool f(QQuickItem *item)\n{\n"
                      "    return Items::itemData(item)->componentComplete;\n}\n"
                                                      << "itemData() reached into";
    // Reading through a pointer to const is a reach too: the rule is about knowing the inner
    // class's members, not only about changing them.
    QTest::newRow("handle given as a parameter")
            << "hotreload/runtime/reach.cpp"
            << QByteArray("bool f(const QQmlData *data)\n{\n    return data->lineNumber > 0;\n}\n")
            << "QQmlData reached through data";
    QTest::newRow("handle dereferenced")
            << "hotreload/kept/reach.cpp"
            << QByteArray("void f(QQmlData *data)\n{\n    (*data).indestructible = true;\n}\n")
            << "QQmlData reached through data";
    QTest::newRow("cast to a handle")
            << "hotreload/kept/reach.cpp"
            << QByteArray("void f(void *p)\n{\n"
                          "    static_cast<QQmlData *>(p)->indestructible = true;\n}\n")
            << "QQmlData reached into";
    // A static call needs no handle and no arrow; naming the class before :: is what counts.
    QTest::newRow("inner class's own function")
            << "hotreload/kept/reach.cpp"
            << QByteArray("bool f(QObject *o)\n{\n    return QQmlData::wasDeleted(o);\n}\n")
            << ": QQmlData";
    QTest::newRow("inner class as a value")
            << "hotreload/runtime/reach.cpp"
            << QByteArray("void f()\n{\n    QQmlDirParser parser;\n}\n") << ": QQmlDirParser";
    QTest::newRow("inner class in the client")
            << "client/reach.cpp"
            << QByteArray("int line(QObject *o)\n{\n    QQmlData *data = QQmlData::get(o);\n"
                          "    return data ? data->lineNumber : 0;\n}\n")
            << "QQmlData reached through data";
    // No inner class is named, yet the assignment through the returned QVariant reference writes
    // into what engine/ keeps. This is why a reference to non-const is treated like a reach.
    QTest::newRow("writable reference of engine/")
            << "hotreload/kept/reach.cpp"
            << items + "void f(QObject *o)\n{\n    Items::dataSource(o) = 1;\n}\n"
            << "Items::dataSource(), a writable reference";
    // The using declaration leaves a bare dataSource(o) at the call, but the message still has to
    // give the qualified name.
    QTest::newRow("writable reference named by using")
            << "hotreload/kept/reach.cpp"
            << items
                    + "using Items::dataSource;\nvoid f(QObject *o)\n{\n"
                      "    dataSource(o) = 1;\n}\n"
            << "Items::dataSource(), a writable reference";

    // The access keywords redefined.
    QTest::newRow("define private")
            << "hotreload/kept/open.cpp"
            << QByteArray("#define private public\n#include <QtCore/qobject.h>\n")
            << "redefines private";
    QTest::newRow("define protected, spaced")
            << "hotreload/runtime/open.h" << QByteArray("# define  protected public\n")
            << "redefines protected";
    QTest::newRow("define private in the client")
            << "client/open.cpp" << QByteArray("#define private public\n") << "redefines private";
    // Members of a class are private by default and those of a struct are public, so this opens
    // each class without an access keyword of its own, and no mention of private is needed.
    QTest::newRow("define class") << "hotreload/kept/open.cpp"
                                  << QByteArray("#define class struct\n") << "redefines class";
    // Replaces the clean tree's own build file. The option does the same as "#define private
    // public" in every source of the target, with nothing to see in the sources themselves.
    QTest::newRow("private defined by the build")
            << "client/CMakeLists.txt"
            << QByteArray("add_library(Client STATIC engine.cpp)\n"
                          "target_compile_options(Client PRIVATE -Dprivate=public)\n")
            << "redefines private";
}

void tst_CheckLayers::reachIsCaught()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QString, told);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Each row starts from its own new tree, so nothing written for one row can be reported in
    // another.
    writeCleanTree(root.path());
    write(root.path(), file, text);
    if (QTest::currentTestFailed())
        return;
    const ProcessResult result = check(root.path());
    const QString output = QString::fromUtf8(result.standardOutput + result.standardError);
    QVERIFY2(result.finished, qPrintable(output));
    QVERIFY2(result.exitCode == 1, qPrintable(output));
    bool found = false;
    // File and text must stand in the same line. For "up, relative" that is a line starting with
    // hotreload/runtime/up.cpp and holding "-> ../kept/keptstate.h". Further lines do no harm, so
    // a row does not break when one mistake is reported in more than one way.
    for (const QString &line : output.split(QLatin1Char('\n')))
        found = found || (line.startsWith(file) && line.contains(told));
    QVERIFY2(found,
             qPrintable(
                     QStringLiteral("no line of %1 holds \"%2\" in:\n%3").arg(file, told, output)));
}

void tst_CheckLayers::folderOfNoLayerIsCaught()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    writeCleanTree(root.path());
    // The contents are harmless; the folder's name is the error. A new folder has to be given a
    // place among the layers before the check accepts it.
    write(root.path(), QStringLiteral("hotreload/extra/extra.h"), "#pragma once\n");
    if (QTest::currentTestFailed())
        return;
    const ProcessResult result = check(root.path());
    // Only standard output is read here, so the report itself must go there and not to the error
    // stream.
    const QString output = QString::fromUtf8(result.standardOutput);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(output.contains(QLatin1String("hotreload/extra/: a folder of no layer")),
             qPrintable(output));
}

// An empty folder must not pass as clean just because nothing was found in it. The separate exit
// code 2 tells a wrong path from a tree with reaches.
void tst_CheckLayers::folderWithoutLibraryIsRefused()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const ProcessResult result = check(root.path());
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.standardOutput.contains("no hotreload/ folder"));
}

// Runs on a QCoreApplication: the test only writes files and starts a process, so it needs no
// display.
QTEST_GUILESS_MAIN(tst_CheckLayers)
#include "tst_checklayers.moc"
