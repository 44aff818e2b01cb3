#include <hotreloadharness.h>

#include <zentoliveengine.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qdir.h>
#include <QtCore/qurl.h>
#include <QtGui/qimage.h>
#include <QtQml/qqmlerror.h>
#include <QtTest/qtest.h>

// The log of a save says only what is true: what the save prints is what a fresh start of the
// saved files prints, plus, when the save reloads in full, the one reason why. Each case loads a
// project, saves a changed file through the store and the reload driver, and compares the lines
// the client would send with those of a fresh start of the saved project.
class tst_HotReloadLog : public QObject
{
    Q_OBJECT
private slots:
    void saveLogsWhatAFreshStartLogs_data();
    void saveLogsWhatAFreshStartLogs();
    void importsLog_data();
    void importsLog();
    void refusedFileSaysItsError_data();
    void refusedFileSaysItsError();
    void barRowOfAPushedPageCounts();
};

Q_DECLARE_METATYPE(HotReloadHarness::Files)

namespace {

using Files = HotReloadHarness::Files;

const char *const Reason = "Cannot use hot reload:";

// Project files named as the log names them: by their place in the project.
QString inProject(QString line, const QString &folder)
{
    const QString prefix = QDir::cleanPath(folder) + QLatin1Char('/');
    line.replace(QUrl::fromLocalFile(prefix).toString(), QString());
    line.replace(prefix, QString());
    return line;
}

// The QML errors the live engine reports, as the client's log shows them.
QStringList errorLines(const QList<QQmlError> &errors, const QString &folder)
{
    QStringList lines;
    for (const QQmlError &error : errors) {
        const QString location = error.line() > 0
                ? error.url().toString() + QLatin1Char(':') + QString::number(error.line())
                : error.url().toString();
        lines << inProject(location + QStringLiteral(": ") + error.description(), folder);
    }
    return lines;
}

// What a fresh start of the files logs: the client's messages and the QML errors of its engine.
QStringList freshStartLog(const Files &files, bool sdk)
{
    HotReloadHarness harness(sdk);
    QStringList messages;
    QStringList errors;
    QObject::connect(harness.engine(), &ZentoLiveEngine::logErrors,
                     [&](const QList<QQmlError> &reported) {
                         errors << errorLines(reported, harness.projectFolder());
                     });
    bool loaded = false;
    {
        const LogCapture capture(&messages);
        loaded = harness.load(files);
        // What the loaded objects leave for later turns of the event loop logs too.
        QTest::qWait(sdk ? 1500 : 300);
    }
    if (!loaded)
        messages << QStringLiteral("(the fresh start did not load)");
    QStringList lines;
    for (const QString &message : qAsConst(messages))
        lines << inProject(message, harness.projectFolder());
    return lines + errors;
}

QByteArray window(const QByteArray &body)
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
           "Window {\n    id: root\n    width: 200; height: 300\n"
            + body + "\n}\n";
}

// A page of the component library's items in the window.
QByteArray page(const QByteArray &body)
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\nimport Zento 3.0\n"
           "Window {\n    width: 200; height: 300\n    Item {\n        anchors.fill: parent\n"
            + body + "\n    }\n}\n";
}

QByteArray barTapItem();
QByteArray barPage(const QByteArray &rightBarItem);

// An app that pushes the page of qml/BarPage.qml, whose bar holds one button counting taps.
Files barPageProject()
{
    return {{"qml/Main.qml",
             "import QtQuick 2.12\nimport Zento 3.0\n"
             "App {\n    NavigationStack {\n        id: stack\n"
             "        Page { Component.onCompleted: stack.push(barPage) }\n"
             "    }\n"
             "    Component { id: barPage; BarPage {} }\n}\n"},
            {"qml/BarPage.qml", barPage(barTapItem())}};
}

QByteArray barTapItem()
{
    return "TextButtonBarItem { objectName: \"tap\"; text: \"Tap\"; onClicked: page.taps++ }";
}

QByteArray barPage(const QByteArray &rightBarItem)
{
    return "import QtQuick 2.12\nimport Zento 3.0\n"
           "Page {\n    id: page\n    property int taps: 0\n"
           "    rightBarItem: "
            + rightBarItem
            + "\n    AppText { objectName: \"taps\"; text: \"Taps: \" + page.taps }\n}\n";
}

// The page's bar item made a bar row of the tapping button and a star adding ten.
Files barRowSave()
{
    return {{"qml/BarPage.qml",
             barPage("NavigationBarRow {\n        " + barTapItem()
                     + "\n        IconButtonBarItem { objectName: \"star\"; "
                       "icon: IconType.star; onClicked: page.taps += 10 }\n    }")}};
}

QString numbered(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += QStringLiteral("  | ") + line + QLatin1Char('\n');
    return text;
}

} // namespace

void tst_HotReloadLog::saveLogsWhatAFreshStartLogs_data()
{
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("after");
    QTest::addColumn<bool>("sdk");
    QTest::addColumn<bool>("hot");
    // The one reason of a full reload; empty when the save is hot.
    QTest::addColumn<QString>("reason");
    // Lines the save's log must have (as a fresh start prints them).
    QTest::addColumn<QStringList>("shown");
    // Whether the running tree is compared with the fresh start's: the client gives the menu bar
    // of a game window its own menus, which a fresh start of the files does not have.
    QTest::addColumn<bool>("sameTree");

    const QByteArray margins = "    Item { width: 200; height: 300\n"
                               "        Rectangle { objectName: \"box\"; color: \"red\"\n"
                               "            anchors.fill: parent\n"
                               "            anchors.margins: 30%1 } }";
    QTest::newRow("margins written out")
            << Files {{"qml/Main.qml", window(QByteArray(margins).replace("%1", ""))}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(margins).replace("%1", "").replace("30", "5"))}}
            << false << true << QString() << QStringList() << true;
    QTest::newRow("left margin written out")
            << Files {{"qml/Main.qml",
                       window(QByteArray(margins).replace("%1",
                                                          "\n            anchors.leftMargin: 10"))}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(margins).replace("%1",
                                                          "\n            anchors.leftMargin: 40"))}}
            << false << true << QString() << QStringList() << true;
    QTest::newRow("left margin written out, then removed")
            << Files {{"qml/Main.qml",
                       window(QByteArray(margins).replace("%1",
                                                          "\n            anchors.leftMargin: 10"))}}
            << Files {{"qml/Main.qml", window(QByteArray(margins).replace("%1", ""))}} << false
            << true << QString() << QStringList() << true;

    // A centred button and the layout lines of the list below it, removed in one save.
    const QByteArray button = "        AppButton { id: add; text: \"Add\"\n"
                              "            anchors.horizontalCenter: parent.horizontalCenter }\n";
    const QByteArray list = "        AppListView {\n%1"
                            "            model: 3\n"
                            "            delegate: SimpleRow { text: \"row \" + index } }";
    const QByteArray layout = "            anchors.top: add.bottom\n"
                              "            anchors.bottom: parent.bottom\n"
                              "            width: parent.width\n";
    QTest::newRow("centred button and a list's layout removed")
            << Files {{"qml/Main.qml", page(button + QByteArray(list).replace("%1", layout))}}
            << Files {{"qml/Main.qml", page(QByteArray(list).replace("%1", ""))}} << true << true
            << QString() << QStringList() << true;

    // A reason names the line of the saved file, not the line the object had before the save.
    const QByteArray loader = "%1    Loader { source: \"Page.qml\" }";
    QTest::newRow("reason at a line the save moved")
            << Files {{"qml/Main.qml", window(QByteArray(loader).replace("%1", ""))},
                      {"qml/Page.qml", "import QtQuick 2.12\nRectangle { color: \"red\" }\n"}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(loader).replace(
                               "%1", "    Text { text: \"a\" }\n    Text { text: \"b\" }\n"))},
                      {"qml/Page.qml", "import QtQuick 2.12\nRectangle { color: \"blue\" }\n"}}
            << false << false
            << QStringLiteral("a Loader depends on the changed file qml/Page.qml; reloading in "
                              "full (qml/Main.qml:8)")
            << QStringList() << true;

    // The list's fill, which the type's own file also gives: the list takes the file's again.
    QTest::newRow("list's fill removed")
            << Files {{"qml/Main.qml",
                       page(QByteArray(list).replace("%1",
                                                     "            anchors.fill: parent\n"
                                                     "            anchors.topMargin: 40\n"))}}
            << Files {{"qml/Main.qml", page(QByteArray(list).replace("%1", ""))}} << true << true
            << QString() << QStringList() << true;

    // A typo in a binding: the save reloads in full and says why; the error shows as a fresh
    // start shows it.
    const QByteArray picture = "    Image { id: picture; source: \"nothing.png\" }\n"
                               "    Text { text: \"Size \" + %1.sourceSize.width }";
    QTest::newRow("binding with a typo")
            << Files {{"qml/Main.qml", window(QByteArray(picture).replace("%1", "picture"))}}
            << Files {{"qml/Main.qml", window(QByteArray(picture).replace("%1", "pictur"))}}
            << false << false
            << QStringLiteral("Binding has error: ReferenceError: pictur is not defined")
            << QStringList {QStringLiteral("qml/Main.qml:7: ReferenceError: pictur is not defined")}
            << true;

    // A handler in a form the reader does not take in: the reason names it for what it is,
    // what the save did to it and its own line.
    const QByteArray peak = "    Rectangle { objectName: \"box\"; property real peakY: 0%1 }";
    const QByteArray onY = "\n        onYChanged: if (y < peakY) peakY = y";
    QTest::newRow("handler written as a statement added")
            << Files {{"qml/Main.qml", window(QByteArray(peak).replace("%1", ""))}}
            << Files {{"qml/Main.qml", window(QByteArray(peak).replace("%1", onY))}} << false
            << false
            << QStringLiteral("Cannot use hot reload: the handler onYChanged, written as a "
                              "statement other than an expression or a block, was added to "
                              "Rectangle; reloading in full (qml/Main.qml:7)")
            << QStringList() << true;
    QTest::newRow("handler written as a statement edited")
            << Files {{"qml/Main.qml", window(QByteArray(peak).replace("%1", onY))}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(peak).replace(
                               "%1", "\n" + QByteArray(onY).replace("= y", "= y - 1")))}}
            << false << false
            << QStringLiteral("Cannot use hot reload: the handler onYChanged, written as a "
                              "statement other than an expression or a block, was edited in "
                              "Rectangle; reloading in full (qml/Main.qml:8)")
            << QStringList() << true;
    QTest::newRow("property set apart from its declaration removed")
            << Files {{"qml/Main.qml",
                       window(QByteArray(peak).replace(": 0", "").replace("%1",
                                                                          "\n        peakY: 4"))}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(peak).replace(": 0", "").replace("%1", ""))}}
            << false << false
            << QStringLiteral("Cannot use hot reload: the binding peakY, set apart from its "
                              "declaration, was removed from Rectangle; reloading in full "
                              "(qml/Main.qml:6)")
            << QStringList() << true;

    // An object with an id moved into a new parent: what reads it by its id never finds the id
    // empty on the way.
    const QByteArray moved = "    Column {\n%1"
                             "    }\n"
                             "    Text { y: 250; text: \"y=\" + list.contentY }";
    const QByteArray listView = "ListView { id: list; width: 200; height: 200; model: 30\n"
                                "            delegate: Text { text: \"Row \" + index } }\n";
    QTest::newRow("object with an id moved into a new parent")
            << Files {{"qml/Main.qml",
                       window(QByteArray(moved).replace("%1", "        " + listView))}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(moved).replace("%1",
                                                        "        Item { width: 200; height: 200\n"
                                                        "            "
                                                                + listView + "        }\n"))}}
            << false << true << QString() << QStringList() << true;

    // A game whose entity manager takes its container from a scene through an alias: an id
    // added beside them leaves the container as it is, and the manager says nothing.
    const QByteArray game = "import QtQuick 2.12\nimport Zento 3.0\n"
                            "GameWindow {\n"
                            "    EntityManager { entityContainer: playScene.field }\n"
                            "    LevelEditor {}\n"
                            "    PlayScene { id: playScene }\n"
                            "    Item { id: spare }\n%1"
                            "}\n";
    const QByteArray playScene = "import QtQuick 2.12\nimport Zento 3.0\n"
                                 "Scene {\n    property alias field: field\n"
                                 "    Item { id: field }\n}\n";
    QTest::newRow("id added beside an entity manager")
            << Files {{"qml/Main.qml", QByteArray(game).replace("%1", "")},
                      {"qml/PlayScene.qml", playScene}}
            << Files {{"qml/Main.qml", QByteArray(game).replace("%1", "    Item { id: spare2 }\n")}}
            << true << true << QString() << QStringList() << false;

    // A data file the project reads again on every search: the save loads the project again,
    // and the reason says so.
    const QByteArray search
            = "    property string found\n"
              "    function search() {\n"
              "        var request = new XMLHttpRequest()\n"
              "        request.open(\"GET\", Qt.resolvedUrl(\"../assets/listings.json\"), false)\n"
              "        request.send()\n"
              "        found = request.responseText\n"
              "    }\n"
              "    Text { text: found }";
    QTest::newRow("data file saved")
            << Files {{"qml/Main.qml", window(search)}, {"assets/listings.json", "[\"flat\"]\n"}}
            << Files {{"assets/listings.json", "[\"flat\", \"house\"]\n"}} << false << false
            << QStringLiteral("Cannot use hot reload: assets/listings.json changed; reloading in "
                              "full so that the project reads the new content")
            << QStringList() << true;
    // The same bytes saved again change nothing that runs.
    QTest::newRow("data file saved as it was")
            << Files {{"qml/Main.qml", window(search)}, {"assets/listings.json", "[\"flat\"]\n"}}
            << Files {{"assets/listings.json", "[\"flat\"]\n"}} << false << true << QString()
            << QStringList() << true;

    // A picture added: what no document names, nothing that runs reads, and the save stays hot;
    // a picture a document names was looked for by the running objects, and the project is
    // loaded again so that it shows.
    QByteArray owl;
    {
        QBuffer buffer(&owl);
        buffer.open(QIODevice::WriteOnly);
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::darkYellow);
        image.save(&buffer, "PNG");
    }
    const QByteArray shownPicture
            = "    Image { objectName: \"owl\"; source: \"../assets/%1.png\" }";
    QTest::newRow("picture added that no document names")
            << Files {{"qml/Main.qml", window(QByteArray(shownPicture).replace("%1", "cat"))},
                      {"assets/cat.png", owl}}
            << Files {{"assets/owl.png", owl}} << false << true << QString() << QStringList()
            << true;
    // A property of the main file moved into a new singleton of a new module listing: the
    // reason names the listing and says that the app reloads in full, whichever file of the
    // save comes first.
    const QByteArray messenger = "import QtQuick 2.12\nimport QtQuick.Window 2.12\n%1"
                                 "Window {\n    width: 200; height: 300\n%2"
                                 "    Text { text: \"Chats: \" + %3.length }\n}\n";
    const QByteArray store = "pragma Singleton\nimport QtQuick 2.12\n"
                             "QtObject { property var conversations: [\"a\", \"b\"] }\n";
    const QString singletonReason = QStringLiteral(
            "Cannot use hot reload: qml/common/qmldir declares the new singleton ChatStore, which "
            "the running app was made without; reloading in full so that the app has it");
    const Files ownProperty {{"qml/Main.qml",
                              QByteArray(messenger)
                                      .replace("%1", "")
                                      .replace("%2", "    property var conversations: [\"a\"]\n")
                                      .replace("%3", "conversations")}};
    const QByteArray usingStore = QByteArray(messenger)
                                          .replace("%1", "import \"common\"\n")
                                          .replace("%2", "")
                                          .replace("%3", "ChatStore.conversations");
    QTest::newRow("property moved into a new singleton")
            << ownProperty
            << Files {{"qml/Main.qml", usingStore},
                      {"qml/common/qmldir", "singleton ChatStore 1.0 ChatStore.qml\n"},
                      {"qml/common/ChatStore.qml", store}}
            << false << false << singletonReason << QStringList() << true;
    QTest::newRow("module listing of a singleton added alone")
            << Files {{"qml/Main.qml", ownProperty.value("qml/Main.qml")},
                      {"qml/common/ChatStore.qml", store}}
            << Files {{"qml/common/qmldir", "singleton ChatStore 1.0 ChatStore.qml\n"}} << false
            << false << singletonReason << QStringList() << true;

    // A page pushed from a component, in a file of its own: its bar item becomes a bar row of
    // two items, made in the page's file as a fresh start makes them. The client gives the
    // app's window menus of its own.
    QTest::newRow("bar item of a pushed page's file becomes a bar row")
            << barPageProject() << barRowSave() << true << true << QString() << QStringList()
            << false;
    // The bar item the app set on the page removed: the page's file gives its own back, whose
    // handler only a load of the file makes. The app reloads in full and says why, instead of
    // running on with a button that does nothing.
    const Files barItemSet {{"qml/Main.qml",
                             QByteArray(barPageProject().value("qml/Main.qml"))
                                     .replace("BarPage {}",
                                              "BarPage { rightBarItem: TextButtonBarItem { "
                                              "text: \"Main\" } }")}};
    QTest::newRow("bar item set on a page's use removed")
            << Files {{"qml/Main.qml", barItemSet.value("qml/Main.qml")},
                      {"qml/BarPage.qml", barPageProject().value("qml/BarPage.qml")}}
            << Files {{"qml/Main.qml", barPageProject().value("qml/Main.qml")}} << true << false
            << QStringLiteral("Cannot use hot reload: rightBarItem takes back the "
                              "TextButtonBarItem that BarPage.qml gives it, whose handler "
                              "onClicked only a load of the file makes; reloading in full "
                              "(qml/BarPage.qml:6)")
            << QStringList() << false;

    QTest::newRow("picture added that a document names")
            << Files {{"qml/Main.qml", window(QByteArray(shownPicture).replace("%1", "owl"))}}
            << Files {{"assets/owl.png", owl}} << false << false
            << QStringLiteral("Cannot use hot reload: assets/owl.png was added, and qml/Main.qml "
                              "names it; reloading in full so that the project reads it")
            << QStringList() << true;
}

// Imports a save changes: a removed import stays in the running objects, which the log says
// when the reload stays hot, naming the file and the import's line and that the running app
// keeps the file's old version; an import that cannot be added reloads in full, says why at the
// import's line of the project's file, and no warning of the hot apply stands before it.
void tst_HotReloadLog::importsLog_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<QString>("reason"); // the whole line; empty when the save is hot
    // The warning about a removed import; empty when there is none.
    QTest::addColumn<QString>("removal");

    const QByteArray text = "import QtQuick 2.12\nimport QtQuick.Window 2.12\n%1"
                            "Window {\n    width: 200; height: 300\n"
                            "    Rectangle { width: 20; height: 20 }\n}\n";
    const auto importing = [&text](const QByteArray &imports) {
        return QByteArray(text).replace("%1", imports);
    };
    QTest::newRow("mistyped import")
            << importing("import QtQuick.Controls 2.12\n")
            << importing("import QtQuick.Controlss 2.12\n") << false
            << QStringLiteral("Cannot use hot reload: module \"QtQuick.Controlss\" is not "
                              "installed (qml/Main.qml:3)")
            << QString();
    const QString removal = QStringLiteral(
            "Removing imports is not supported with hot reload. The running app keeps the old "
            "version of qml/Main.qml, with \"%1\" (qml/Main.qml:%2)");
    QTest::newRow("import removed")
            << importing("import QtQuick.Controls 2.12\n") << importing("") << true << QString()
            << removal.arg("import QtQuick.Controls 2.12").arg(3);
    // Its line is the line the import had: the save moved the lines below it up.
    QTest::newRow("second import removed")
            << importing("import QtQuick.Layouts 1.12\nimport QtQuick.Controls 2.12\n")
            << importing("import QtQuick.Layouts 1.12\n") << true << QString()
            << removal.arg("import QtQuick.Controls 2.12").arg(4);
    // The states are entered again after every change applied, the import's removal too.
    const QByteArray states = "    Item { states: State { name: \"s0\"%1 } }\n";
    QTest::newRow("import removed with an edit that reloads in full after it")
            << importing("import QtQuick.Controls 2.12\n")
                       .replace("    Rectangle {",
                                QByteArray(states).replace("%1", "") + "    Rectangle {")
            << importing("").replace("    Rectangle {",
                                     QByteArray(states).replace("%1",
                                                                "; PropertyChanges { target: box; "
                                                                "width: 5 }")
                                             + "    Rectangle { id: box;")
            << false
            << QStringLiteral("Cannot use hot reload: changes added to the state s0 are made "
                              "before it is entered; reloading in full (qml/Main.qml:5)")
            << QString();
}

void tst_HotReloadLog::importsLog()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, hot);
    QFETCH(QString, reason);
    QFETCH(QString, removal);

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}});
    QStringList log;
    for (const QString &line : result.log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        log << inProject(line, harness.projectFolder());
    const QString shown = numbered(log);
    QVERIFY2(result.hot == hot, qPrintable(shown));
    const QStringList reasons = log.filter(QLatin1String(Reason));
    QCOMPARE(reasons, reason.isEmpty() ? QStringList() : QStringList {reason});
    QCOMPARE(log.filter(QStringLiteral("Removing imports")),
             removal.isEmpty() ? QStringList() : QStringList {removal});
    QVERIFY2(log.filter(QLatin1String("<Unknown File>")).isEmpty(), qPrintable(shown));
}

// A save whose file a fresh start refuses reloads in full and says why in the fresh start's own
// words, at the line of the file the fresh start names, not in the words of the step of the hot
// apply that failed on it.
void tst_HotReloadLog::refusedFileSaysItsError_data()
{
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("after");
    QTest::addColumn<bool>("sdk");
    // The fresh start's error, as its log shows it ("qml/Main.qml:5: ...").
    QTest::addColumn<QString>("error");

    const QByteArray night = "import QtQuick 2.12\nimport Zento 3.0\n"
                             "App {\n    id: app%1\n"
                             "    NavigationStack { Page { title: \"Weather\" } }\n}\n";
    QTest::newRow("states given to an app")
            << Files {{"qml/Main.qml", QByteArray(night).replace("%1", "")}}
            << Files {{"qml/Main.qml",
                       QByteArray(night).replace("%1",
                                                 "\n    states: [\n"
                                                 "        State { name: \"night\" }\n    ]")}}
            << true
            << QStringLiteral("qml/Main.qml:5: Cannot assign to non-existent property \"states\"");
    const QByteArray box = "    Rectangle { objectName: \"box\"; width: 20; height: 20%1 }";
    QTest::newRow("unknown property given a value")
            << Files {{"qml/Main.qml", window(QByteArray(box).replace("%1", ""))}}
            << Files {{"qml/Main.qml", window(QByteArray(box).replace("%1", "; colour: \"red\""))}}
            << false
            << QStringLiteral("qml/Main.qml:6: Cannot assign to non-existent property \"colour\"");
    QTest::newRow("unknown property given a binding")
            << Files {{"qml/Main.qml", window(QByteArray(box).replace("%1", ""))}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(box).replace("%1", "\n        size: width * 2"))}}
            << false
            << QStringLiteral("qml/Main.qml:7: Cannot assign to non-existent property \"size\"");
}

void tst_HotReloadLog::refusedFileSaysItsError()
{
    QFETCH(Files, before);
    QFETCH(Files, after);
    QFETCH(bool, sdk);
    QFETCH(QString, error);

    Files saved = before;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        saved.insert(it.key(), it.value());
    const QStringList fresh = freshStartLog(saved, sdk);
    QVERIFY2(fresh.contains(error), qPrintable(numbered(fresh)));

    HotReloadHarness harness(sdk);
    QVERIFY(harness.load(before));
    const HotReloadHarness::Result result = harness.apply(after);
    QStringList log;
    for (const QString &line : result.log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        log << inProject(line, harness.projectFolder());
    const QString shown = numbered(log);
    QVERIFY2(!result.hot, qPrintable(shown));
    // The description, then the file and line, as every reason names them.
    const int colon = error.indexOf(QLatin1String(": "));
    const QString reason
            = QStringLiteral("%1 %2 (%3)")
                      .arg(QLatin1String(Reason), error.mid(colon + 2), error.left(colon));
    QCOMPARE(log.filter(QLatin1String(Reason)), QStringList {reason});
}

void tst_HotReloadLog::saveLogsWhatAFreshStartLogs()
{
    QFETCH(Files, before);
    QFETCH(Files, after);
    QFETCH(bool, sdk);
    QFETCH(bool, hot);
    QFETCH(QString, reason);
    QFETCH(QStringList, shown);
    QFETCH(bool, sameTree);

    Files saved = before;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        saved.insert(it.key(), it.value());
    const QStringList fresh = freshStartLog(saved, sdk);

    HotReloadHarness harness(sdk);
    QVERIFY(harness.load(before));
    QStringList errors;
    const QString folder = harness.projectFolder();
    QObject::connect(
            harness.engine(), &ZentoLiveEngine::logErrors,
            [&](const QList<QQmlError> &reported) { errors << errorLines(reported, folder); });
    const HotReloadHarness::Result result = harness.apply(after);
    QStringList log;
    for (const QString &line : result.log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        log << inProject(line, folder);
    log << errors;

    const QString both = QStringLiteral("save:\n") + numbered(log)
            + QStringLiteral("fresh start:\n") + numbered(fresh);
    QVERIFY2(result.loaded, qPrintable(both));
    QVERIFY2(result.hot == hot, qPrintable(both));

    QStringList reasons;
    QStringList others;
    for (const QString &line : qAsConst(log))
        (line.startsWith(QLatin1String(Reason)) ? reasons : others) << line;
    if (reason.isEmpty()) {
        QVERIFY2(reasons.isEmpty(), qPrintable(both));
    } else {
        QVERIFY2(reasons.size() == 1, qPrintable(both));
        QVERIFY2(reasons.constFirst().contains(reason), qPrintable(both));
    }
    // No line, nor a line more often, than a fresh start prints.
    for (const QString &line : qAsConst(others))
        QVERIFY2(others.count(line) <= fresh.count(line),
                 qPrintable(QStringLiteral("not printed by a fresh start: ") + line
                            + QLatin1Char('\n') + both));
    for (const QString &line : qAsConst(shown))
        QVERIFY2(log.contains(line), qPrintable(QStringLiteral("missing: ") + line + '\n' + both));
    // What the save shows is what the fresh start shows.
    if (sameTree)
        QVERIFY2(result.live == result.fresh,
                 HotReloadHarness::difference(result.live, result.fresh).constData());
}

// The bar row the save made in the pushed page's file: each button runs its own handler against
// the page, as in a fresh start.
void tst_HotReloadLog::barRowOfAPushedPageCounts()
{
    HotReloadHarness harness(true);
    QVERIFY(harness.load(barPageProject()));
    const HotReloadHarness::Result result = harness.apply(barRowSave());
    QVERIFY2(result.hot, qPrintable(result.log));
    QObject *root = harness.liveRoot();
    QObject *taps = HotReloadHarness::findNamed(root, "taps");
    QObject *tap = HotReloadHarness::findNamed(root, "tap");
    QObject *star = HotReloadHarness::findNamed(root, "star");
    QVERIFY(taps && tap && star);
    QCOMPARE(taps->property("text").toString(), QStringLiteral("Taps: 0"));
    QVERIFY(QMetaObject::invokeMethod(tap, "clicked"));
    QCOMPARE(taps->property("text").toString(), QStringLiteral("Taps: 1"));
    QVERIFY(QMetaObject::invokeMethod(star, "clicked"));
    QCOMPARE(taps->property("text").toString(), QStringLiteral("Taps: 11"));
}

QTEST_MAIN(tst_HotReloadLog)
#include "tst_hotreloadlog.moc"
