#include <hotreloadharness.h>
#include <testpart.h>

#include <QtGui/qcolor.h>
#include <QtQml/qqmlproperty.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlexpression.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <algorithm>

#include <private/qqmlcomponent_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlproperty_p.h>

// Each case loads a project, saves a changed file through the store and the reload driver, and
// requires the running tree to equal a fresh load of the changed project, before and after an
// input that the bindings depend on changes. A case either must stay hot (no full reload) or
// may fall back to a full reload.
class tst_HotReloadEquivalence : public QObject
{
    Q_OBJECT
private slots:
    void edits_data();
    void edits();
    void siblingOrder_data();
    void siblingOrder();
    void underClientOverlay_data();
    void underClientOverlay();
    void afterHistory_data();
    void afterHistory();
    void typeFiles_data();
    void typeFiles();
    void scripts_data();
    void scripts();
    void scriptSentAgainStaysHot();
    void functionReachedThroughOtherCode_data();
    void functionReachedThroughOtherCode();
    void functionEditRunsNoUnreachingBinding();
    void functionCalledByBindingReadingNothingElse_data();
    void functionCalledByBindingReadingNothingElse();
    void declaredThenUndeclared_data();
    void declaredThenUndeclared();
    void brokenSaveThenFix();
    void addedObjectThatDoesNotCompile();
    void componentLibrary_data();
    void componentLibrary();
    void navigationSections_data();
    void navigationSections();
    void tabsGivenBySave_data();
    void tabsGivenBySave();
    void listModels_data();
    void listModels();
    void roleAddedWithItsReader_data();
    void roleAddedWithItsReader();
    void fallbackReasons_data();
    void fallbackReasons();
    void pushedPage_data();
    void pushedPage();
    void repeatedSaves_data();
    void repeatedSaves();
    void releasedDelegates_data();
    void releasedDelegates();
    void createdAfterSave_data();
    void createdAfterSave();
    void gameMakesEntitiesOfSavedFile();
    void inlineComponents_data();
    void inlineComponents();
    void declarationsUsedElsewhere_data();
    void declarationsUsedElsewhere();
    void statesAfterInput_data();
    void statesAfterInput();
    void savesInTurn_data();
    void savesInTurn();
    void scriptProperties_data();
    void scriptProperties();
    void stateChangeScripts_data();
    void stateChangeScripts();
    void dumpShowsEveryObject_data();
    void dumpShowsEveryObject();
    void dumpLeavesOutWhatIsDeletedNext();
};

Q_DECLARE_METATYPE(HotReloadHarness::Files)

namespace {
QByteArray window(const QByteArray &body)
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
           "Window {\n    id: root\n    objectName: \"root\"\n    width: 200; height: 100\n"
           "    property int input: 1\n"
            + body + "\n}\n";
}

// The window with the SDK's items and component library imported.
QByteArray app(const QByteArray &body)
{
    return QByteArray(window(body))
            .replace("import QtQuick.Window 2.12\n",
                     "import QtQuick.Window 2.12\nimport Zento 3.0\n");
}

// An app window of the component library, with the same properties.
QByteArray appWindow(const QByteArray &body)
{
    return QByteArray(app(body)).replace("Window {\n", "App {\n");
}

// Non-visual objects declared beside a window's items, and the same with some added before
// others.
const QByteArray windowObjects = "    Item { objectName: \"a\" }\n"
                                 "    Timer { objectName: \"t\" }\n"
                                 "    Component { id: panel; Item {} }\n"
                                 "    Loader { sourceComponent: panel }";
const QByteArray windowObjectsAdded
        = "    Item { objectName: \"a\" }\n"
          "    Connections { objectName: \"c\"; target: root }\n"
          "    Timer { objectName: \"t\" }\n"
          "    Timer { objectName: \"t2\"; interval: root.input * 10 }\n"
          "    Component { id: panel; Item {} }\n"
          "    Loader { sourceComponent: panel }";

// A window with one sibling for each name, in order: a name starting with r is a Rectangle,
// with t a Text, with i an Item, with p a Repeater of two Rectangles; "r*40" stands for forty
// Rectangles r1 to r40, numbered on from the Rectangles before them.
QByteArray siblings(const QStringList &names)
{
    QByteArray body;
    int rectangles = 0;
    for (const QString &name : names) {
        const QStringList parts = name.split(QLatin1Char('*'));
        const int count = parts.size() > 1 ? parts.at(1).toInt() : 1;
        for (int i = 0; i < count; ++i) {
            const QString objectName
                    = parts.size() > 1 ? QStringLiteral("r%1").arg(++rectangles) : name;
            const QChar kind = objectName.at(0);
            if (kind == QLatin1Char('p')) {
                body += "    Repeater { objectName: \"" + objectName.toUtf8()
                        + "\"; model: 2; Rectangle { width: root.input + index } }\n";
                continue;
            }
            const QByteArray type = kind == QLatin1Char('r') ? "Rectangle"
                    : kind == QLatin1Char('t')               ? "Text"
                                                             : "Item";
            body += "    " + type + " { objectName: \"" + objectName.toUtf8()
                    + "\"; width: root.input }\n";
        }
    }
    return window(body);
}

void setInput(QObject *root)
{
    root->setProperty("input", 7);
}

// The running tree equals the fresh load, before and (when an input was given) after the input.
void compareWithFresh(const HotReloadHarness::Result &result)
{
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
    QVERIFY2(result.liveAfterInput == result.freshAfterInput,
             HotReloadHarness::difference(result.liveAfterInput, result.freshAfterInput)
                     .constData());
}

// The lines of a log that report an error: a script's, a value that could not be assigned, or a
// full reload.
QStringList errorLines(const QString &log)
{
    QStringList found;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("Error"))
            || line.contains(QLatin1String("Unable to assign"))
            || line.contains(QLatin1String("Cannot use hot reload")))
            found << line;
    }
    return found;
}
} // namespace

void tst_HotReloadEquivalence::edits_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("mustStayHot");

    QTest::newRow("whitespace only")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10 }")
            << window("    Rectangle {  objectName: \"r\";  width: root.input * 10 }") << true;
    // No object was made of the file the code named before.
    QTest::newRow("file named in a function's code exchanged for another")
            << window("    function page() { return Qt.resolvedUrl(\"Old.qml\") }")
            << window("    function page() { return Qt.resolvedUrl(\"New.qml\") }") << true;
    QTest::newRow("literal changed")
            << window("    Rectangle { objectName: \"r\"; width: 10 }")
            << window("    Rectangle { objectName: \"r\"; width: 20 }") << false;
    QTest::newRow("binding replaced")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10 }")
            << window("    Rectangle { objectName: \"r\"; width: root.input + 1 }") << false;
    QTest::newRow("object added")
            << window("    Rectangle { objectName: \"a\" }")
            << window("    Rectangle { objectName: \"a\" }\n    Text { text: \"Grüße\" }") << false;

    // Values and bindings
    QTest::newRow("literal edited, stays hot")
            << window("    Rectangle { objectName: \"r\"; width: 10; color: \"red\" }")
            << window("    Rectangle { objectName: \"r\"; width: 20; color: \"blue\" }") << true;
    QTest::newRow("binding edited, stays hot")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10 }")
            << window("    Rectangle { objectName: \"r\"; width: root.input + 1 }") << true;
    QTest::newRow("binding replaced by literal")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10 }")
            << window("    Rectangle { objectName: \"r\"; width: 30 }") << true;
    QTest::newRow("literal replaced by binding")
            << window("    Rectangle { objectName: \"r\"; width: 30 }")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10 }") << true;
    QTest::newRow("binding added where no value was")
            << window("    Rectangle { objectName: \"r\" }")
            << window("    Rectangle { objectName: \"r\"; height: root.input * 2 }") << true;
    QTest::newRow("binding deleted")
            << window("    Rectangle { objectName: \"r\"; height: root.input * 2 }")
            << window("    Rectangle { objectName: \"r\" }") << true;
    QTest::newRow("deleted literals return to defaults")
            << window("    Rectangle { objectName: \"r\"; width: 10; color: \"red\"; "
                      "opacity: 0.5; visible: false; radius: 3 }\n"
                      "    Text { objectName: \"t\"; text: \"x\"; color: \"green\" }")
            << window("    Rectangle { objectName: \"r\" }\n    Text { objectName: \"t\" }")
            << true;
    QTest::newRow("deleted anchors")
            << window("    Item { objectName: \"p\"; width: 100; height: 50\n"
                      "        Rectangle { objectName: \"r\"; anchors.fill: parent; "
                      "anchors.leftMargin: 5 }\n"
                      "        Rectangle { objectName: \"s\"; anchors.left: parent.left; "
                      "anchors.right: parent.right; height: 4 }\n    }")
            << window("    Item { objectName: \"p\"; width: 100; height: 50\n"
                      "        Rectangle { objectName: \"r\" }\n"
                      "        Rectangle { objectName: \"s\"; anchors.left: parent.left; "
                      "height: 4 }\n    }")
            << true;
    QTest::newRow("grouped literals deleted")
            << window("    Rectangle { objectName: \"r\"; border.width: 3; border.color: \"red\" "
                      "}\n"
                      "    Text { objectName: \"t\"; text: \"x\"; font.pixelSize: 30; "
                      "font.bold: true }")
            << window("    Rectangle { objectName: \"r\"; border.color: \"red\" }\n"
                      "    Text { objectName: \"t\"; text: \"x\"; font.bold: true }")
            << true;
    QTest::newRow("grouped block deleted")
            << window("    Rectangle { objectName: \"r\"; border { width: 4; color: \"blue\" } }\n"
                      "    Text { objectName: \"t\"; font { pointSize: 20; italic: true } }")
            << window("    Rectangle { objectName: \"r\" }\n    Text { objectName: \"t\" }")
            << true;
    QTest::newRow("grouped properties")
            << window("    Text { objectName: \"t\"; font.pixelSize: 12; "
                      "font { bold: true; italic: false } }")
            << window("    Text { objectName: \"t\"; font.pixelSize: root.input + 20; "
                      "font { italic: true } }")
            << true;
    QTest::newRow("literal and binding edited inside a Repeater delegate")
            << window("    Row { objectName: \"row\"\n        Repeater { model: 3\n"
                      "            Rectangle { width: 10; height: index } } }")
            << window("    Row { objectName: \"row\"\n        Repeater { model: 3\n"
                      "            Rectangle { width: 20; height: index * root.input } } }")
            << true; // the delegate component is renewed
    QTest::newRow("object added inside a Repeater delegate")
            << window("    Row { objectName: \"row\"\n        Repeater { model: 3\n"
                      "            Item { width: 10; Rectangle { objectName: \"a\" } } } }")
            << window("    Row { objectName: \"row\"\n        Repeater { model: 3\n"
                      "            Item { width: 10; Rectangle { objectName: \"a\" }\n"
                      "                Rectangle { objectName: \"n\"; width: index + root.input } "
                      "} } }")
            << true; // likewise

    // Ids
    QTest::newRow("id added with dependent binding")
            << window("    Rectangle { objectName: \"a\"; width: 5 }\n"
                      "    Rectangle { objectName: \"b\"; width: 1 }")
            << window("    Rectangle { id: first; objectName: \"a\"; width: 5 }\n"
                      "    Rectangle { objectName: \"b\"; width: first.width * root.input }")
            << true;
    QTest::newRow("id renamed with dependent binding")
            << window("    Rectangle { id: first; objectName: \"a\"; width: 5 }\n"
                      "    Rectangle { objectName: \"b\"; width: first.width * root.input }")
            << window("    Rectangle { id: primary; objectName: \"a\"; width: 5 }\n"
                      "    Rectangle { objectName: \"b\"; width: primary.width * root.input }")
            << true;
    // Names that the objects also have as properties (x, radius): ids resolve ahead of them.
    QTest::newRow("id renamed to a name new to the file, a binding refers to it")
            << window("    Rectangle { id: first; objectName: \"a\"; width: 5 }\n"
                      "    Rectangle { objectName: \"b\"; width: first.width * root.input }")
            << window("    Rectangle { id: x; objectName: \"a\"; width: 5 }\n"
                      "    Rectangle { objectName: \"b\"; width: x.width * root.input }")
            << true;
    // Code that stays as it was keeps what it found under a name that becomes an id.
    QTest::newRow("id new to the file, unchanged code used the name for a property")
            << window("    Rectangle { objectName: \"a\"; width: 4 }\n"
                      "    Text { objectName: \"t\"; x: 2; text: typeof x }")
            << window("    Rectangle { id: x; objectName: \"a\"; width: 4 }\n"
                      "    Text { objectName: \"t\"; x: 2; text: typeof x }")
            << false;
    QTest::newRow("object added with a new id, unchanged code used the name for a property")
            << window("    Text { objectName: \"t\"; text: typeof x + root.input }")
            << window("    Text { objectName: \"t\"; text: typeof x + root.input }\n"
                      "    Rectangle { id: x; objectName: \"a\"; width: 4 }")
            << false;
    QTest::newRow("id new to the file, unchanged code did not find the name yet")
            << window("    Rectangle { objectName: \"a\"; width: 4 }\n"
                      "    Text { objectName: \"t\"; text: typeof later + root.input }")
            << window("    Rectangle { id: later; objectName: \"a\"; width: 4 }\n"
                      "    Text { objectName: \"t\"; text: typeof later + root.input }")
            << true;
    QTest::newRow("ids swapped between two siblings")
            << window("    Rectangle { id: a; objectName: \"a\"; width: 1 }\n"
                      "    Rectangle { id: b; objectName: \"b\"; width: 2 }\n"
                      "    Text { objectName: \"t\"; width: a.width * root.input; "
                      "text: a.width + \",\" + b.width }")
            << window("    Rectangle { id: b; objectName: \"a\"; width: 1 }\n"
                      "    Rectangle { id: a; objectName: \"b\"; width: 2 }\n"
                      "    Text { objectName: \"t\"; width: a.width * root.input; "
                      "text: a.width + \",\" + b.width }")
            << true;
    QTest::newRow("object added with an id that its siblings have as a property")
            << window("    Rectangle { objectName: \"a\"; width: 1 }")
            << window("    Rectangle { objectName: \"a\"; width: radius.width + root.input }\n"
                      "    Rectangle { id: radius; objectName: \"r\"; width: 4 }")
            << true;
    // Added objects are compiled apart from the file, where their own radius would come first.
    QTest::newRow("object added whose binding uses an id named like its own property")
            << window("    Rectangle { id: radius; objectName: \"a\"; width: 4 }")
            << window("    Rectangle { id: radius; objectName: \"a\"; width: 4 }\n"
                      "    Item { objectName: \"n\"\n"
                      "        Rectangle { objectName: \"t\"; width: radius.width + root.input } }")
            << false;
    QTest::newRow("id new to the file beside an alias to an id")
            << QByteArray(window("    Rectangle { id: box; objectName: \"box\"; "
                                 "width: root.input * 3 }\n"
                                 "    Text { objectName: \"t\"; text: root.boxWidth }"))
                       .replace("    property int input: 1\n",
                                "    property int input: 1\n"
                                "    property alias boxWidth: box.width\n")
            << QByteArray(window("    Rectangle { id: box; objectName: \"box\"; "
                                 "width: root.input * 3 }\n"
                                 "    Text { id: label; objectName: \"t\"; text: root.boxWidth }\n"
                                 "    Rectangle { objectName: \"u\"; width: label.text.length }"))
                       .replace("    property int input: 1\n",
                                "    property int input: 1\n"
                                "    property alias boxWidth: box.width\n")
            << true;
    QTest::newRow("id removed with dependent binding")
            << window("    Rectangle { id: first; objectName: \"a\"; width: 5 }\n"
                      "    Rectangle { objectName: \"b\"; width: first.width * root.input }")
            << window("    Rectangle { objectName: \"a\"; width: 5 }\n"
                      "    Rectangle { objectName: \"b\"; width: 3 * root.input }")
            << true;

    // Objects
    QTest::newRow("nested objects added with non-ASCII text")
            << window("    Item { objectName: \"p\" }")
            << window("    Item { objectName: \"p\"\n        Rectangle { objectName: \"n\"; "
                      "width: root.input * 4\n            Text { objectName: \"t\"; "
                      "text: \"Grüße ✓ 日本\" } } }")
            << true;
    QTest::newRow("object added with an id used elsewhere")
            << window("    Item { objectName: \"p\" }\n    Rectangle { objectName: \"b\" }")
            << window("    Item { objectName: \"p\"\n        Rectangle { id: header; "
                      "objectName: \"h\"; height: root.input * 3 } }\n"
                      "    Rectangle { objectName: \"b\"; height: header.height + 1 }")
            << true;
    QTest::newRow("object removed")
            << window("    Rectangle { objectName: \"a\" }\n"
                      "    Rectangle { id: gone; objectName: \"b\"; Text { text: \"x\" } }\n"
                      "    Rectangle { objectName: \"c\" }")
            << window("    Rectangle { objectName: \"a\" }\n    Rectangle { objectName: \"c\" }")
            << true;
    QTest::newRow("objects swapped") << window("    Rectangle { objectName: \"a\"; width: 1 }\n"
                                               "    Rectangle { objectName: \"b\"; width: 2 }")
                                     << window("    Rectangle { objectName: \"b\"; width: 2 }\n"
                                               "    Rectangle { objectName: \"a\"; width: 1 }")
                                     << true;
    QTest::newRow("two adjacent objects added")
            << window("    Rectangle { objectName: \"a\" }\n    Rectangle { objectName: \"b\" }")
            << window("    Rectangle { objectName: \"a\" }\n    Rectangle { objectName: \"x\" }\n"
                      "    Rectangle { objectName: \"y\" }\n    Rectangle { objectName: \"b\" }")
            << true;
    QTest::newRow("objects added first and last")
            << window("    Rectangle { objectName: \"a\" }\n    Rectangle { objectName: \"b\" }")
            << window("    Rectangle { objectName: \"x\" }\n    Rectangle { objectName: \"a\" }\n"
                      "    Rectangle { objectName: \"b\" }\n    Rectangle { objectName: \"y\" }")
            << true;

    QTest::newRow("objects added that refer to each other by id")
            << window("    Rectangle { objectName: \"a\" }")
            << window("    Rectangle { objectName: \"a\" }\n"
                      "    Rectangle { id: first; objectName: \"n1\"; width: root.input * 2 }\n"
                      "    Rectangle { objectName: \"n2\"; width: first.width + second.width }\n"
                      "    Text { id: second; objectName: \"n3\"; width: 3; text: first.width }")
            << true;
    QTest::newRow("objects inserted among equal siblings, a shifted one edited")
            << window("    Rectangle { objectName: \"a\"; width: 1 }\n"
                      "    Rectangle { objectName: \"b\"; width: 2 }\n"
                      "    Rectangle { objectName: \"c\"; width: root.input }")
            << window("    Rectangle { objectName: \"a\"; width: 1 }\n"
                      "    Rectangle { objectName: \"x\"; width: 8 }\n"
                      "    Rectangle { objectName: \"y\"; width: root.input * 9 }\n"
                      "    Rectangle { objectName: \"b\"; width: 20 }\n"
                      "    Rectangle { objectName: \"c\"; width: root.input }")
            << true;
    // The siblings keep their ids; the inserted ones are new objects bound across them.
    QTest::newRow("objects with ids inserted among siblings of their type, bound across them")
            << window("    Rectangle { id: a; objectName: \"a\"; width: 1 }\n"
                      "    Rectangle { id: b; objectName: \"b\"; width: a.width + 1 }\n"
                      "    Rectangle { id: c; objectName: \"c\"; width: b.width + root.input }")
            << window("    Rectangle { id: a; objectName: \"a\"; width: 1 }\n"
                      "    Rectangle { id: m; objectName: \"m\"; width: c.width * 2 }\n"
                      "    Rectangle { id: n; objectName: \"n\"; width: m.width + a.width }\n"
                      "    Rectangle { id: b; objectName: \"b\"; width: a.width + 1 }\n"
                      "    Rectangle { id: c; objectName: \"c\"; width: b.width + root.input }")
            << true;
    QTest::newRow("objects added under several parents, with modifiers")
            << window("    Item { objectName: \"p\" }\n    Rectangle { objectName: \"q\" }")
            << window("    Item { objectName: \"p\"\n"
                      "        Rectangle { id: inner; objectName: \"n1\"; width: 4\n"
                      "            Behavior on width { SequentialAnimation {\n"
                      "                PauseAnimation { duration: 600000 }\n"
                      "                PropertyAction {} } } }\n"
                      "        Text { objectName: \"n2\"; text: \"Grüße\" } }\n"
                      "    Rectangle { objectName: \"q\"; width: root.input\n"
                      "        NumberAnimation on height { from: 5; to: 5; duration: 600000 }\n"
                      "        Rectangle { objectName: \"n3\"; width: inner.width } }")
            << true;
    QTest::newRow("objects added inside a Repeater delegate")
            << window("    Row { objectName: \"row\"\n        Repeater { model: 3\n"
                      "            Item { width: 10; Rectangle { objectName: \"a\" } } } }")
            << window("    Row { objectName: \"row\"\n        Repeater { model: 3\n"
                      "            Item { width: 10; Rectangle { objectName: \"a\" }\n"
                      "                Rectangle { objectName: \"n\"; width: index + root.input }\n"
                      "                Text { objectName: \"m\"; text: index } } } }")
            << true;
    QTest::newRow("object of a qualified type added")
            << QByteArray(window("    Item { objectName: \"p\" }"))
                       .replace("import QtQuick 2.12\n",
                                "import QtQuick 2.12\nimport QtQuick.Controls 2.12 as QQC\n")
            << QByteArray(window("    Item { objectName: \"p\"\n"
                                 "        QQC.Button { objectName: \"b\"; text: \"Ok\"; "
                                 "width: root.input * 30 } }"))
                       .replace("import QtQuick 2.12\n",
                                "import QtQuick 2.12\nimport QtQuick.Controls 2.12 as QQC\n")
            << true;
    QTest::newRow("type replaced at the same place")
            << window("    Rectangle { objectName: \"a\" }\n"
                      "    Rectangle { objectName: \"x\"; width: root.input }\n"
                      "    Rectangle { objectName: \"b\" }")
            << window("    Rectangle { objectName: \"a\" }\n"
                      "    Text { objectName: \"x\"; width: root.input; text: \"t\" }\n"
                      "    Rectangle { objectName: \"b\" }")
            << true;
    QTest::newRow("type replaced at the same place with the same id")
            << window("    Rectangle { id: first; objectName: \"a\" }\n"
                      "    Rectangle { id: box; objectName: \"x\"; width: root.input }\n"
                      "    Rectangle { id: last; objectName: \"b\"; width: box.width + 1 }")
            << window("    Rectangle { id: first; objectName: \"a\" }\n"
                      "    Item { id: box; objectName: \"x\"; width: root.input }\n"
                      "    Rectangle { id: last; objectName: \"b\"; width: box.width + 1 }")
            << true;
    QTest::newRow("type replaced with the same id among unnamed siblings")
            << window("    Rectangle { id: first; width: 1 }\n"
                      "    Rectangle { id: box; width: 2 }\n"
                      "    Rectangle { id: last; width: 3 }\n"
                      "    Text { objectName: \"ids\"; text: first.width + \",\" + box.width + "
                      "\",\" + last.width + \",\" + root.input }")
            << window("    Rectangle { id: first; width: 1 }\n"
                      "    Item { id: box; width: 2 }\n"
                      "    Rectangle { id: last; width: 3 }\n"
                      "    Text { objectName: \"ids\"; text: first.width + \",\" + box.width + "
                      "\",\" + last.width + \",\" + root.input }")
            << true;
    QTest::newRow("type replaced at the same place with the same id inside an item")
            << window("    Item { objectName: \"p\"\n"
                      "        Rectangle { id: first; objectName: \"a\" }\n"
                      "        Rectangle { id: box; objectName: \"x\"; height: root.input }\n"
                      "        Rectangle { id: last; objectName: \"b\"; height: box.height } }")
            << window("    Item { objectName: \"p\"\n"
                      "        Rectangle { id: first; objectName: \"a\" }\n"
                      "        Text { id: box; objectName: \"x\"; height: root.input }\n"
                      "        Rectangle { id: last; objectName: \"b\"; height: box.height } }")
            << true;
    // Objects whose text did not change among ones that did: after an insertion some pair
    // with an old object of the same text, others with one of another text.
    const QByteArray same = "    Rectangle { width: root.input; height: scaled(width)\n"
                            "        function scaled(v) { return v * 2 }\n"
                            "        onWidthChanged: { if (width > 5) color = \"blue\" } }\n";
    QTest::newRow("siblings of the same text, one inserted, a function of one edited")
            << window(same + same + same)
            << window(same + QByteArray(same).replace("v * 2", "v * 3") + same + same) << true;
    QTest::newRow("siblings of the same text, a handler and a declared property edited")
            << window("    Item { objectName: \"p\"\n" + same + same + "    }\n" + same)
            << window("    Item { objectName: \"p\"\n" + same
                      + QByteArray(same).replace("color = \"blue\"", "color = \"green\"")
                      + "    }\n"
                      + QByteArray(same).replace("Rectangle {",
                                                 "Rectangle { property int extra: 4;"))
            << true;
    QTest::newRow("objects moved into another parent")
            << window("    Item { objectName: \"p\"; Rectangle { objectName: \"m\"; width: 3 } }\n"
                      "    Item { objectName: \"q\"; Rectangle { objectName: \"s\" } }")
            << window("    Item { objectName: \"p\" }\n"
                      "    Item { objectName: \"q\"; Rectangle { objectName: \"m\"; width: 3 }\n"
                      "        Rectangle { objectName: \"s\" } }")
            << true;
    // Made anew in its new parent, the object keeps its id on the old one until the new one takes
    // it: the code that reads the object by its id never finds none on the way.
    QTest::newRow("object with an id moved into another parent, read through the id")
            << window("    Item { objectName: \"p\"; Rectangle { id: box; objectName: \"m\"; "
                      "width: 3 } }\n"
                      "    Item { objectName: \"q\" }\n"
                      "    Text { objectName: \"t\"; property real seen: box ? box.width : -1\n"
                      "        property int changes: 0; onSeenChanged: changes++\n"
                      "        text: changes + \" \" + seen * root.input }")
            << window("    Item { objectName: \"p\" }\n"
                      "    Item { objectName: \"q\"; Rectangle { id: box; objectName: \"m\"; "
                      "width: 3 } }\n"
                      "    Text { objectName: \"t\"; property real seen: box ? box.width : -1\n"
                      "        property int changes: 0; onSeenChanged: changes++\n"
                      "        text: changes + \" \" + seen * root.input }")
            << true;
    QTest::newRow("repeater moved into another parent")
            << window("    Item { objectName: \"p\"; Repeater { objectName: \"m\"; model: 2\n"
                      "        Rectangle { width: root.input + index } } }\n"
                      "    Item { objectName: \"q\"; Rectangle { objectName: \"s\" } }")
            << window("    Item { objectName: \"p\" }\n"
                      "    Item { objectName: \"q\"; Repeater { objectName: \"m\"; model: 2\n"
                      "        Rectangle { width: root.input + index } }\n"
                      "        Rectangle { objectName: \"s\" } }")
            << true;

    // Declared properties
    QTest::newRow("property declared")
            << window("    Rectangle { objectName: \"r\" }")
            << window("    Rectangle { objectName: \"r\"; property int count: 3; "
                      "property string label: \"x\"; width: count * root.input }")
            << true;
    QTest::newRow("var property declared with a list")
            << window("    Rectangle { objectName: \"r\" }")
            << window("    Rectangle { objectName: \"r\"; property var items: [1, 2]; "
                      "width: items.length * root.input }")
            << true;
    QTest::newRow("property declared with binding")
            << window("    Rectangle { objectName: \"r\" }")
            << window("    Rectangle { objectName: \"r\"; property int size: root.input * 2; "
                      "width: size + 1 }")
            << true;
    QTest::newRow("property undeclared")
            << window("    Rectangle { objectName: \"r\"; property int count: 3; "
                      "width: count * root.input }")
            << window("    Rectangle { objectName: \"r\"; width: 2 * root.input }")
            << false; // a compiled declaration cannot be removed: full reload
    QTest::newRow("property with binding undeclared")
            << window("    Rectangle { objectName: \"r\"; property int size: root.input * 2; "
                      "width: 4 }")
            << window("    Rectangle { objectName: \"r\"; width: 4 }") << false; // likewise
    QTest::newRow("declared type changed")
            << window("    Rectangle { objectName: \"r\"; property int level: 2; "
                      "width: level * root.input }")
            << window("    Rectangle { objectName: \"r\"; property real level: 2.5; "
                      "width: level * root.input }")
            << false; // the running object keeps its declaration: full reload
    QTest::newRow("declared type changed, same value")
            << window("    property int level: 2\n    onInputChanged: level = input / 2")
            << window("    property real level: 2\n    onInputChanged: level = input / 2") << false;
    QTest::newRow("alias added")
            << window("    Rectangle { objectName: \"r\"; Text { id: label; text: \"x\" } }")
            << window("    Rectangle { objectName: \"r\"; property alias caption: label.text; "
                      "Text { id: label; text: \"x\" } }")
            << true;
    // A read-only property's value is the file's, as a fresh start gives it.
    QTest::newRow("read-only var given another value")
            << window("    readonly property var limit: 5\n"
                      "    Rectangle { objectName: \"r\"; width: root.limit * root.input }")
            << window("    readonly property var limit: 7\n"
                      "    Rectangle { objectName: \"r\"; width: root.limit * root.input }")
            << true;
    QTest::newRow("read-only var list given an entry, a Repeater over it")
            << window("    readonly property var languages: [\"English\", \"German\"]\n"
                      "    Column { objectName: \"c\"; Repeater { model: root.languages\n"
                      "        Text { text: modelData; width: root.input } } }")
            << window("    readonly property var languages: [\"English\", \"French\", "
                      "\"German\"]\n"
                      "    Column { objectName: \"c\"; Repeater { model: root.languages\n"
                      "        Text { text: modelData; width: root.input } } }")
            << true;
    QTest::newRow("read-only int given another value")
            << window("    readonly property int limit: 5\n"
                      "    Rectangle { objectName: \"r\"; width: root.limit * root.input }")
            << window("    readonly property int limit: 7\n"
                      "    Rectangle { objectName: \"r\"; width: root.limit * root.input }")
            << true;
    QTest::newRow("read-only list given an object")
            << window("    readonly property list<QtObject> steps: [ QtObject { objectName: "
                      "\"a\" },\n"
                      "        QtObject { objectName: \"c\" } ]\n"
                      "    Rectangle { objectName: \"r\"; width: root.steps.length * root.input }")
            << window("    readonly property list<QtObject> steps: [ QtObject { objectName: "
                      "\"a\" },\n"
                      "        QtObject { objectName: \"b\" }, QtObject { objectName: \"c\" } ]\n"
                      "    Rectangle { objectName: \"r\"; width: root.steps.length * root.input }")
            << true;


    // Handlers
    QTest::newRow("handler added") << window("    Rectangle { id: box; objectName: \"r\" }")
                                   << window("    onInputChanged: box.width = input * 3\n"
                                             "    Rectangle { id: box; objectName: \"r\" }")
                                   << true;
    QTest::newRow("handler changed") << window("    onInputChanged: box.width = input * 3\n"
                                               "    Rectangle { id: box; objectName: \"r\" }")
                                     << window("    onInputChanged: box.width = input * 5\n"
                                               "    Rectangle { id: box; objectName: \"r\" }")
                                     << true;
    QTest::newRow("handler removed")
            << window("    onInputChanged: box.width = input * 3\n"
                      "    Rectangle { id: box; objectName: \"r\" }")
            << window("    Rectangle { id: box; objectName: \"r\" }") << true;
    // A handler written as a statement other than an expression or a block is not read into
    // the tree: a change of it is reloaded in full, an unchanged one lets other edits stay hot.
    QTest::newRow("handler written as a statement changed")
            << window("    onInputChanged: if (input > 0) box.width = input * 3\n"
                      "    Rectangle { id: box; objectName: \"r\" }")
            << window("    onInputChanged: if (input > 0) box.width = input * 4\n"
                      "    Rectangle { id: box; objectName: \"r\" }")
            << false;
    QTest::newRow("block handler replaced by a statement")
            << window("    onInputChanged: { box.width = input * 3 }\n"
                      "    Rectangle { id: box; objectName: \"r\" }")
            << window("    onInputChanged: if (input > 0) box.width = input * 4\n"
                      "    Rectangle { id: box; objectName: \"r\" }")
            << false;
    QTest::newRow("statement handler kept, a literal edited, stays hot")
            << window("    onInputChanged: if (input > 0) box.width = input * 3\n"
                      "    Rectangle { id: box; objectName: \"r\"; height: 5 }")
            << window("    onInputChanged: if (input > 0) box.width = input * 3\n"
                      "    Rectangle { id: box; objectName: \"r\"; height: 6 }")
            << true;
    QTest::newRow("handler changed in a Connections object")
            << window("    Rectangle { id: box; objectName: \"r\" }\n"
                      "    Connections { target: root; onInputChanged: box.height = 2 }")
            << window("    Rectangle { id: box; objectName: \"r\" }\n"
                      "    Connections { target: root; onInputChanged: box.height = 9 }")
            << true;
    QTest::newRow("disabled Behavior added")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10 }")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10\n"
                      "        Behavior on width { enabled: false; NumberAnimation {} } }")
            << true;
    // The animation holds the old value long after the input changed: without the
    // interceptor the new width would show at once.
    QTest::newRow("Behavior added")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10 }")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10\n"
                      "        Behavior on width { SequentialAnimation {\n"
                      "            PauseAnimation { duration: 600000 }\n"
                      "            PropertyAction {} } } }")
            << true;
    QTest::newRow("Behavior added with a new binding")
            << window("    Rectangle { objectName: \"r\"; width: 10 }")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10\n"
                      "        Behavior on width { SequentialAnimation {\n"
                      "            PauseAnimation { duration: 600000 }\n"
                      "            PropertyAction {} } } }")
            << true;
    QTest::newRow("Behavior added to an object that got a property")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10 }")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10\n"
                      "        property int extra: 4\n"
                      "        Behavior on width { SequentialAnimation {\n"
                      "            PauseAnimation { duration: 600000 }\n"
                      "            PropertyAction {} } } }")
            << true;
    QTest::newRow("literal edited under a Behavior")
            << window("    Rectangle { objectName: \"r\"; width: 10\n"
                      "        Behavior on width { SequentialAnimation {\n"
                      "            PauseAnimation { duration: 600000 }\n"
                      "            PropertyAction {} } } }")
            << window("    Rectangle { objectName: \"r\"; width: 20\n"
                      "        Behavior on width { SequentialAnimation {\n"
                      "            PauseAnimation { duration: 600000 }\n"
                      "            PropertyAction {} } } }")
            << true;
    QTest::newRow("value source added")
            << window("    Rectangle { objectName: \"r\"; width: 10 }")
            << window("    Rectangle { objectName: \"r\"; width: 10\n"
                      "        NumberAnimation on height { from: 5; to: 5; duration: 600000 } }")
            << true;

    // A modifier of a grouped property sits on the group's object and intercepts its writes.
    QTest::newRow("Behavior added on a grouped property")
            << window("    Rectangle { objectName: \"r\"; border.width: root.input }")
            << window("    Rectangle { objectName: \"r\"; border.width: root.input\n"
                      "        Behavior on border.width { SequentialAnimation {\n"
                      "            PauseAnimation { duration: 600000 }\n"
                      "            PropertyAction {} } } }")
            << true;
    // The binding of a value type's sub-property writes the whole value through the interceptor.
    QTest::newRow("Behavior added on a sub-property of a value type")
            << window("    Text { objectName: \"t\"; text: \"x\"; font.pixelSize: root.input + 10 "
                      "}")
            << window("    Text { objectName: \"t\"; text: \"x\"; font.pixelSize: root.input + 10\n"
                      "        Behavior on font.pixelSize { SequentialAnimation {\n"
                      "            PauseAnimation { duration: 600000 }\n"
                      "            PropertyAction {} } } }")
            << true;
    QTest::newRow("value source added on a grouped property")
            << window("    Rectangle { objectName: \"r\"; border.width: 1 }")
            << window("    Rectangle { objectName: \"r\"; border.width: 1\n"
                      "        NumberAnimation on border.width { from: 3; to: 3; "
                      "duration: 600000 } }")
            << true;
    // An object's modifiers come before its other objects, the last written first.
    QTest::newRow("Behaviors added beside other objects and modifiers")
            << window("    Rectangle { objectName: \"r\"; width: root.input; height: root.input\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        Behavior on height { NumberAnimation { duration: 600000 } }\n"
                      "        Connections { objectName: \"c\"; target: root } }")
            << window("    Rectangle { objectName: \"r\"; width: root.input; height: root.input\n"
                      "        Behavior on opacity { NumberAnimation { duration: 600000 } }\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        Behavior on height { NumberAnimation { duration: 600000 } }\n"
                      "        Connections { objectName: \"c\"; target: root }\n"
                      "        Behavior on width { SequentialAnimation {\n"
                      "            PauseAnimation { duration: 600000 }\n"
                      "            PropertyAction {} } } }")
            << true;

    // Non-visual objects of an item are in its data and resources, in the order written.
    QTest::newRow("non-visual objects added to an item")
            << window("    Item { objectName: \"p\"\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        Rectangle { objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        QtObject { objectName: \"q1\"; property int v: root.input }\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        Rectangle { objectName: \"a\" }\n"
                      "        Timer { objectName: \"t2\"; interval: root.input * 10 }\n"
                      "        QtObject { objectName: \"q2\" } }")
            << true;

    // A window gives the non-visual objects it declares to an item, which holds them in its
    // data, resources and children in the order written.
    QTest::newRow("non-visual objects added to a window before others")
            << window(windowObjects) << window(windowObjectsAdded) << true;

    // An item's objects stand where a fresh load makes them: the objects of its other
    // properties first (modifiers, states, transitions: the last written first, a list's in
    // order), then those of its default property in the order written, then the attached
    // objects of its bindings. A list holds its objects in the order written.
    const QByteArray state = "State { objectName: \"%1\"; name: \"%1\"\n"
                             "            PropertyChanges { target: a; width: root.input * 2 } }";
    const auto stateNamed
            = [&state](const char *name) { return QByteArray(state).replace("%1", name); };
    QTest::newRow("states and transitions added in one save")
            << window("    Item { objectName: \"p\"\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        states: [ "
                      + stateNamed("s1")
                      + " ]\n"
                        "        transitions: [ Transition { objectName: \"tr\" } ]\n"
                        "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    QTest::newRow("transition added beside a Timer")
            << window("    Item { objectName: \"p\"\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        transitions: Transition { objectName: \"tr\" }\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    QTest::newRow("plain state and transition inserted before existing ones")
            << window("    Item { objectName: \"p\"\n"
                      "        states: [ "
                      + stateNamed("s1")
                      + " ]\n"
                        "        transitions: [ Transition { objectName: \"tr1\"; to: \"s1\"\n"
                        "            NumberAnimation { duration: 600000 } } ]\n"
                        "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        states: [ State { objectName: \"s0\"; name: \"s0\" },\n"
                      "            "
                      + stateNamed("s1")
                      + " ]\n"
                        "        transitions: [ Transition { objectName: \"tr0\" },\n"
                        "            Transition { objectName: \"tr1\"; to: \"s1\"\n"
                        "            NumberAnimation { duration: 600000 } } ]\n"
                        "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    QTest::newRow("object inserted at the front of a resources list")
            << window("    Item { objectName: \"p\"\n"
                      "        resources: [ Timer { objectName: \"t\" } ]\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        resources: [ QtObject { objectName: \"q\" }, Timer { objectName: "
                      "\"t\" } ]\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    QTest::newRow("transform inserted at the front of a list")
            << window("    Rectangle { objectName: \"r\"; width: 10; height: 10\n"
                      "        transform: [ Scale { xScale: 2 } ] }")
            << window("    Rectangle { objectName: \"r\"; width: 10; height: 10\n"
                      "        transform: [ Rotation { angle: 90 }, Scale { xScale: 2 } ] }")
            << true;
    QTest::newRow("objects inserted at the front of a data list")
            << window("    Item { objectName: \"p\"\n"
                      "        data: [ Timer { objectName: \"t\" }, Rectangle { objectName: \"b\" "
                      "} ]\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        data: [ QtObject { objectName: \"q\" }, Item { objectName: \"i\" "
                      "},\n"
                      "            Timer { objectName: \"t\" }, Rectangle { objectName: \"b\" } ]\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    QTest::newRow("item inserted at the front of a children list")
            << window("    Item { objectName: \"p\"\n"
                      "        children: [ Rectangle { objectName: \"b\" } ]\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        children: [ Item { objectName: \"i\" }, Rectangle { objectName: "
                      "\"b\" } ]\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    QTest::newRow("animation inserted at the front of a SequentialAnimation")
            << window("    Item { objectName: \"p\"\n"
                      "        SequentialAnimation { objectName: \"s\"\n"
                      "            PauseAnimation { duration: 600000 }\n"
                      "            PropertyAction {} } }")
            << window("    Item { objectName: \"p\"\n"
                      "        SequentialAnimation { objectName: \"s\"\n"
                      "            ScriptAction { objectName: \"first\" }\n"
                      "            PauseAnimation { duration: 600000 }\n"
                      "            PropertyAction {} } }")
            << true;
    QTest::newRow("Timer added before a Component")
            << window("    Item { objectName: \"p\"\n"
                      "        Rectangle { id: a; objectName: \"a\" }\n"
                      "        Component { id: c; Rectangle { objectName: \"c\" } } }")
            << window("    Item { objectName: \"p\"\n"
                      "        Rectangle { id: a; objectName: \"a\" }\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        Component { id: c; Rectangle { objectName: \"c\" } } }")
            << true;
    QTest::newRow("Timer added after a Component, beside an attached handler")
            << window("    Item { objectName: \"p\"\n"
                      "        Component.onCompleted: objectName = \"p\"\n"
                      "        Rectangle { id: a; objectName: \"a\" }\n"
                      "        Component { id: c; Rectangle { objectName: \"c\" } } }")
            << window("    Item { objectName: \"p\"\n"
                      "        Component.onCompleted: objectName = \"p\"\n"
                      "        Rectangle { id: a; objectName: \"a\" }\n"
                      "        Component { id: c; Rectangle { objectName: \"c\" } }\n"
                      "        Timer { objectName: \"t\" } }")
            << true;
    QTest::newRow("state added after an existing state, beside a Timer")
            << window("    Item { objectName: \"p\"\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        states: [ "
                      + stateNamed("s1")
                      + " ]\n"
                        "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        states: [ "
                      + stateNamed("s1") + ",\n            " + stateNamed("s2")
                      + " ]\n"
                        "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    QTest::newRow("states added after a Behavior and a transition")
            << window("    Item { objectName: \"p\"\n"
                      "        Behavior on x { NumberAnimation { duration: 600000 } }\n"
                      "        transitions: Transition { objectName: \"tr\" }\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        Behavior on x { NumberAnimation { duration: 600000 } }\n"
                      "        transitions: Transition { objectName: \"tr\" }\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        states: [ "
                      + stateNamed("s1")
                      + " ]\n"
                        "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    QTest::newRow("objects added to the resources of an item with a Timer")
            << window("    Item { objectName: \"p\"\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        resources: [ QtObject { objectName: \"q1\" }, "
                      "QtObject { objectName: \"q2\" } ]\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    QTest::newRow("object added to the data of an item with a Timer")
            << window("    Item { objectName: \"p\"\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        data: [ QtObject { objectName: \"q\" } ]\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    QTest::newRow("non-visual objects swapped")
            << window("    Item { objectName: \"p\"\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        QtObject { objectName: \"q\" }\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        QtObject { objectName: \"q\" }\n"
                      "        Timer { objectName: \"t\" }\n"
                      "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    QTest::newRow("transforms swapped")
            << window("    Rectangle { objectName: \"r\"; width: 10; height: 10\n"
                      "        transform: [ Scale { xScale: 2 }, Rotation { angle: 90 } ] }")
            << window("    Rectangle { objectName: \"r\"; width: 10; height: 10\n"
                      "        transform: [ Rotation { angle: 90 }, Scale { xScale: 2 } ] }")
            << true;
    QTest::newRow("states and listed items reordered")
            << window("    Item { objectName: \"p\"\n"
                      "        states: [ "
                      + stateNamed("s1") + ",\n            " + stateNamed("s2")
                      + " ]\n"
                        "        children: [ Item { objectName: \"i\" }, Rectangle { objectName: "
                        "\"b\" } ]\n"
                        "        Rectangle { id: a; objectName: \"a\" } }")
            << window("    Item { objectName: \"p\"\n"
                      "        states: [ "
                      + stateNamed("s2") + ",\n            " + stateNamed("s1")
                      + " ]\n"
                        "        children: [ Rectangle { objectName: \"b\" }, Item { objectName: "
                        "\"i\" } ]\n"
                        "        Rectangle { id: a; objectName: \"a\" } }")
            << true;
    // The state an item is in shows what a fresh load shows: its changes made and applied after
    // an edit of its states, of its name or of its changes. A state makes its changes when it is
    // first entered, from the text it was made from: an edit that leaves a state with changes
    // made, gives changes to one not entered, or edits the changes of one not entered yet,
    // reloads in full.
    const auto inState = [](const char *state, const QByteArray &states) {
        return window("    Item { objectName: \"p\"" + QByteArray(state)
                      + "\n        states: [ " + states
                      + " ]\n        Rectangle { id: a; objectName: \"a\" } }");
    };
    const QByteArray s0 = "State { objectName: \"s0\"; name: \"s0\" }";
    const QByteArray inS1 = "; state: \"s1\"";
    QTest::newRow("state inserted before the active one")
            << inState(inS1, stateNamed("s1"))
            << inState(inS1, s0 + ",\n            " + stateNamed("s1")) << true;
    QTest::newRow("state inserted before the one a when names")
            << inState("", QByteArray(stateNamed("s1")).replace("name: \"s1\"",
                                                               "name: \"s1\"; when: true"))
            << inState("", s0 + ",\n            "
                               + QByteArray(stateNamed("s1"))
                                         .replace("name: \"s1\"", "name: \"s1\"; when: true"))
            << true;
    QTest::newRow("state appended after the active one")
            << inState(inS1, stateNamed("s1"))
            << inState(inS1, stateNamed("s1") + ",\n            " + stateNamed("s2")) << true;
    QTest::newRow("active state removed")
            << inState(inS1, stateNamed("s1") + ",\n            " + stateNamed("s2"))
            << inState(inS1, stateNamed("s2")) << true;
    QTest::newRow("active state removed with the state")
            << inState(inS1, s0 + ",\n            " + stateNamed("s1"))
            << inState("", s0) << true;
    QTest::newRow("state removed before the active one")
            << inState(inS1, s0 + ",\n            " + stateNamed("s1"))
            << inState(inS1, stateNamed("s1")) << true;
    QTest::newRow("active state renamed with the state")
            << inState(inS1, stateNamed("s1"))
            << inState("; state: \"s2\"", stateNamed("s2")) << true;
    QTest::newRow("active state renamed, the state naming it")
            << inState(inS1, stateNamed("s1") + ",\n            " + s0)
            << inState(inS1, stateNamed("s2") + ",\n            "
                               + QByteArray(s0).replace("\"s0\"", "\"s1\""))
            << false;
    QTest::newRow("change added to the active state")
            << inState(inS1, "State { objectName: \"s1\"; name: \"s1\" }")
            << inState(inS1, stateNamed("s1")) << true;
    QTest::newRow("change removed from the active state")
            << inState(inS1, stateNamed("s1"))
            << inState(inS1, "State { objectName: \"s1\"; name: \"s1\" }") << true;
    QTest::newRow("second change added to the active state")
            << inState(inS1, stateNamed("s1"))
            << inState(inS1, QByteArray(stateNamed("s1"))
                                     .replace(" } }", " }\n            PropertyChanges { "
                                                      "target: a; height: root.input + 3 } }"))
            << true;
    QTest::newRow("change added to a state not entered")
            << inState(inS1, stateNamed("s1") + ",\n            " + s0)
            << inState(inS1, stateNamed("s1") + ",\n            "
                               + QByteArray(stateNamed("s0")).replace("* 2", "+ 5"))
            << false;
    QTest::newRow("change edited in the active state")
            << inState(inS1, stateNamed("s1"))
            << inState(inS1, QByteArray(stateNamed("s1")).replace("* 2", "* 3")) << true;
    QTest::newRow("change edited in a state entered later")
            << inState("", QByteArray(stateNamed("big")).replace(
                                   "name: \"big\"", "name: \"big\"; when: root.input > 3"))
            << inState("", QByteArray(stateNamed("big"))
                                   .replace("name: \"big\"", "name: \"big\"; when: root.input > 3")
                                   .replace("* 2", "* 3"))
            << false;
    QTest::newRow("state inserted before one entered later")
            << inState("", stateNamed("s1"))
            << inState("", "State { objectName: \"s0\"; name: \"s0\"; when: root.input > 3 },\n"
                           "            "
                               + stateNamed("s1"))
            << true;
    QTest::newRow("change edited in the state a when names")
            << inState("", QByteArray(stateNamed("s1")).replace("name: \"s1\"",
                                                               "name: \"s1\"; when: true"))
            << inState("", QByteArray(stateNamed("s1"))
                                   .replace("name: \"s1\"", "name: \"s1\"; when: true")
                                   .replace("* 2", "* 3"))
            << true;
    QTest::newRow("state of a StateGroup inserted before the active one")
            << window("    StateGroup { objectName: \"g\"; state: \"s1\"\n"
                      "        states: [ " + stateNamed("s1") + " ] }\n"
                      "    Rectangle { id: a; objectName: \"a\" }")
            << window("    StateGroup { objectName: \"g\"; state: \"s1\"\n"
                      "        states: [ " + s0 + ",\n            " + stateNamed("s1") + " ] }\n"
                      "    Rectangle { id: a; objectName: \"a\" }")
            << true;
    QTest::newRow("when-driven state added")
            << inState("", s0)
            << inState("", s0 + ",\n            "
                               + QByteArray(stateNamed("big")).replace(
                                       "name: \"big\"", "name: \"big\"; when: root.input > 3"))
            << true;
    QTest::newRow("when of a state made true")
            << inState("", QByteArray(stateNamed("big")).replace("name: \"big\"",
                                                                "name: \"big\"; when: false"))
            << inState("", QByteArray(stateNamed("big")).replace("name: \"big\"",
                                                                "name: \"big\"; when: true"))
            << true;
    QTest::newRow("when of the active state made false")
            << inState("", QByteArray(stateNamed("big")).replace("name: \"big\"",
                                                                "name: \"big\"; when: true"))
            << inState("", QByteArray(stateNamed("big")).replace(
                                   "name: \"big\"", "name: \"big\"; when: root.input < 3"))
            << true;
    // An item that a save removes leaves its state first: what the state changed outside the
    // removed part shows its base value again, as in a fresh load.
    const QByteArray outside
            = "    Rectangle { id: outside; objectName: \"o\"; width: 10; height: 10 }\n";
    const QByteArray dim = "state: \"dim\"; states: [ State { name: \"dim\"; PropertyChanges "
                           "{ target: outside; opacity: 0.5 } } ]";
    QTest::newRow("item in a state removed")
            << window(outside + "    Item { objectName: \"s\"; " + dim + " }") << window(outside)
            << true;
    QTest::newRow("parent of an item in a state removed")
            << window(outside + "    Item { objectName: \"p\"\n        Item { objectName: \"s\"; "
                      + dim + " } }")
            << window(outside) << true;
    QTest::newRow("item in a state inside one in a state removed")
            << window(outside + "    Item { objectName: \"p\"; " + dim
                      + "\n        Item { objectName: \"s\"; "
                      + QByteArray(dim).replace("0.5", "0.25") + " } }")
            << window(outside) << true;
    QTest::newRow("type of an item in a state changed")
            << window(outside + "    Item { objectName: \"s\"; " + dim + " }")
            << window(outside + "    Rectangle { objectName: \"s\" }") << true;
    QTest::newRow("Repeater of delegates in a state removed")
            << window(outside + "    Repeater { objectName: \"rp\"; model: 3\n        Item { "
                      + dim + " } }")
            << window(outside) << true;
    QTest::newRow("object property added to a Window root with a Timer")
            << window("    Timer { objectName: \"t\" }\n"
                      "    Rectangle { id: a; objectName: \"a\" }")
            << window("    Timer { objectName: \"t\" }\n"
                      "    property QtObject helper: QtObject { objectName: \"h\" }\n"
                      "    Rectangle { id: a; objectName: \"a\" }")
            << true;

    // An item that a Loader made holds the context the Loader made it in after its objects.
    const QByteArray made = "    Loader { objectName: \"l\"; sourceComponent: %1Item { "
                            "objectName: \"made\"\n"
                            "        Rectangle { id: a; objectName: \"a\" }%2 }%3 }";
    const auto loaded = [&made](const char *component, const QByteArray &more) {
        return window(QByteArray(made)
                              .replace("%1", component ? "Component { " : "")
                              .replace("%3", component ? " }" : "")
                              .replace("%2", more));
    };
    for (const char *component : {"", "Component { "}) {
        const QByteArray how = *component ? " by a Component" : " inline";
        QTest::newRow("state added to an item a Loader made" + how)
                << loaded(component, {})
                << loaded(component, "\n        states: [ " + stateNamed("s1") + " ]") << true;
        QTest::newRow("states and transitions added to an item a Loader made" + how)
                << loaded(component, {})
                << loaded(component,
                          "\n        states: [ " + stateNamed("s1")
                                  + " ]\n"
                                    "        transitions: Transition { objectName: \"tr\" }")
                << true;
        QTest::newRow("Timer added to an item a Loader made" + how)
                << loaded(component, {})
                << loaded(component, "\n        Timer { objectName: \"t\" }") << true;
        QTest::newRow("state added beside a state of an item a Loader made" + how)
                << loaded(component, "\n        states: [ " + stateNamed("s1") + " ]")
                << loaded(component,
                          "\n        states: [ " + stateNamed("s1") + ",\n            "
                                  + stateNamed("s2") + " ]")
                << true;
    }
    // The objects that a type makes for itself stand where a fresh load makes them: those its
    // constructor makes before all others; those of its grouped properties (a Rectangle's
    // border) after the objects and the attached objects of the document's bindings; those
    // made once the document is complete (a rich Text's document) after those.
    const QByteArray richText = "    Text { objectName: \"t\"; textFormat: Text.RichText; "
                                "text: \"<b>x</b>\"%1 }";
    const auto rich = [&richText](const QByteArray &more) {
        return window(QByteArray(richText).replace("%1", more));
    };
    const QByteArray bordered = "    Rectangle { objectName: \"r\"; border.width: 2%1 }";
    const auto border = [&bordered](const QByteArray &more) {
        return window(QByteArray(bordered).replace("%1", more));
    };
    const QByteArray handlers = "\n        Component.onCompleted: objectName = \"r\"\n"
                                "        Keys.onPressed: objectName = \"k\"";
    QTest::newRow("state added to a rich text")
            << rich({}) << rich("\n        states: [ State { name: \"s\" } ]") << true;
    QTest::newRow("state and Timer added to a rich text with attached objects")
            << rich("\n        Keys.onPressed: objectName = \"k\"")
            << rich("\n        Keys.onPressed: objectName = \"k\"\n"
                    "        states: [ State { name: \"s\" } ]\n"
                    "        Timer { objectName: \"tm\" }")
            << true;
    QTest::newRow("text turned rich, a state added in the same save")
            << window("    Text { objectName: \"t\"; text: \"<b>x</b>\" }")
            << rich("\n        states: [ State { name: \"s\" } ]") << true;
    QTest::newRow("text turned rich by code, a Timer added")
            << window("    Text { objectName: \"t\"; text: \"<b>x</b>\"\n"
                      "        Component.onCompleted: textFormat = Text.RichText }")
            << window("    Text { objectName: \"t\"; text: \"<b>x</b>\"\n"
                      "        Component.onCompleted: textFormat = Text.RichText\n"
                      "        Timer { objectName: \"tm\" } }")
            << true;
    QTest::newRow("state added to a rectangle with border")
            << border({}) << border("\n        states: [ State { name: \"s\" } ]") << true;
    QTest::newRow("timer added to a rectangle with border")
            << border({}) << border("\n        Timer { }") << true;
    QTest::newRow("Timer moved into a rectangle with border")
            << window("    Timer { objectName: \"tm\" }\n" + QByteArray(bordered).replace("%1", ""))
            << border("\n        Timer { objectName: \"tm\" }") << true;
    QTest::newRow("border and a Timer added in one save")
            << window("    Rectangle { objectName: \"r\" }") << border("\n        Timer { }")
            << true;
    QTest::newRow("Timer and state added to a rectangle with border and attached objects")
            << border(handlers)
            << border(handlers
                      + "\n        Timer { objectName: \"tm\" }\n"
                        "        states: [ State { name: \"s\" } ]")
            << true;
    QTest::newRow("Timer added to a rectangle whose border code reads")
            << window("    Rectangle { objectName: \"r\"\n"
                      "        Component.onCompleted: objectName = \"r\" + border.width }")
            << window("    Rectangle { objectName: \"r\"\n"
                      "        Component.onCompleted: objectName = \"r\" + border.width\n"
                      "        Timer { objectName: \"tm\" } }")
            << true;
    const QByteArray box = "    Item { id: box; width: 30; height: 20 }\n";
    QTest::newRow("Timer added beside anchors.fill set before")
            << window(box + "    Rectangle { objectName: \"r\"; anchors.fill: box }")
            << window(box
                      + "    Rectangle { objectName: \"r\"; anchors.fill: box\n"
                        "        Timer { objectName: \"tm\" } }")
            << true;
    QTest::newRow("anchors.fill set after a Timer was added")
            << window(box
                      + "    Rectangle { objectName: \"r\"\n"
                        "        Timer { objectName: \"tm\" } }")
            << window(box
                      + "    Rectangle { objectName: \"r\"; anchors.fill: box\n"
                        "        Timer { objectName: \"tm\" }\n"
                        "        QtObject { objectName: \"q\" } }")
            << true;
    QTest::newRow("state added to a text edit")
            << window("    TextEdit { objectName: \"e\" }")
            << window("    TextEdit { objectName: \"e\"\n"
                      "        states: [ State { name: \"s\" } ] }")
            << true;
    QTest::newRow("Timer added to a text input with attached objects")
            << window("    TextInput { objectName: \"i\"; Keys.onPressed: objectName = \"k\" }")
            << window("    TextInput { objectName: \"i\"; Keys.onPressed: objectName = \"k\"\n"
                      "        Timer { objectName: \"tm\" } }")
            << true;
    QTest::newRow("object property added to a Window root with attached objects")
            << window("    Component.onCompleted: objectName = \"root\"\n"
                      "    property int w: Window.width")
            << window("    Component.onCompleted: objectName = \"root\"\n"
                      "    property int w: Window.width\n"
                      "    property QtObject helper: QtObject { objectName: \"h\" }")
            << true;
    // The object of a Loader's component replaced by one of another type: the Loader shows an
    // object of the new type, made from a new component, as a fresh load does.
    const auto loaderShowing = [](bool component, bool ids, const QByteArray &type) {
        const QByteArray content = type + " { " + (ids ? "id: made; " : "")
                + "objectName: \"made\"; width: root.input\n"
                  "            Rectangle { "
                + (ids ? "id: a; " : "") + "objectName: \"a\"; width: 3 } }";
        return "    Loader { objectName: \"l\"\n        sourceComponent: "
                + (component ? "Component { " + content + " }" : content) + " }";
    };
    const auto inDelegate = [](const QByteArray &loader) {
        return "    Row { objectName: \"row\"\n        Repeater { model: 2\n"
               "            Item { width: 10; height: 10\n"
                + loader + " } } }";
    };
    for (const bool component : {true, false}) {
        for (const bool ids : {false, true}) {
            const QByteArray how = QByteArray(component ? " by a Component" : " inline")
                    + (ids ? ", with ids" : "");
            QTest::newRow("type of the object a Loader shows changed" + how)
                    << window(loaderShowing(component, ids, "Item"))
                    << window(loaderShowing(component, ids, "Rectangle")) << true;
            QTest::newRow("type of the object a Loader in a delegate shows changed" + how)
                    << window(inDelegate(loaderShowing(component, ids, "Item")))
                    << window(inDelegate(loaderShowing(component, ids, "Rectangle"))) << true;
        }
    }
    // The same for the other holders of a Component without id, for a Component with id, and
    // for an object added to or removed from the Component's object: what the holder makes
    // after the input comes from the new text.
    const auto retyped = [](const QByteArray &text) {
        return QByteArray(text).replace("Item { objectName: \"made\"",
                                        "Rectangle { objectName: \"made\"");
    };
    const QByteArray listView
            = "    ListView { objectName: \"lv\"; width: 100; height: 100; model: 3\n"
              "        delegate: Component { Item { objectName: \"made\"; width: 10; "
              "height: 10 } } }";
    QTest::newRow("type of a ListView's delegate by a Component changed")
            << window(listView) << window(retyped(listView)) << true;
    const QByteArray repeater = "    Row { objectName: \"row\"\n"
                                "        Repeater { model: root.input\n"
                                "            Component { Item { objectName: \"made\"; "
                                "width: 10 } } } }";
    QTest::newRow("type of a Repeater's delegate by a Component changed")
            << window(repeater) << window(retyped(repeater)) << true;
    QTest::newRow("object added to a Repeater's delegate by a Component")
            << window(repeater)
            << window(QByteArray(repeater).replace(
                       "width: 10 }", "width: 10\n                Text { text: \"t\" } }"))
            << true;
    const QByteArray maker = "    property Component maker: Component { Item { objectName: "
                             "\"made\"; width: root.input\n"
                             "        Rectangle { objectName: \"a\" } } }\n"
                             "    Loader { objectName: \"l\"; sourceComponent: root.maker }";
    QTest::newRow("type of the object of a Component in a property changed")
            << window(maker) << window(retyped(maker)) << true;
    const QByteArray named
            = "    Component { id: c; Item { objectName: \"made\"; width: root.input\n"
              "        Rectangle { objectName: \"a\" } } }\n"
              "    Loader { objectName: \"l\"; sourceComponent: c }";
    QTest::newRow("type of the object of a Component with id changed")
            << window(named) << window(retyped(named)) << true;
    const QByteArray later = "    Loader { objectName: \"l\"; active: root.input > 3\n"
                             "        sourceComponent: Component { Item { objectName: \"made\"\n"
                             "            Rectangle { objectName: \"a\" } } } }";
    QTest::newRow("object removed from what a Loader shows later by a Component")
            << window(later)
            << window(QByteArray(later).replace("\n            Rectangle { objectName: \"a\" }",
                                                ""))
            << true;
    QTest::newRow("object added to what a Loader shows later by a Component")
            << window(later)
            << window(QByteArray(later).replace("\"a\" }", "\"a\" }\n            Timer { }"))
            << true;
    QTest::newRow("Component added to an item, instantiated by a binding")
            << window("    Item { id: holder; objectName: \"h\"\n"
                      "        QtObject { objectName: \"q\" } }")
            << window("    Item { id: holder; objectName: \"h\"\n"
                      "        Component { id: maker\n"
                      "            Rectangle { objectName: \"made\"; width: root.input } }\n"
                      "        QtObject { objectName: \"q\" } }\n"
                      "    Loader { objectName: \"l\"; sourceComponent: maker }")
            << true;
    QTest::newRow("type replaced with the same id among non-visual siblings")
            << window("    Item { objectName: \"p\"\n"
                      "        Timer { id: a; objectName: \"a\" }\n"
                      "        Timer { id: b; objectName: \"b\"; interval: root.input }\n"
                      "        Timer { id: c; objectName: \"c\" } }\n"
                      "    Text { objectName: \"t\"; text: b.objectName + root.input }")
            << window("    Item { objectName: \"p\"\n"
                      "        Timer { id: a; objectName: \"a\" }\n"
                      "        QtObject { id: b; objectName: \"b\"; property int v: root.input }\n"
                      "        Timer { id: c; objectName: \"c\" } }\n"
                      "    Text { objectName: \"t\"; text: b.objectName + root.input }")
            << true;

    // The highlight is made after the rows of a view made at once.
    QTest::newRow("view delegate edited, with a highlight")
            << window("    ListView { objectName: \"lv\"; width: 100; height: 100; model: 3\n"
                      "        highlight: Rectangle { objectName: \"highlight\" }\n"
                      "        delegate: Rectangle { width: 10; height: 10; color: \"red\" } }")
            << window("    ListView { objectName: \"lv\"; width: 100; height: 100; model: 3\n"
                      "        highlight: Rectangle { objectName: \"highlight\" }\n"
                      "        delegate: Rectangle { width: 10; height: root.input * 10; "
                      "color: \"blue\" } }")
            << true;

    // Cannot be applied: falls back to a full reload.
    QTest::newRow("root type changed falls back")
            << window("    Rectangle { objectName: \"r\" }")
            << QByteArray(window("    Rectangle { objectName: \"r\" }"))
                       .replace("Window 2.12\nWindow {", "Window 2.12 as W\nW.Window {")
            << false;

    // Code that runs when its object is made: the running objects show what the saved code
    // does at a fresh start. An object made before the save ran the old code, which a swapped
    // handler cannot take back: that save reloads in full.
    const QByteArray completed
            = "    Rectangle { id: box; objectName: \"box\"; property string status\n"
              "        Component.onCompleted: { box.width = 50; status = \"ready v1\" } }";
    const QByteArray completedAgain = QByteArray(completed)
                                              .replace("width = 50", "width = 90")
                                              .replace("ready v1", "ready v2");
    const QByteArray uncompleted
            = "    Rectangle { id: box; objectName: \"box\"; property string status }";
    QTest::newRow("Component.onCompleted edited")
            << window(completed) << window(completedAgain) << false;
    QTest::newRow("Component.onCompleted added")
            << window(uncompleted) << window(completed) << false;
    QTest::newRow("Component.onCompleted removed")
            << window(completed) << window(uncompleted) << false;
    QTest::newRow("Component.onCompleted of the root edited")
            << window("    Component.onCompleted: objectName = \"r1\"")
            << window("    Component.onCompleted: objectName = \"r2\"") << false;
    QTest::newRow("object with Component.onCompleted added")
            << window("    Item { objectName: \"p\"; width: 40 }")
            << window("    Item { objectName: \"p\"; width: 40\n"
                      "        Rectangle { objectName: \"added\"; property string status\n"
                      "            Component.onCompleted: { width = parent.width / 2; "
                      "status = \"ready\" + root.input } } }")
            << true;
    const QByteArray repeated = "    Row { objectName: \"row\"\n"
                                "        Repeater { model: 2\n"
                                "            Rectangle { height: 5\n"
                                "                Component.onCompleted: width = 10 + index } } }";
    QTest::newRow("Component.onCompleted edited in a Repeater's delegate")
            << window(repeated) << window(QByteArray(repeated).replace("10 +", "20 +")) << true;
    const QByteArray listed
            = "    ListView { objectName: \"lv\"; width: 100; height: 100; model: 2\n"
              "        delegate: Rectangle { height: 10\n"
              "            Component.onCompleted: width = 10 + index } }";
    QTest::newRow("Component.onCompleted edited in a ListView's delegate")
            << window(listed) << window(QByteArray(listed).replace("10 +", "20 +")) << true;
    const QByteArray shownByLoader = "    Loader { objectName: \"l\"\n"
                                     "        sourceComponent: Component { Rectangle { height: 10\n"
                                     "            Component.onCompleted: width = 10 } } }";
    // The Loader keeps the item it shows, which ran the old code.
    QTest::newRow("Component.onCompleted edited in what a Loader shows")
            << window(shownByLoader)
            << window(QByteArray(shownByLoader).replace("= 10 }", "= 20 }")) << false;
    const QByteArray madeOnce = "    Component { id: page\n"
                                "        Rectangle { objectName: \"page\"; height: 10\n"
                                "            Component.onCompleted: width = 10 } }\n"
                                "    Component.onCompleted: page.createObject(root.contentItem)";
    QTest::newRow("Component.onCompleted edited in a page made once from a Component")
            << window(madeOnce) << window(QByteArray(madeOnce).replace("= 10 }", "= 20 }"))
            << false;
    const QByteArray shownLater = "    Loader { objectName: \"l\"; active: root.input > 3\n"
                                  "        sourceComponent: Component { Rectangle { height: 10\n"
                                  "            Component.onCompleted: width = 10 } } }";
    QTest::newRow("Component.onCompleted edited in what a Loader shows later")
            << window(shownLater) << window(QByteArray(shownLater).replace("= 10 }", "= 20 }"))
            << true;
    QTest::newRow("Component.onCompleted edited with the type of its object")
            << window("    Item { objectName: \"i\"; height: 10\n"
                      "        Component.onCompleted: width = 10 }")
            << window("    Rectangle { objectName: \"i\"; height: 10\n"
                      "        Component.onCompleted: width = 20 }")
            << true;
    const QByteArray qualified = "    Rectangle { id: named; objectName: \"named\"\n"
                                 "        Q.Component.onCompleted: named.width = 10 }";
    const auto withNamespace = [](const QByteArray &text) {
        return window(text).replace("import QtQuick 2.12\n",
                                    "import QtQuick 2.12\nimport QtQml 2.12 as Q\n");
    };
    QTest::newRow("Component.onCompleted under an import's namespace edited")
            << withNamespace(qualified)
            << withNamespace(QByteArray(qualified).replace("= 10", "= 20")) << false;
    // A holder's handler that runs when the holder makes an object: what it did to the objects
    // made before the save stays.
    const QByteArray onLoaded = "    Loader { objectName: \"l\"%1\n"
                                "        sourceComponent: Component { Rectangle { height: 10 } }\n"
                                "        onLoaded: item.width = 10 }";
    const auto loader = [&onLoaded](const QByteArray &more, const QByteArray &width) {
        return window(QByteArray(onLoaded).replace("%1", more).replace("= 10 }", width + " }"));
    };
    QTest::newRow("Loader's onLoaded edited") << loader({}, "= 10") << loader({}, "= 20") << false;
    QTest::newRow("onLoaded edited of a Loader that loads later")
            << loader("; active: root.input > 3", "= 10")
            << loader("; active: root.input > 3", "= 20") << true;
    const QByteArray onItemAdded = "    Row { objectName: \"row\"\n"
                                   "        Repeater { model: root.input\n"
                                   "            Rectangle { height: 10 }\n"
                                   "            onItemAdded: item.width = 10 + index } }";
    QTest::newRow("Repeater's onItemAdded edited")
            << window(onItemAdded) << window(QByteArray(onItemAdded).replace("10 +", "20 +"))
            << false;
    const QByteArray onObjectAdded = "    Instantiator { model: 2\n"
                                     "        QtObject { }\n"
                                     "        onObjectAdded: objectName = \"a\" + index }";
    QTest::newRow("Instantiator's onObjectAdded edited")
            << window(onObjectAdded)
            << window(QByteArray(onObjectAdded).replace("\"a\" +", "\"b\" +")) << false;
    // Code that runs when its object goes: nothing of it shows while the object lives.
    const QByteArray destroyed = "    Rectangle { objectName: \"r\"; width: 10\n"
                                 "        Component.onDestruction: console.log(\"gone\") }";
    QTest::newRow("Component.onDestruction edited")
            << window(destroyed) << window(QByteArray(destroyed).replace("gone", "went")) << true;
    // A state entered because its when holds is left with it: the item shows the state that its
    // text names, or none, as in a fresh load.
    const QByteArray whileLow = QByteArray(stateNamed("low")).replace(
            "name: \"low\"", "name: \"low\"; when: root.input < 3");
    QTest::newRow("state entered by its when removed")
            << inState("", s0 + ",\n            " + whileLow) << inState("", s0) << true;
    QTest::newRow("state entered by its when removed, the item naming another")
            << inState("; state: \"s0\"", s0 + ",\n            " + whileLow)
            << inState("; state: \"s0\"", s0) << true;
    // The state keeps the changes it made: entered again later, it would not make them anew.
    QTest::newRow("when of the state entered by it removed")
            << inState("", whileLow) << inState("", stateNamed("low")) << false;
    // The ids of the objects made with an added object are the file's: its code finds them.
    const QByteArray user
            = "\n    Rectangle { objectName: \"user\"; width: inner.width + root.input }";
    QTest::newRow("type of an item replaced, code that stays uses an id inside it")
            << window("    Item { objectName: \"outer\"\n"
                      "        Item { id: inner; objectName: \"inner\"; width: 3 } }"
                      + user)
            << window("    Text { objectName: \"outer\"\n"
                      "        Item { id: inner; objectName: \"inner\"; width: 3 } }"
                      + user)
            << true;
    QTest::newRow("objects added, an edited binding uses an id inside them")
            << window("    Item { objectName: \"p\" }\n"
                      "    Rectangle { objectName: \"user\"; width: 5 }")
            << window("    Item { objectName: \"p\"\n"
                      "        Item { objectName: \"w\"\n"
                      "            Item { id: inner; objectName: \"inner\"; width: 3 } } }"
                      + user)
            << true;
    // An inline component declares a type: the items after it keep their places.
    const QByteArray badges = "    Text { objectName: \"t\" }\n"
                              "    component Badge: Rectangle { width: root.input }\n"
                              "    Badge { objectName: \"b0\" }\n"
                              "    Badge { objectName: \"b1\" }";
    QTest::newRow("item removed after instances of an inline component")
            << window(badges + "\n    Item { objectName: \"x\" }") << window(badges) << true;
    // Objects that are no items count among the siblings after an item in the text, never
    // among the items it stands before.
    const QByteArray items = "    Text { objectName: \"a\" }\n"
                             "    Rectangle { objectName: \"b\"; width: root.input }\n";
    QTest::newRow("Timer added after the items of a window")
            << window(items) << window(items + "    Timer { objectName: \"t\" }") << true;
    QTest::newRow("Timer inserted among the items of an item")
            << window("    Item { objectName: \"p\"\n" + items
                      + "        Rectangle { objectName: \"c\" } }")
            << window("    Item { objectName: \"p\"\n" + items
                      + "        Timer { objectName: \"t\" }\n"
                        "        Rectangle { objectName: \"c\" } }")
            << true;
    // The root's own value of an alias deleted: the target has what the file gives it, through
    // a full reload.
    const QByteArray rootAlias = "    property alias label: inner.text\n"
                                 "    property alias w: root.width\n%1"
                                 "    Text { id: inner; objectName: \"inner\"; "
                                 "text: \"in\" + root.input }";
    const auto withRootAlias = [&rootAlias](const QByteArray &own) {
        return window(QByteArray(rootAlias).replace("%1", own));
    };
    QTest::newRow("root's literal of an alias deleted")
            << withRootAlias("    label: \"own\"\n") << withRootAlias({}) << false;
    QTest::newRow("root's binding of an alias deleted")
            << withRootAlias("    label: \"own\" + root.input\n") << withRootAlias({}) << false;
    QTest::newRow("root's literal of an alias onto its own width deleted")
            << withRootAlias("    w: 90\n") << withRootAlias({}) << false;
    // A save that declares a property runs the bindings again; one whose value stays the same
    // changes nothing, as at a fresh start, where it was written once.
    const QByteArray watcher = "    Item { id: box; objectName: \"box\" }\n"
                               "    Item { objectName: \"watcher\"\n"
                               "        property var target: box\n"
                               "        property int count: root.input\n"
                               "        property int changes: 0\n"
                               "        onTargetChanged: changes += 1\n"
                               "        onCountChanged: changes += 10 }\n";
    QTest::newRow("property declared, bindings whose values stay")
            << window(watcher) << window(watcher + "    property int added: 4") << true;
    QTest::newRow("id renamed, bindings whose values stay")
            << window(watcher + "    Text { id: n0; objectName: \"o0\"; width: root.input * 8 }")
            << window(watcher + "    Text { id: n1; objectName: \"o1\"; width: root.input * 8 }")
            << true;
    QTest::newRow("id given, bindings whose values stay")
            << window(watcher + "    Text { objectName: \"o0\"; width: root.input * 8 }")
            << window(watcher + "    Text { id: n1; objectName: \"o0\"; width: root.input * 8 }")
            << true;

    // The state an item names is left at a fresh start when its when does not hold, and
    // entered by its name when it has no when; a state named for the first time makes its
    // changes only when it is entered.
    const auto withWhen = [&stateNamed](const char *when) {
        return QByteArray(stateNamed("s1"))
                .replace("name: \"s1\"", "name: \"s1\"; when: " + QByteArray(when));
    };
    QTest::newRow("when that does not hold given to the active state")
            << inState(inS1, stateNamed("s1")) << inState(inS1, withWhen("root.input > 4"))
            << false;
    QTest::newRow("when that holds given to the active state")
            << inState(inS1, stateNamed("s1")) << inState(inS1, withWhen("root.input > 0")) << true;
    QTest::newRow("state named whose when does not hold")
            << inState("", withWhen("root.input > 4")) << inState(inS1, withWhen("root.input > 4"))
            << true;
    QTest::newRow("state named whose when does not hold, beside another")
            << inState("", s0 + ",\n            " + withWhen("root.input > 4"))
            << inState(inS1, s0 + ",\n            " + withWhen("root.input > 4")) << true;
    QTest::newRow("when that did not hold removed from the named state")
            << inState(inS1, withWhen("root.input > 4")) << inState(inS1, stateNamed("s1")) << true;
    QTest::newRow("state with a when that holds as written added behind the entered one")
            << inState("", QByteArray(s0).replace("\"s0\" }", "\"s0\"; when: true }"))
            << inState("",
                       QByteArray(s0).replace("\"s0\" }", "\"s0\"; when: true }")
                               + ",\n            " + withWhen("true"))
            << true;
    // A grouped binding reads a member that the same save declares: as a plain binding, it
    // reads the new member as a fresh load does.
    const QByteArray sized = "    Item { id: foo; objectName: \"foo\"%1 }\n"
                             "    Text { objectName: \"t\"; text: \"t\"%2 }\n"
                             "    Rectangle { objectName: \"r\"%3 }";
    const auto withSized = [&sized](const QByteArray &member, const QByteArray &font,
                                    const QByteArray &border) {
        return window(
                QByteArray(sized).replace("%1", member).replace("%2", font).replace("%3", border));
    };
    const QByteArray size = "; property int size: 12 + root.input";
    const QByteArray fontBinding = "; font.pixelSize: 10 + foo.size";
    const QByteArray borderBinding = "; border.width: foo.size";
    QTest::newRow("property declared, read by an unchanged binding of a value type's part")
            << withSized({}, fontBinding, {}) << withSized(size, fontBinding, {}) << true;
    QTest::newRow("property declared, read by an added binding of a value type's part")
            << withSized({}, {}, {}) << withSized(size, fontBinding, {}) << true;
    QTest::newRow("property declared, read by an unchanged binding of a grouped object")
            << withSized({}, {}, borderBinding) << withSized(size, {}, borderBinding) << true;
    QTest::newRow("property declared, read by an added binding of a grouped object")
            << withSized({}, {}, {}) << withSized(size, {}, borderBinding) << true;
}

void tst_HotReloadEquivalence::edits()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, mustStayHot);

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}}, setInput);
    QVERIFY2(result.loaded, qPrintable(result.log));
    if (mustStayHot)
        QVERIFY2(result.hot, qPrintable(result.log));
    compareWithFresh(result);
    // What runs holds none of the client's own properties where the project reads it (the
    // rows of a model hold what its elements wrote).
    QVERIFY2(!result.live.contains(QLatin1String("__zento")), qPrintable(result.live));
}

// Many siblings change their place among the others: objects added, removed and moved in one
// save. Moves, additions and removals run at different times, and each object must end up
// where a fresh load puts it, among more than a hundred siblings and among a few.
void tst_HotReloadEquivalence::siblingOrder_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("added in the middle")
            << siblings({"r*60", "r*60"}) << siblings({"r*60", "t1", "i1", "t2", "r*60"});
    QTest::newRow("added in the middle, few siblings")
            << siblings({"r*5", "r*5"}) << siblings({"r*5", "t1", "i1", "r*5"});
    QTest::newRow("added in the middle, one moved to the end")
            << siblings({"t0", "r*60", "r*60"}) << siblings({"r*60", "i1", "r*60", "t0"});
    QTest::newRow("added in the middle, one moved to the start")
            << siblings({"r*60", "r*60", "t0"}) << siblings({"t0", "r*60", "i1", "r*60"});
    QTest::newRow("added and removed")
            << siblings({"r*10", "i0", "r*50", "r*50"}) << siblings({"r*10", "r*50", "t1", "r*50"});
    QTest::newRow("removed after the added")
            << siblings({"r*5", "r*50", "i0", "r*50"}) << siblings({"r*5", "t1", "r*50", "r*50"});
    QTest::newRow("added, removed and moved")
            << siblings({"t0", "r*30", "i0", "r*60", "i1", "r*20"})
            << siblings({"r*30", "t1", "r*60", "t0", "r*20", "t2"});
    QTest::newRow("added, removed and moved, few siblings")
            << siblings({"t0", "r*3", "i0", "r*3"}) << siblings({"r*3", "t1", "t0", "r*3"});
    QTest::newRow("inserted among equal siblings")
            << siblings({"r*60", "r*60"}) << siblings({"r*60", "r*8", "r*60"});
    QTest::newRow("inserted at many places")
            << siblings({"r*20", "r*20", "r*20"})
            << siblings({"t1", "r*20", "r*3", "i1", "r*20", "t2", "r*2", "r*20", "r*4"});
    QTest::newRow("reversed") << siblings({"t0", "i0", "t1", "i1", "t2"})
                              << siblings({"t2", "i1", "t1", "i0", "t0"});
    QTest::newRow("repeater moved to the end")
            << siblings({"p0", "r*20", "i1"}) << siblings({"r*20", "i1", "p0"});
    QTest::newRow("repeater moved to the start, one added")
            << siblings({"r*10", "t0", "r*10", "p0"})
            << siblings({"p0", "r*10", "t1", "r*10", "t0"});
    QTest::newRow("one moved down past its siblings, one removed")
            << siblings({"t0", "r*2", "i0", "r*2", "r*2"}) << siblings({"r*2", "r*2", "t0", "r*2"});
    // The added object stands before siblings that move: its place is the one it has among
    // them once they moved.
    QTest::newRow("one moved down past its siblings, one added before it")
            << siblings({"t0", "r*6"}) << siblings({"r*2", "i1", "r*2", "t0", "r*2"});
    QTest::newRow("one moved down past its siblings, one of its type added before it")
            << siblings({"t0", "r*6"}) << siblings({"r*2", "t1", "r*2", "t0", "r*2"});
    QTest::newRow("moved both ways past added siblings")
            << siblings({"t0", "r*3", "i0", "r*3", "p2"})
            << siblings({"p2", "r*2", "i1", "r*1", "i0", "t0", "i2", "r*3"});
    QTest::newRow("two exchanged among many, one added")
            << siblings({"t0", "r*80", "i0", "r*40"})
            << siblings({"i0", "r*80", "t0", "t1", "r*40"});
}

void tst_HotReloadEquivalence::siblingOrder()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}}, setInput);
    QVERIFY2(result.loaded, qPrintable(result.log));
    QVERIFY2(result.hot, qPrintable(result.log));
    compareWithFresh(result);
}

// The client puts an item of its own over a loaded project's window content, after the
// project's items: objects added or replaced directly in the window take their places among
// the project's items, before that item, and act as in a fresh load.
void tst_HotReloadEquivalence::underClientOverlay_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("type replaced with the same id, first of two, a sibling bound to it")
            << window("    Rectangle { id: box; width: 40; color: \"red\" }\n"
                      "    Text { objectName: \"t\"; text: box.width + root.input }")
            << window("    Item { id: box; width: 60 }\n"
                      "    Text { objectName: \"t\"; text: box.width + root.input }");
    QTest::newRow("objects added first and last")
            << window("    Rectangle { objectName: \"a\" }\n    Rectangle { objectName: \"b\" }")
            << window("    Rectangle { objectName: \"x\" }\n    Rectangle { objectName: \"a\" }\n"
                      "    Rectangle { objectName: \"b\" }\n    Rectangle { objectName: \"y\" }");
    // Writes that a function of the root makes after the reload go through the new Behaviors,
    // on an item that declares a property of its own and on one that does not.
    QTest::newRow("Behaviors added, a function of the root writes")
            << window("    function move() { a.x = 200; b.x = 200 }\n"
                      "    onInputChanged: move()\n"
                      "    Rectangle { id: a; objectName: \"a\"; width: 10 }\n"
                      "    Rectangle { id: b; objectName: \"b\"; property int extra: 3; "
                      "width: 10 }")
            << window("    function move() { a.x = 200; b.x = 200 }\n"
                      "    onInputChanged: move()\n"
                      "    Rectangle { id: a; objectName: \"a\"; width: 10\n"
                      "        Behavior on x { NumberAnimation { to: 77; duration: 0 } } }\n"
                      "    Rectangle { id: b; objectName: \"b\"; property int extra: 3; "
                      "width: 10\n"
                      "        Behavior on x { NumberAnimation { to: 77; duration: 0 } } }");
    QTest::newRow("objects swapped")
            << window("    Rectangle { objectName: \"a\"; width: 1 }\n"
                      "    Rectangle { objectName: \"b\"; width: root.input }")
            << window("    Rectangle { objectName: \"b\"; width: root.input }\n"
                      "    Rectangle { objectName: \"a\"; width: 1 }");
}

void tst_HotReloadEquivalence::underClientOverlay()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    HotReloadHarness harness;
    harness.setOverlay(true);
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}}, setInput);
    QVERIFY2(result.hot, qPrintable(result.log));
    compareWithFresh(result);
}

namespace {
// The old document's function set x of the Rectangles a and b to 200 while they had no
// Behavior. The fresh load of the new document goes through the same past: x holds 200 and
// the Behaviors never saw that write.
void xSetWithoutBehaviors(QObject *root)
{
    for (const char *name : {"a", "b"}) {
        auto *item = root->findChild<QQuickItem *>(QLatin1String(name));
        QVERIFY(item);
        QVERIFY(QQmlPropertyPrivate::write(QQmlProperty(item, QStringLiteral("x")), 200,
                                           QQmlPropertyData::BypassInterceptor));
    }
}

QByteArray behaviorWindow(const QByteArray &write, const QByteArray &extraOfA = QByteArray())
{
    return window("    function move() { " + write
                  + " }\n"
                    "    onInputChanged: move()\n"
                    "    Rectangle { id: a; objectName: \"a\"; width: 10"
                  + extraOfA
                  + "\n"
                    "        Behavior on x { NumberAnimation { to: 77; duration: 0 } } }\n"
                    "    Rectangle { id: b; objectName: \"b\"; property int extra: 3; width: 10\n"
                    "        Behavior on x { NumberAnimation { to: 77; duration: 0 } } }");
}
} // namespace

// x already held a value when the reload added Behaviors on it, on an item that declares a
// property of its own and on one that does not; a function of the root then writes x. The
// fresh load went through the same past: both trees answer the write alike. (A Behavior lets
// a write of the value its property already holds through without animating; one that moves
// x away from a written value answers the next write of that value with an animation.)
void tst_HotReloadEquivalence::afterHistory_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    const QByteArray plain = window(
            "    function move() { a.x = 200; b.x = 200 }\n"
            "    onInputChanged: move()\n"
            "    Rectangle { id: a; objectName: \"a\"; width: 10 }\n"
            "    Rectangle { id: b; objectName: \"b\"; property int extra: 3; width: 10 }");
    QTest::newRow("Behaviors added, the same value written again")
            << plain << behaviorWindow("a.x = 200; b.x = 200");
    QTest::newRow("Behaviors added, another value written")
            << plain << behaviorWindow("a.x = 150; b.x = 150");
    QTest::newRow("Behaviors and a property added, the same value written again")
            << plain << behaviorWindow("a.x = 200; b.x = 200", "; property int more: 4");
    QTest::newRow("Behaviors and a property added, another value written")
            << plain << behaviorWindow("a.x = 150; b.x = 150", "; property int more: 4");
}

void tst_HotReloadEquivalence::afterHistory()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    HotReloadHarness harness;
    harness.setOverlay(true);
    harness.setHistory(xSetWithoutBehaviors);
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}}, setInput);
    QVERIFY2(result.hot, qPrintable(result.log));
    compareWithFresh(result);
}

void tst_HotReloadEquivalence::typeFiles_data()
{
    QTest::addColumn<QByteArray>("typeBefore");
    QTest::addColumn<QByteArray>("typeAfter");
    QTest::addColumn<QByteArray>("mainBefore");
    QTest::addColumn<QByteArray>("mainAfter");
    QTest::addColumn<bool>("mustStayHot");

    const QByteArray uses = window("    Row { objectName: \"row\"\n"
                                   "        Foo { objectName: \"plain\" }\n"
                                   "        Foo { objectName: \"own\"; width: 50; "
                                   "height: root.input } }");
    const QByteArray foo = "import QtQuick 2.12\nRectangle {\n    width: 100\n    height: 10\n"
                           "    color: \"red\"\n    Text { text: \"in Foo\" }\n}\n";
    QTest::newRow("root literal of a type edited")
            << foo << QByteArray(foo).replace("width: 100", "width: 200") << uses << uses << true;
    QTest::newRow("root literal of a type bound")
            << foo << QByteArray(foo).replace("height: 10", "height: root.input + 2") << uses
            << uses << true;
    QTest::newRow("instance edited in the using file")
            << foo << foo << uses << QByteArray(uses).replace("width: 50", "width: 60") << true;
    QTest::newRow("inner literal of a type edited")
            << foo << QByteArray(foo).replace("\"in Foo\"", "\"in Foo ✓\"") << uses << uses << true;
    QTest::newRow("object added in a type")
            << foo
            << QByteArray(foo).replace("    Text {", "    Rectangle { width: 3 }\n    Text {")
            << uses << uses << true;
    // Both instances' children move; the parent of each is looked up among both instances.
    const QByteArray pair = "import QtQuick 2.12\nRectangle {\n    width: 100\n    height: 10\n"
                            "    Rectangle { objectName: \"inner\"; width: 3 }\n"
                            "    Text { text: \"in Foo\" }\n}\n";
    QTest::newRow("children of a type exchanged, the type used twice")
            << pair
            << QByteArray(pair)
                       .replace("    Rectangle { objectName: \"inner\"; width: 3 }\n", "")
                       .replace("    Text { text: \"in Foo\" }\n",
                                "    Text { text: \"in Foo\" }\n"
                                "    Rectangle { objectName: \"inner\"; width: 3 }\n")
            << uses << uses << true;
    const QByteArray bordered = QByteArray(foo).replace("    color: \"red\"\n",
                                                        "    color: \"red\"\n"
                                                        "    border.width: 5\n");
    QTest::newRow("grouped literal of an instance deleted")
            << bordered << bordered
            << QByteArray(uses).replace("width: 50;", "width: 50; border.width: 2;") << uses
            << true;
    const QByteArray label = "import QtQuick 2.12\nText {\n    text: \"in Foo\"\n"
                             "    font.pixelSize: 9\n    font.italic: true\n}\n";
    QTest::newRow("value-type literal of an instance deleted")
            << label << label
            << QByteArray(uses).replace("width: 50;", "width: 50; font.pixelSize: 30;") << uses
            << true;
    QTest::newRow("object of a project type added")
            << foo << foo << uses
            << QByteArray(uses).replace("        Foo { objectName: \"plain\" }\n",
                                        "        Foo { objectName: \"plain\" }\n"
                                        "        Foo { objectName: \"added\"; width: 9 }\n"
                                        "        Text { objectName: \"text\"; text: \"t\" }\n")
            << true;
    QTest::newRow("qualified type added")
            << foo << foo
            << QByteArray(uses).replace("import QtQuick 2.12\n",
                                        "import QtQuick 2.12\nimport QtQuick 2.12 as Q\n")
            << QByteArray(uses)
                       .replace("import QtQuick 2.12\n",
                                "import QtQuick 2.12\nimport QtQuick 2.12 as Q\n")
                       .replace("        Foo { objectName: \"plain\" }\n",
                                "        Foo { objectName: \"plain\" }\n"
                                "        Q.Rectangle { objectName: \"q\"; width: 7 }\n")
            << true;
    // The attached objects of a type's own bindings come before the objects of an instance,
    // those of the instance's bindings after them.
    const QByteArray attaching = "import QtQuick 2.12\nItem {\n    Timer { objectName: \"own\" }\n"
                                 "    Component.onCompleted: objectName = \"foo\"\n}\n";
    const QByteArray instance = window("    Foo { objectName: \"f\"%1 }");
    const auto withFoo = [&instance](const QByteArray &more) {
        return QByteArray(instance).replace("%1", more);
    };
    QTest::newRow("Timer added to an instance of a type whose root has an attached object")
            << attaching << attaching << withFoo({})
            << withFoo("\n        Timer { objectName: \"t\" }") << true;
    QTest::newRow("Timer added to an instance with a handler of an attached object")
            << attaching << attaching << withFoo("\n        Keys.onPressed: objectName = \"k\"")
            << withFoo("\n        Keys.onPressed: objectName = \"k\"\n"
                       "        Timer { objectName: \"t\" }")
            << true;
    // The objects of a type's grouped properties (a border's pen) come before the objects of an
    // instance; those of the instance's grouped properties after them.
    const QByteArray framed = "import QtQuick 2.12\nRectangle {\n    border.width: 2\n"
                              "    Component.onCompleted: objectName = \"foo\"\n}\n";
    QTest::newRow("state added to an instance of a type with a border")
            << framed << framed << withFoo({})
            << withFoo("\n        states: [ State { name: \"s\" } ]") << true;
    QTest::newRow("Timer added to an instance with a border of a type with a border")
            << framed << framed << withFoo("\n        border.color: \"red\"")
            << withFoo("\n        border.color: \"red\"\n        Timer { objectName: \"t\" }")
            << true;
    // Each instance of a model type holds the rows of the type's elements.
    const QByteArray fruits = "import QtQuick 2.12\nListModel {\n"
                              "    ListElement { name: \"apple\" }\n"
                              "    ListElement { name: \"pear\" }\n}\n";
    const QByteArray shown
            = window("    Column { objectName: \"col\"\n"
                     "        Repeater { model: Foo {}\n            Text { text: name } }\n"
                     "        Repeater { model: Foo {}\n            Text { text: name } } }");
    QTest::newRow("elements of a model type edited")
            << fruits
            << QByteArray(fruits).replace("\"pear\" }\n",
                                          "\"plum\" }\n    ListElement { name: \"fig\" }\n")
            << shown << shown << true;
    // Each instance's Loader shows an object of the new type.
    const QByteArray loaderType = "import QtQuick 2.12\nItem {\n    width: 10; height: 10\n"
                                  "    Loader { objectName: \"l\"\n"
                                  "        sourceComponent: Component { Item { id: made; "
                                  "objectName: \"made\"; width: 5\n"
                                  "            Rectangle { id: a; objectName: \"a\" } } } }\n}\n";
    QTest::newRow("type of the object a Loader in a type shows changed")
            << loaderType
            << QByteArray(loaderType).replace("Item { id: made", "Rectangle { id: made") << uses
            << uses << true;
    // The instances of a type ran its Component.onCompleted when they were made: those that
    // run reload in full, those that a delegate makes anew run the new code.
    const QByteArray completing = "import QtQuick 2.12\nRectangle {\n    height: 10\n"
                                  "    Component.onCompleted: width = 30\n}\n";
    const QByteArray completedAgain = QByteArray(completing).replace("= 30", "= 60");
    QTest::newRow("Component.onCompleted of a type edited")
            << completing << completedAgain << uses << uses << false;
    const QByteArray delegates = window("    Row { objectName: \"row\"\n"
                                        "        Repeater { model: 2; Foo { } } }");
    QTest::newRow("Component.onCompleted of a Repeater's delegate type edited")
            << completing << completedAgain << delegates << delegates << true;
    // The objects of a type stand before those its instance declares.
    const QByteArray owning
            = window("    Row { objectName: \"row\"\n"
                     "        Foo { objectName: \"own\"; Rectangle { objectName: \"mine\" } } }");
    QTest::newRow("object added in a type whose instance declares objects")
            << foo
            << QByteArray(foo).replace("    Text {", "    Rectangle { width: 3 }\n    Text {")
            << owning << owning << true;
    // A binding of another file reads a member that the save declares: it had read nothing,
    // and reads the new member as a fresh load does.
    const QByteArray plainFoo = "import QtQuick 2.12\nItem {\n    width: 10\n}\n";
    const QByteArray fooWithP1 = QByteArray(plainFoo).replace("    width: 10\n",
                                                              "    width: 10\n"
                                                              "    property int p1: 3\n");
    const QByteArray reading = window("    Foo { id: foo; objectName: \"foo\" }%1");
    const auto readingWith = [&reading](const QByteArray &more) {
        return QByteArray(reading).replace("%1", more);
    };
    const QByteArray readsP1 = "\n    Text { objectName: \"t\"; text: \"\" + foo.p1 }";
    QTest::newRow("property declared in a type, read by an unchanged binding of the using file")
            << plainFoo << fooWithP1 << readingWith(readsP1) << readingWith(readsP1) << true;
    QTest::newRow("property declared in a type, read by a binding added in the same save")
            << plainFoo << fooWithP1 << readingWith({}) << readingWith(readsP1) << true;
    QTest::newRow("property declared in a type, read through the instance after input")
            << plainFoo << fooWithP1
            << readingWith("\n    Text { objectName: \"t\"; text: \"\" + (foo.p1 + root.input) }")
            << readingWith("\n    Text { objectName: \"t\"; text: \"\" + (foo.p1 + root.input) }")
            << true;
    const QByteArray readsRoot = "import QtQuick 2.12\nItem {\n    width: 10\n"
                                 "    Text { objectName: \"t\"; text: \"\" + root.p2 }\n}\n";
    QTest::newRow("property declared on the root of the using file, read by a type through its id")
            << readsRoot << readsRoot << readingWith({})
            << QByteArray(readingWith({}))
                       .replace("    property int input: 1\n",
                                "    property int input: 1\n"
                                "    property int p2: 4\n")
            << true;
    const QByteArray readsParent = "import QtQuick 2.12\nText {\n    text: \"\" + parent.p2\n}\n";
    const QByteArray inItem = window("    Item { objectName: \"holder\"%1\n"
                                     "        Foo { objectName: \"foo\" } }");
    QTest::newRow("property declared on an item of the using file, read by a type through parent")
            << readsParent << readsParent << QByteArray(inItem).replace("%1", "")
            << QByteArray(inItem).replace("%1", "; property int p2: 4") << true;
    const QByteArray describes = "\n    Text { objectName: \"t\"; text: foo.describe() }";
    QTest::newRow("function declared in a type, called by an unchanged binding of the using file")
            << plainFoo
            << QByteArray(plainFoo).replace("    width: 10\n",
                                            "    width: 10\n"
                                            "    function describe() { return \"d\" + width }\n")
            << readingWith(describes) << readingWith(describes) << true;
    // An instance's own value of an alias deleted: the alias's target has the value or binding
    // that the type's file gives it, as in a fresh load.
    const QByteArray aliased = "import QtQuick 2.12\nItem {\n    property int n: 3\n"
                               "    property alias label: inner.text\n"
                               "    property alias w: inner.width\n"
                               "    Text { id: inner; text: \"in\"; width: 7 }\n}\n";
    const QByteArray aliasedBound = QByteArray(aliased).replace("text: \"in\"", "text: \"in\" + n");
    const auto aliasUser = [](const QByteArray &own) {
        return window("    Foo { id: foo; objectName: \"foo\"" + own
                      + " }\n"
                        "    Text { objectName: \"shown\"; text: foo.label + foo.w }");
    };
    QTest::newRow("instance's literal of an alias deleted")
            << aliased << aliased << aliasUser("; label: \"own\"") << aliasUser({}) << true;
    QTest::newRow("instance's binding of an alias deleted")
            << aliased << aliased << aliasUser("; label: \"own\" + root.input") << aliasUser({})
            << true;
    QTest::newRow("instance's literal of an alias onto a bound target deleted")
            << aliasedBound << aliasedBound << aliasUser("; label: \"own\"") << aliasUser({})
            << true;
    QTest::newRow("instance's binding of an alias onto a bound target deleted")
            << aliasedBound << aliasedBound << aliasUser("; label: \"own\" + root.input")
            << aliasUser({}) << true;
    QTest::newRow("instance's literal of an alias onto a width deleted")
            << aliased << aliased << aliasUser("; w: 30") << aliasUser({}) << true;
    QTest::newRow("instance's binding of an alias onto a width deleted")
            << aliased << aliased << aliasUser("; w: root.input * 4") << aliasUser({}) << true;
    const QByteArray ownRoot = "import QtQuick 2.12\nItem {\n    id: r\n    width: 7\n"
                               "    property alias w: r.width\n}\n";
    QTest::newRow("instance's literal of an alias onto the type's root deleted")
            << ownRoot << ownRoot << window("    Foo { id: foo; objectName: \"foo\"; w: 30 }")
            << window("    Foo { id: foo; objectName: \"foo\" }") << false;
    // The added object's code finds the type's root members and ids as the type's objects do.
    const QByteArray levelled = "import QtQuick 2.12\nRectangle {\n    id: self\n"
                                "    width: 100\n    height: 10\n    property int level: 2\n}\n";
    const QByteArray levelUses = window("    Row { objectName: \"row\"\n"
                                        "        Foo { objectName: \"plain\" }\n"
                                        "        Foo { objectName: \"own\"; level: 5 } }");
    QTest::newRow("object naming the type's root property added in a type")
            << levelled
            << QByteArray(levelled).replace("    property int level: 2\n",
                                            "    property int level: 2\n"
                                            "    Text { text: \"level \" + level + self.width }\n")
            << levelUses << levelUses << true;
    // A grouped binding of the using file reads a member that the save declares in the type.
    const QByteArray readsP1Grouped = "\n    Text { objectName: \"t\"; text: \"t\"; "
                                      "font.pixelSize: 10 + foo.p1 }\n"
                                      "    Rectangle { objectName: \"r\"; border.width: foo.p1 }";
    QTest::newRow("property declared in a type, read by unchanged grouped bindings")
            << plainFoo << fooWithP1 << readingWith(readsP1Grouped) << readingWith(readsP1Grouped)
            << true;
    // The type's file edits the target of an alias that an instance sets: the instance's value
    // stays, as in a fresh load.
    QTest::newRow("target of an alias that an instance sets edited in the type")
            << aliased << QByteArray(aliased).replace("text: \"in\"", "text: \"in2\"")
            << aliasUser("; label: \"own\"") << aliasUser("; label: \"own\"") << true;
    QTest::newRow("target of an alias that an instance binds bound in the type")
            << aliased << QByteArray(aliased).replace("width: 7", "width: n * 2")
            << aliasUser("; w: root.input * 4") << aliasUser("; w: root.input * 4") << true;
    // A list given to a var property is a JavaScript array, as the QML compiler makes it.
    const QByteArray listed = "import QtQuick 2.12\nItem {\n    property var p3: [3, \"v\"]\n}\n";
    const QByteArray listUser = window("    Foo { id: foo; objectName: \"foo\"%1 }\n"
                                       "    Text { objectName: \"t\"; text: \"\" + foo.p3 }");
    QTest::newRow("instance's own list given to a var property")
            << listed << listed << QByteArray(listUser).replace("%1", "")
            << QByteArray(listUser).replace("%1", "; p3: [17, \"v\"]") << true;
    QTest::newRow("list of a var property edited in the type")
            << listed << QByteArray(listed).replace("[3, ", "[4, ")
            << QByteArray(listUser).replace("%1", "") << QByteArray(listUser).replace("%1", "")
            << true;
    // The save declares a property in the type and gives an instance its own value of it.
    QTest::newRow("property declared in a type and set by an instance in the same save")
            << plainFoo << fooWithP1 << readingWith(readsP1)
            << QByteArray(readingWith(readsP1))
                       .replace("objectName: \"foo\"", "objectName: \"foo\"; p1: 9")
            << true;
    QTest::newRow("property declared in a type and bound by an instance in the same save")
            << plainFoo << fooWithP1 << readingWith(readsP1)
            << QByteArray(readingWith(readsP1))
                       .replace("objectName: \"foo\"", "objectName: \"foo\"; p1: root.input")
            << true;
}

void tst_HotReloadEquivalence::typeFiles()
{
    QFETCH(QByteArray, typeBefore);
    QFETCH(QByteArray, typeAfter);
    QFETCH(QByteArray, mainBefore);
    QFETCH(QByteArray, mainAfter);
    QFETCH(bool, mustStayHot);

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", mainBefore}, {"qml/Foo.qml", typeBefore}}));
    HotReloadHarness::Files changed;
    if (typeAfter != typeBefore)
        changed.insert("qml/Foo.qml", typeAfter);
    if (mainAfter != mainBefore)
        changed.insert("qml/Main.qml", mainAfter);
    const HotReloadHarness::Result result = harness.apply(changed, setInput);
    QVERIFY2(result.loaded, qPrintable(result.log));
    if (mustStayHot)
        QVERIFY2(result.hot, qPrintable(result.log));
    compareWithFresh(result);
}

void tst_HotReloadEquivalence::scripts_data()
{
    QTest::addColumn<HotReloadHarness::Files>("files");
    QTest::addColumn<QString>("saved");

    const QByteArray logic = "function describe(n) { return \"n=\" + n }\n";
    const QByteArray text = "    Text { objectName: \"shown\"; text: Logic.describe(root.input) }";
    QTest::newRow("script of the main file") << HotReloadHarness::Files {
            {"qml/Main.qml", "import \"logic.js\" as Logic\n" + window(text)},
            {"qml/logic.js", logic}} << "qml/logic.js";
    QTest::newRow("script of a script") << HotReloadHarness::Files {
            {"qml/Main.qml", "import \"outer.js\" as Logic\n" + window(text)},
            {"qml/outer.js",
             ".import \"logic.js\" as Inner\n"
             "function describe(n) { return Inner.describe(n) }\n"},
            {"qml/logic.js", logic}} << "qml/logic.js";
    QTest::newRow("script of a component") << HotReloadHarness::Files {
            {"qml/Main.qml", window("    Helper { objectName: \"shown\" }")},
            {"qml/Helper.qml",
             "import QtQuick 2.12\nimport \"logic.js\" as Logic\n"
             "Text { text: Logic.describe(7) }\n"},
            {"qml/logic.js", logic}} << "qml/logic.js";
}

// A saved script: the running tree shows what a fresh load shows, through a full reload whose
// reason names the project's file.
void tst_HotReloadEquivalence::scripts()
{
    QFETCH(HotReloadHarness::Files, files);
    QFETCH(QString, saved);

    HotReloadHarness harness;
    QVERIFY(harness.load(files));
    const HotReloadHarness::Result result = harness.apply(
            {{saved, "function describe(n) { return \"value \" + (n + 1) }\n"}}, setInput);
    QVERIFY2(result.loaded, qPrintable(result.log));
    compareWithFresh(result);
    QVERIFY2(result.live.contains("value "), qPrintable(result.live));
    QVERIFY2(result.log.contains("Cannot use hot reload: " + saved + " changed"),
             qPrintable(result.log));
}

// A script sent again as it was (a touched file, a connection made again) changes nothing that
// runs: the running tree stays.
void tst_HotReloadEquivalence::scriptSentAgainStaysHot()
{
    const QByteArray logic = "function describe(n) { return \"n=\" + n }\n";
    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml",
                           "import \"logic.js\" as Logic\n"
                                   + window("    Text { text: Logic.describe(root.input) }")},
                          {"qml/logic.js", logic}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/logic.js", logic}}, setInput);
    QVERIFY2(result.loaded && result.hot, qPrintable(result.log));
    compareWithFresh(result);
}

void tst_HotReloadEquivalence::functionReachedThroughOtherCode_data()
{
    QTest::addColumn<HotReloadHarness::Files>("files");

    const QByteArray main = window("    function describe() { return \"old \" + input }\n"
                                   "    Relay { id: relay }\n"
                                   "    Outer { id: outer }\n"
                                   "    Shown { objectName: \"shown\" }");
    const QByteArray relay = "import QtQml 2.12\nQtObject {\n"
                             "    function relayed() { return root.describe() }\n}\n";
    QTest::newRow("through a function of another file") << HotReloadHarness::Files {
            {"qml/Main.qml", main},
            {"qml/Relay.qml", relay},
            {"qml/Outer.qml", "import QtQml 2.12\nQtObject {}\n"},
            {"qml/Shown.qml", "import QtQuick 2.12\nText {\n    text: relay.relayed()\n}\n"}};
    QTest::newRow("through functions of two other files") << HotReloadHarness::Files {
            {"qml/Main.qml", main},
            {"qml/Relay.qml", relay},
            {"qml/Outer.qml",
             "import QtQml 2.12\nQtObject {\n"
             "    function outermost() { return relay.relayed() + \"!\" }\n}\n"},
            {"qml/Shown.qml", "import QtQuick 2.12\nText {\n    text: outer.outermost()\n}\n"}};
    QTest::newRow("through a function of a script") << HotReloadHarness::Files {
            {"qml/Main.qml", main},
            {"qml/Relay.qml", "import QtQml 2.12\nQtObject {}\n"},
            {"qml/Outer.qml", "import QtQml 2.12\nQtObject {}\n"},
            {"qml/relay.js", "function relayed(o) { return o.describe() }\n"},
            {"qml/Shown.qml",
             "import QtQuick 2.12\nimport \"relay.js\" as Relay\n"
             "Text {\n    text: Relay.relayed(root)\n}\n"}};
}

// A binding of another file calls the edited function through functions of other files that
// name it: it gives the new function's value, as in a fresh load.
void tst_HotReloadEquivalence::functionReachedThroughOtherCode()
{
    QFETCH(HotReloadHarness::Files, files);

    HotReloadHarness harness;
    QVERIFY(harness.load(files));
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml", QByteArray(files.value("qml/Main.qml")).replace("old", "new")}},
            setInput);
    QVERIFY2(result.loaded && result.hot, qPrintable(result.log));
    compareWithFresh(result);
    QVERIFY2(result.live.contains("new 1"), qPrintable(result.live));
}

// An edited function runs again in the bindings that may call it, and no other binding's code
// runs: the cost of the save follows the code that names the function, not the bindings the
// app holds.
void tst_HotReloadEquivalence::functionEditRunsNoUnreachingBinding()
{
    const QByteArray main = "import \"count.js\" as Count\n"
            + window("    function describe() { return \"old\" }\n"
                     "    Text { objectName: \"described\"; text: describe() + input }\n"
                     "    Repeater { model: 3; Foo {} }");
    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", main},
                          {"qml/count.js",
                           ".pragma library\nvar runs = 0\n"
                           "function tick() { runs += 1; return 5 }\n"},
                          {"qml/Foo.qml",
                           "import QtQuick 2.12\nimport \"count.js\" as Count\n"
                           "Item {\n    height: 4\n    width: Count.tick() + height * 0\n}\n"}}));
    const auto runs = [&harness] {
        QObject *root = harness.liveRoot();
        QQmlExpression expression(qmlContext(root), root, QStringLiteral("Count.runs"));
        return expression.evaluate().toInt();
    };
    QCOMPARE(runs(), 3);
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", QByteArray(main).replace("old", "new")}}, setInput);
    QVERIFY2(result.loaded && result.hot, qPrintable(result.log));
    compareWithFresh(result);
    QVERIFY2(result.live.contains("new"), qPrintable(result.live));
    QCOMPARE(runs(), 3);
}

void tst_HotReloadEquivalence::functionCalledByBindingReadingNothingElse_data()
{
    QTest::addColumn<QByteArray>("typeBefore");
    QTest::addColumn<QByteArray>("main");
    QTest::addColumn<bool>("typed");

    const QByteArray calls = window("    function describe() { return \"old\" }\n"
                                    "    Text { objectName: \"t\"; text: describe() }");
    QTest::newRow("a binding of the function's file") << QByteArray() << calls << false;
    QTest::newRow("a binding of the function's file, its text written since")
            << QByteArray() << calls << true;
    QTest::newRow("a binding calling a function of the file that calls it")
            << QByteArray()
            << window("    function describe() { return \"old\" }\n"
                      "    function relay() { return describe() }\n"
                      "    Text { objectName: \"t\"; text: relay() }")
            << false;
    QTest::newRow("a binding of a member, read by another")
            << QByteArray()
            << window("    function describe() { return \"old\" }\n"
                      "    property string described: describe()\n"
                      "    Text { objectName: \"t\"; text: root.described }")
            << false;
    QTest::newRow("a binding of an instance, calling its type's function")
            << QByteArray("import QtQuick 2.12\nText {\n"
                          "    function describe() { return \"old\" }\n}\n")
            << window("    Foo { objectName: \"t\"; text: describe() }") << false;
    QTest::newRow("a binding of a type's root, set by one instance")
            << QByteArray("import QtQuick 2.12\nText {\n"
                          "    function describe() { return \"old\" }\n"
                          "    text: describe()\n}\n")
            << window("    Column {\n        Foo { objectName: \"t\" }\n"
                      "        Foo { objectName: \"own\"; text: \"mine\" } }")
            << false;
}

// A binding that calls only the edited function depends on nothing the engine watches, which
// lets it go after its first run: the property still shows what the new function gives, as in
// a fresh load, unless something wrote over it since.
void tst_HotReloadEquivalence::functionCalledByBindingReadingNothingElse()
{
    QFETCH(QByteArray, typeBefore);
    QFETCH(QByteArray, main);
    QFETCH(bool, typed);

    HotReloadHarness harness;
    if (typed) {
        harness.setHistory([](QObject *root) {
            HotReloadHarness::findNamed(root, "t")->setProperty("text", "typed");
        });
    }
    HotReloadHarness::Files files {{"qml/Main.qml", main}};
    if (!typeBefore.isEmpty())
        files.insert("qml/Foo.qml", typeBefore);
    QVERIFY(harness.load(files));
    const QString saved = typeBefore.isEmpty() ? "qml/Main.qml" : "qml/Foo.qml";
    const HotReloadHarness::Result result
            = harness.apply({{saved, QByteArray(files.value(saved)).replace("old", "new")}});
    QVERIFY2(result.loaded && result.hot, qPrintable(result.log));
    compareWithFresh(result);
    const QString shown
            = HotReloadHarness::findNamed(harness.liveRoot(), "t")->property("text").toString();
    QCOMPARE(shown, typed ? QStringLiteral("typed") : QStringLiteral("new"));
}

void tst_HotReloadEquivalence::declaredThenUndeclared_data()
{
    QTest::addColumn<QByteArray>("declared");
    QTest::addColumn<QByteArray>("undeclared");

    QTest::newRow("literal declaration")
            << window("    Rectangle { objectName: \"r\"; property int count: 3; "
                      "width: count * root.input }")
            << window("    Rectangle { objectName: \"r\"; width: 2 * root.input }");
    QTest::newRow("declaration with binding")
            << window("    Rectangle { objectName: \"r\"; property int size: root.input * 2; "
                      "width: 4 }")
            << window("    Rectangle { objectName: \"r\"; width: 4 }");
}

// A property that a hot reload declared is removed again by the next one, binding and all.
void tst_HotReloadEquivalence::declaredThenUndeclared()
{
    QFETCH(QByteArray, declared);
    QFETCH(QByteArray, undeclared);

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", undeclared}}));
    const HotReloadHarness::Result first = harness.apply({{"qml/Main.qml", declared}});
    QVERIFY2(first.hot, qPrintable(first.log));
    compareWithFresh(first);
    const HotReloadHarness::Result second = harness.apply({{"qml/Main.qml", undeclared}}, setInput);
    QVERIFY2(second.hot, qPrintable(second.log));
    compareWithFresh(second);
}

// A save that does not parse, fixed before the reload it started runs: the fix is compared
// with what runs, not with the text that never ran.
void tst_HotReloadEquivalence::brokenSaveThenFix()
{
    const QByteArray before = window("    Rectangle { objectName: \"r\"; width: 10 }");
    const QByteArray broken = window("    Rectangle { objectName: \"r\"; width: 10 ");
    const QByteArray fixed = window("    Rectangle { objectName: \"r\"; width: 20 }\n"
                                    "    Text { objectName: \"t\"; text: root.input }");

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply(
            QList<HotReloadHarness::Files> {{{"qml/Main.qml", broken}}, {{"qml/Main.qml", fixed}}});
    QVERIFY2(result.loaded, qPrintable(result.log));
    compareWithFresh(result);

    // What runs now was stored with its own auto ids: the next save stays hot.
    const QByteArray next = window("    Rectangle { objectName: \"r\"; width: 30 }\n"
                                   "    Text { objectName: \"t\"; text: root.input }");
    const HotReloadHarness::Result after = harness.apply({{"qml/Main.qml", next}}, setInput);
    QVERIFY2(after.hot, qPrintable(after.log));
    compareWithFresh(after);
}

// Of several objects added at once, one does not compile: the reload falls back to a full one,
// and says why at that object's line, as a fresh start says it.
void tst_HotReloadEquivalence::addedObjectThatDoesNotCompile()
{
    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", window("    Rectangle { objectName: \"a\" }")}}));
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml",
                              window("    Rectangle { objectName: \"a\" }\n"
                                     "    Rectangle { objectName: \"n1\"; width: 3 }\n"
                                     "    Rectangle { objectName: \"n2\"; widthh: 3 }\n"
                                     "    Rectangle { objectName: \"n3\"; width: 4 }")}});
    QVERIFY(!result.hot);
    QVERIFY2(result.log.contains(
                     QLatin1String("Cannot use hot reload: Cannot assign to "
                                   "non-existent property \"widthh\" (qml/Main.qml:10)")),
             qPrintable(result.log));
    QVERIFY2(!result.log.contains(QLatin1String("added1")), qPrintable(result.log));
}

// Apps built on the SDK's items and component library, in engines set up as the client sets
// its engine up.
void tst_HotReloadEquivalence::componentLibrary_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("physics body added to an item")
            << app("    Item { objectName: \"p\"\n"
                   "        Rectangle { objectName: \"a\" } }")
            << app("    Item { objectName: \"p\"\n"
                   "        Body { objectName: \"b\"; linearDamping: root.input }\n"
                   "        Rectangle { objectName: \"a\" } }");

    // Bodies without a world of their own are in the world a fresh load gives them, and so is
    // the joint between them.
    const QByteArray world = "    World { objectName: \"w\"; running: false }\n";
    const QByteArray bodies
            = "    Item { objectName: \"p\"\n"
              "        Body { id: b; objectName: \"b\"; linearDamping: root.input\n"
              "            bodyType: Body.Dynamic } }\n"
              "    Item { objectName: \"q\"; x: 30\n"
              "        Body { id: c; objectName: \"c\"; bodyType: Body.Dynamic } }\n"
              "    DistanceJoint { objectName: \"j\"; bodyA: b; bodyB: c }";
    QTest::newRow("physics world removed") << app(world + bodies) << app(bodies);
    QTest::newRow("physics world added") << app(bodies) << app(world + bodies);

    // A page's own document names no attaching type; the attached object that its bindings
    // ask for (Window.height) is made after the objects of the page.
    const QByteArray page = "    NavigationStack { Page { objectName: \"pg\"; title: \"x\"\n"
                            "        Timer { objectName: \"t\" }%1 } }";
    QTest::newRow("state and object added to a page")
            << app(QByteArray(page).replace("%1", ""))
            << app(QByteArray(page).replace("%1", "\n        states: [ State { objectName: \"s\"; "
                                                 "name: \"s\" } ]\n"
                                                 "        QtObject { objectName: \"q\" }"));
    // Containers that take their children as they come: the reels of a slot machine, the
    // sprites of a sequence, the page of a stack, the content of a dialog.
    // head, then one child per name: %1 the name, %2 its length times unit.
    const auto declared = [](const QByteArray &head, const QByteArray &child,
                             const QList<QByteArray> &names, int unit) {
        QByteArray text = head;
        for (const QByteArray &name : names)
            text += QByteArray(child)
                            .replace("%1", name)
                            .replace("%2", QByteArray::number(name.size() * unit));
        return app(text + "    }");
    };
    const auto reels = [&declared](const QList<QByteArray> &names) {
        return declared("    SlotMachine { objectName: \"m\"; defaultItemHeight: 20\n"
                        "        delegate: Text { text: modelData + root.input }\n",
                        "        SlotMachineReel { model: [\"%1\", \"b\", \"c\", \"d\"]; "
                        "width: %2 }\n",
                        names, 10);
    };
    QTest::newRow("slot machine reel added in the middle")
            << reels({"x", "zz"}) << reels({"x", "yyy", "zz"});
    QTest::newRow("slot machine reel removed") << reels({"x", "yyy", "zz"}) << reels({"x", "zz"});
    const auto sprites = [&declared](const QList<QByteArray> &names) {
        return declared("    SpriteSequence { objectName: \"s\"; running: false; x: root.input\n",
                        "        Sprite { name: \"%1\"; frameWidth: %2; frameHeight: 8; "
                        "frameCount: 1 }\n",
                        names, 4);
    };
    QTest::newRow("sprite added first")
            << sprites({"run", "jump"}) << sprites({"falls", "run", "jump"});
    QTest::newRow("sprite removed") << sprites({"run", "jump"}) << sprites({"jump"});
    const QByteArray stackPages = "    NavigationStack { objectName: \"stack\"\n%1    }";
    QTest::newRow("page of a stack replaced")
            << app(QByteArray(stackPages).replace("%1", "        Page { title: \"Old\" }\n"))
            << app(QByteArray(stackPages)
                           .replace("%1",
                                    "        ListPage { title: \"New\"; model: root.input }\n"));
    const QByteArray dialog = "    Dialog { objectName: \"d\"; title: \"Ask\"\n"
                              "        AppText { text: \"first\" + root.input }\n%1    }";
    QTest::newRow("dialog content added")
            << app(QByteArray(dialog).replace("%1", ""))
            << app(QByteArray(dialog).replace("%1",
                                              "        AppText { y: 20; text: \"second\" }\n"));

    const QByteArray list = "    AppListView { objectName: \"list\"\n"
                            "        highlight: Rectangle { objectName: \"highlight\" }\n"
                            "        model: 3\n"
                            "        delegate: SimpleRow { text: \"row \" + index; %1 } }";
    QTest::newRow("list delegate edited")
            << app(QByteArray(list).replace("%1", "detailText: \"a\""))
            << app(QByteArray(list).replace("%1", "detailText: \"b\" + root.input"));
}

void tst_HotReloadEquivalence::componentLibrary()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    HotReloadHarness harness(true);
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}}, setInput);
    QVERIFY2(result.loaded, qPrintable(result.log));
    QVERIFY2(result.hot, qPrintable(result.log));
    compareWithFresh(result);
}

namespace {
// The tab control named "tabs", or the one of the navigation named "nav".
QObject *tabControl(QObject *root)
{
    if (QObject *tabs = root->findChild<QObject *>(QStringLiteral("tabs")))
        return tabs;
    QObject *navigation = root->findChild<QObject *>(QStringLiteral("nav"));
    return navigation ? navigation->property("tabs").value<QObject *>() : nullptr;
}

QObject *tabNamed(QObject *tabs, const QString &title, int *index)
{
    const QVariantList list = tabs->property("__tabs").toList();
    for (int i = 0; i < list.size(); ++i) {
        QObject *tab = list.at(i).value<QObject *>();
        if (tab && tab->property("title").toString() == title) {
            *index = i;
            return tab;
        }
    }
    return nullptr;
}

// A click on the tab with the title, as the tab bar passes it on; false without such a tab.
bool clickTab(QObject *tabs, const QString &title)
{
    int index = -1;
    auto *tab = qobject_cast<QQuickItem *>(tabs ? tabNamed(tabs, title, &index) : nullptr);
    return tab
            && QMetaObject::invokeMethod(tabs, "tabClicked", Q_ARG(QQuickItem *, tab),
                                         Q_ARG(int, index));
}

// What a navigation shows: its tabs in order, its drawer rows, and the current section.
QString navigationSummary(QObject *root)
{
    QObject *navigation = root->findChild<QObject *>(QStringLiteral("nav"));
    if (!navigation)
        return QStringLiteral("no navigation");
    QObject *tabs = navigation->property("tabs").value<QObject *>();
    QStringList titles;
    for (const QVariant &tab : tabs->property("__tabs").toList())
        titles << tab.value<QObject *>()->property("title").toString();
    QStringList rows;
    QObject *drawerList = navigation->property("drawerListView").value<QObject *>();
    for (const QVariant &row : drawerList->property("model").toList())
        rows << row.toMap().value(QStringLiteral("text")).toString();
    // The drawer's rows in their order among their parent's children (the drawing order), the
    // other children shown as "-".
    QStringList rowItems;
    auto *contentItem = drawerList->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *child : contentItem ? contentItem->childItems() : QList<QQuickItem *>()) {
        rowItems << (child->objectName() == QLatin1String("_NavigationDrawerRow")
                             ? child->property("text").toString()
                             : QStringLiteral("-"));
    }
    QObject *current = navigation->property("currentNavigationItem").value<QObject *>();
    return QStringLiteral("count %1, tabs %2 [%3], drawer [%4], rows [%5], current %6 %7")
            .arg(navigation->property("count").toInt())
            .arg(navigation->property("countVisible").toInt())
            .arg(titles.join(QLatin1Char(',')), rows.join(QLatin1Char(',')),
                 rowItems.join(QLatin1Char(',')))
            .arg(navigation->property("currentIndex").toInt())
            .arg(current ? current->property("title").toString() : QStringLiteral("none"));
}
} // namespace

// The sections of a navigation follow its items when they are added, removed or reordered: the
// tabs, the drawer rows (also in their drawing order) and the current section are those of a
// fresh load.
void tst_HotReloadEquivalence::navigationSections_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("clicked"); // the section the user chose before the save

    const QByteArray sections = "    Navigation { objectName: \"nav\"\n"
                                "        navigationMode: navigationModeTabsAndDrawer\n"
                                "%1"
                                "    }";
    const auto section = [](const char *title) {
        return QByteArray("        NavigationItem { title: \"") + title
                + "\"; icon: IconType.home\n"
                  "            Page { title: \""
                + title + "\" } }\n";
    };
    const QByteArray three = section("One") + section("Two") + section("Three");
    QTest::newRow("navigation item added")
            << app(QByteArray(sections).replace("%1", three))
            << app(QByteArray(sections).replace(
                       "%1", section("One") + section("New") + section("Two") + section("Three")))
            << "count 4, tabs 4 [One,New,Two,Three], drawer [One,New,Two,Three], rows "
               "[-,One,New,Two,Three], current 0 One"
            << QString();
    QTest::newRow("navigation item added, in an app")
            << appWindow(QByteArray(sections).replace("%1", three))
            << appWindow(QByteArray(sections).replace(
                       "%1", section("One") + section("New") + section("Two") + section("Three")))
            << "count 4, tabs 4 [One,New,Two,Three], drawer [One,New,Two,Three], rows "
               "[-,One,New,Two,Three], current 0 One"
            << QString();
    QTest::newRow("navigation item removed")
            << app(QByteArray(sections).replace("%1", three))
            << app(QByteArray(sections).replace("%1", section("One") + section("Three")))
            << "count 2, tabs 2 [One,Three], drawer [One,Three], rows [-,One,Three], current 0 One"
            << QString();
    QTest::newRow("navigation items reordered")
            << app(QByteArray(sections).replace("%1", three))
            << app(QByteArray(sections).replace("%1",
                                                section("Three") + section("One") + section("Two")))
            << "count 3, tabs 3 [Three,One,Two], drawer [Three,One,Two], rows [-,Three,One,Two], "
               "current 0 Three"
            << QString();
    // Items with ids keep their objects: they move in the navigation's container.
    const auto named = [&section](const char *title) {
        return QByteArray(section(title))
                .replace("NavigationItem {",
                         "NavigationItem { id: " + QByteArray(title).toLower() + ";");
    };
    QTest::newRow("navigation items with ids reordered")
            << app(QByteArray(sections).replace("%1", named("One") + named("Two") + named("Three")))
            << app(QByteArray(sections).replace("%1", named("Two") + named("Three") + named("One")))
            << "count 3, tabs 3 [Two,Three,One], drawer [Two,Three,One], rows [-,Two,Three,One], "
               "current 0 Two"
            << QString();
    // The section the user chose stays chosen when sections are added or removed around it, as
    // in a fresh load where the user chose the same section.
    QTest::newRow("navigation item added before the chosen one")
            << app(QByteArray(sections).replace("%1", section("One") + section("Two")))
            << app(QByteArray(sections).replace("%1",
                                                section("One") + section("New") + section("Two")))
            << "count 3, tabs 3 [One,New,Two], drawer [One,New,Two], rows [-,One,New,Two], "
               "current 2 Two"
            << "Two";
    QTest::newRow("navigation item removed before the chosen one")
            << app(QByteArray(sections).replace("%1", three))
            << app(QByteArray(sections).replace("%1", section("Two") + section("Three")))
            << "count 2, tabs 2 [Two,Three], drawer [Two,Three], rows [-,Two,Three], current 0 Two"
            << "Two";
}

void tst_HotReloadEquivalence::navigationSections()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, shown);
    QFETCH(QString, clicked);

    HotReloadHarness harness(true);
    if (!clicked.isEmpty())
        harness.setHistory(
                [&clicked](QObject *root) { QVERIFY(clickTab(tabControl(root), clicked)); });
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    QStringList summaries; // the running tree's, then the fresh load's
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", after}},
                            [&summaries](QObject *root) { summaries << navigationSummary(root); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(summaries.size(), 2);
    QCOMPARE(summaries.at(1), shown);
    QCOMPARE(summaries.at(0), summaries.at(1));
}

namespace {
// What a tab control shows: its tabs in order, the current one and the one whose content shows,
// with the name of that content. (The trees are not compared whole: a tab keeps the content it
// loaded when it was shown, and a reload that pairs items by their places may give it to
// another item.)
QString tabsSummary(QObject *root)
{
    QObject *tabs = root->findChild<QObject *>(QStringLiteral("tabs"));
    if (!tabs)
        return QStringLiteral("no tab control");
    QStringList titles;
    QStringList shown;
    for (const QVariant &entry : tabs->property("__tabs").toList()) {
        auto *tab = entry.value<QQuickItem *>();
        titles << tab->property("title").toString();
        if (tab->isVisible()) {
            auto *content = tab->property("item").value<QObject *>();
            shown << tab->property("title").toString() + QLatin1Char('/')
                            + (content ? content->objectName() : QString());
        }
    }
    QObject *current = tabs->property("currentTab").value<QObject *>();
    return QStringLiteral("count %1 [%2], current %3 %4, shown [%5]")
            .arg(tabs->property("count").toInt())
            .arg(titles.join(QLatin1Char(',')))
            .arg(tabs->property("currentIndex").toInt())
            .arg(current ? current->property("title").toString() : QStringLiteral("none"),
                 shown.join(QLatin1Char(',')));
}
} // namespace

// The tabs of a tab control follow the navigation items a save adds, removes or reorders: the
// tabs, the current tab and the shown content are those of a fresh load, and after the tab the
// user clicked (the history) those of a fresh load where the user clicked the same tab. Every
// tab can be reached.
void tst_HotReloadEquivalence::tabsGivenBySave_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("shown");

    const QByteArray control = "    TabControl { objectName: \"tabs\"; anchors.fill: parent%1\n"
                               "%2"
                               "    }";
    const auto tab = [](const char *title) {
        return QByteArray("        NavigationItem { title: \"") + title
                + "\"\n"
                  "            Rectangle { objectName: \""
                + QByteArray(title).toLower() + "\" } }\n";
    };
    const auto tabs = [&control](const QByteArray &declared, const QByteArray &items) {
        return app(QByteArray(control).replace("%1", declared).replace("%2", items));
    };
    const QByteArray two = tab("Inbox") + tab("Archive");
    QTest::newRow("tab added at the end")
            << tabs("", two) << tabs("", two + tab("New")) << QString()
            << "count 3 [Inbox,Archive,New], current 0 Inbox, shown [Inbox/inbox]";
    QTest::newRow("tab added at the end, a tab clicked")
            << tabs("", two) << tabs("", two + tab("New")) << "Archive"
            << "count 3 [Inbox,Archive,New], current 1 Archive, shown [Archive/archive]";
    QTest::newRow("tab added before the current tab")
            << tabs("; currentIndex: 1", two)
            << tabs("; currentIndex: 1", tab("Inbox") + tab("New") + tab("Archive")) << QString()
            << "count 3 [Inbox,New,Archive], current 1 New, shown [New/new]";
    QTest::newRow("tab added before the clicked tab")
            << tabs("", two) << tabs("", tab("Inbox") + tab("New") + tab("Archive")) << "Archive"
            << "count 3 [Inbox,New,Archive], current 2 Archive, shown [Archive/archive]";
    // With ids the clicked item keeps its object, and stays current.
    const auto named = [&tab](const char *title) {
        return QByteArray(tab(title))
                .replace("NavigationItem {",
                         "NavigationItem { id: " + QByteArray(title).toLower() + ";");
    };
    QTest::newRow("tab with an id added before the clicked tab")
            << tabs("", named("Inbox") + named("Archive"))
            << tabs("", named("Inbox") + named("Drafts") + named("Archive")) << "Archive"
            << "count 3 [Inbox,Drafts,Archive], current 2 Archive, shown [Archive/archive]";
    QTest::newRow("tab removed before the clicked tab")
            << tabs("", two) << tabs("", tab("Archive")) << "Archive"
            << "count 1 [Archive], current 0 Archive, shown [Archive/archive]";
    QTest::newRow("clicked tab removed") << tabs("", two) << tabs("", tab("Inbox")) << "Archive"
                                         << "count 1 [Inbox], current 0 Inbox, shown [Inbox/inbox]";
    QTest::newRow("tabs reordered, a tab clicked")
            << tabs("", two + tab("Spam")) << tabs("", tab("Spam") + tab("Archive") + tab("Inbox"))
            << "Archive"
            << "count 3 [Spam,Archive,Inbox], current 1 Archive, shown [Archive/archive]";
}

void tst_HotReloadEquivalence::tabsGivenBySave()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, clicked);
    QFETCH(QString, shown);

    HotReloadHarness harness(true);
    if (!clicked.isEmpty())
        harness.setHistory([&clicked](QObject *root) { clickTab(tabControl(root), clicked); });
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    QStringList summaries; // the running tree's, then the fresh load's
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", after}}, [&summaries](QObject *root) {
                  summaries << tabsSummary(root);
                  clickTab(tabControl(root), QStringLiteral("Archive"));
                  summaries << tabsSummary(root);
              });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(summaries.size(), 4);
    QCOMPARE(summaries.at(2), shown);
    QCOMPARE(summaries.at(0), summaries.at(2));
    QCOMPARE(summaries.at(1), summaries.at(3));
    if (shown.contains(QLatin1String("Archive"))) {
        QVERIFY2(summaries.at(1).contains(QLatin1String("shown [Archive/archive]")),
                 qPrintable(summaries.at(1)));
    }
}

// The rows of a ListModel written with ListElements follow every edit of the elements: the
// model read through get() and the delegates that show its rows are those of a fresh load.
void tst_HotReloadEquivalence::listModels_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("mustStayHot");

    // %1: the elements. The Text reads every row through get() once the input changes (a
    // binding does not see the values of rows it read before change).
    const QByteArray fruits
            = "    function rows(model) {\n"
              "        var text = []\n"
              "        for (var i = 0; i < model.count; ++i) {\n"
              "            var row = model.get(i)\n"
              "            text.push(row.name + \"=\" + row.cost + \" \" + JSON.stringify(row))\n"
              "        }\n"
              "        return text.join(\"|\")\n"
              "    }\n"
              "    ListModel { id: fruits; objectName: \"fruits\"\n"
              "%1"
              "    }\n"
              "    ListView { objectName: \"lv\"; width: 100; height: 100; model: fruits\n"
              "        delegate: Text { text: name + \" costs \" + cost } }\n"
              "    Text { objectName: \"read\"; text: root.input > 1 ? rows(fruits) : \"\" }";
    const auto model = [&fruits](const QByteArray &elements) {
        return window(QByteArray(fruits).replace("%1", elements));
    };
    const QByteArray apple = "        ListElement { name: \"apple\"; cost: 2 }\n";
    const QByteArray pear = "        ListElement { name: \"pear\"; cost: 3 }\n";
    QTest::newRow("values edited") << model(apple + pear)
                                   << model("        ListElement { name: \"apple\"; cost: 5 }\n"
                                            "        ListElement { name: \"plum\"; cost: 3 }\n")
                                   << true;
    QTest::newRow("element added without a role")
            << model(apple + pear)
            << model(apple + pear + "        ListElement { name: \"Cherry\" }\n") << true;
    QTest::newRow("element inserted with a new role")
            << model(apple + pear)
            << model(apple + "        ListElement { name: \"fig\"; cost: 4; ripe: true }\n" + pear)
            << true;
    QTest::newRow("element removed") << model(apple + pear) << model(pear) << true;
    // A model that no view reads is compared by its own rows.
    const auto unread = [](const QByteArray &elements) {
        return window("    ListModel { objectName: \"unread\"\n" + elements + "    }");
    };
    QTest::newRow("values edited in a model no view reads")
            << unread(apple + pear)
            << unread("        ListElement { name: \"apple\"; cost: 5 }\n" + pear) << true;
    QTest::newRow("element inserted in a model no view reads")
            << unread(apple + pear)
            << unread(apple + "        ListElement { name: \"fig\"; cost: 4 }\n" + pear) << true;
    QTest::newRow("elements reordered") << model(apple + pear) << model(pear + apple) << true;
    // The model would keep roles that a fresh load does not have.
    QTest::newRow("all elements removed") << model(apple + pear) << model("") << false;
    QTest::newRow("role given a value of another type")
            << model(apple + pear)
            << model("        ListElement { name: \"apple\"; cost: \"two\" }\n" + pear) << false;
    // Rows that the code added at the start: a fresh start adds them again.
    QTest::newRow("rows added by the code at the start")
            << QByteArray(model(apple + pear))
                       .replace("    property int input: 1\n",
                                "    property int input: 1\n"
                                "    Component.onCompleted: fruits.append({name: \"fig\", cost: "
                                "1})\n")
            << QByteArray(model(apple + "        ListElement { name: \"plum\"; cost: 3 }\n"))
                       .replace("    property int input: 1\n",
                                "    property int input: 1\n"
                                "    Component.onCompleted: fruits.append({name: \"fig\", cost: "
                                "1})\n")
            << false;
    QTest::newRow("role left out of every element")
            << model(apple + pear)
            << model("        ListElement { name: \"apple\" }\n"
                     "        ListElement { name: \"pear\" }\n")
            << false;

    const QByteArray nested
            = "    ListModel { id: parts; objectName: \"parts\"\n"
              "        ListElement { name: \"a\"; items: [ ListElement { n: %1 }, "
              "ListElement { n: 2 } ] }\n"
              "    }\n"
              "    Repeater { model: parts\n"
              "        Text { text: name + items.count + items.get(0).n + root.input } }";
    const QByteArray withFunction
            = "        ListElement { name: \"%1\"; cost: 1; act: function() { return 1 } }\n";
    QTest::newRow("element with a function edited")
            << model(apple + QByteArray(withFunction).replace("%1", "fig"))
            << model(apple + QByteArray(withFunction).replace("%1", "kiwi")) << false;
    QTest::newRow("element of a list role edited")
            << window(QByteArray(nested).replace("%1", "1"))
            << window(QByteArray(nested).replace("%1", "7")) << true;

    // A model of each delegate instance, and one of a page a Loader shows.
    const QByteArray inDelegate
            = "    Column { objectName: \"col\"\n"
              "        Repeater { model: 2\n"
              "            Column {\n"
              "                Repeater { model: ListModel {\n"
              "%1"
              "                    }\n"
              "                    Text { text: name + \" costs \" + cost + root.input } } } } }";
    QTest::newRow("model in a delegate edited")
            << window(QByteArray(inDelegate).replace("%1", apple + pear))
            << window(QByteArray(inDelegate)
                              .replace("%1",
                                       pear
                                               + "        ListElement { name: \"kiwi\"; "
                                                 "cost: 9 }\n"))
            << true;
    // A page made from a component, shown by a Loader or made once at the start: the
    // component is renewed, a page made at the start stays.
    const auto page = [](const QByteArray &elements, const QByteArray &shownBy) {
        return window("    Component { id: page\n"
                      "        Item { objectName: \"page\"\n"
                      "            ListView { objectName: \"pageList\"; width: 100; height: 100\n"
                      "                model: ListModel {\n"
                      + elements
                      + "                }\n"
                        "                delegate: Text { text: name + \" costs \" + cost } } } }\n"
                      + shownBy);
    };
    const QByteArray loader = "    Loader { objectName: \"loader\"; sourceComponent: page }";
    const QByteArray atStart = "    Component.onCompleted: page.createObject(root.contentItem)";
    const QByteArray edited = "        ListElement { name: \"apple\"; cost: 5 }\n" + pear;
    QTest::newRow("model in a component a Loader shows edited")
            << page(apple + pear, loader) << page(edited, loader) << true;
    QTest::newRow("model in a page made from a component edited")
            << page(apple + pear, atStart)
            << page(edited + "        ListElement { name: \"kiwi\"; cost: 9 }\n", atStart) << true;

    // The list given rows of another kind makes its first row current, with its highlight, as a
    // list given its first rows does.
    const QByteArray switched
            = "    ListView { objectName: \"lv\"; width: 100; height: 100\n"
              "        model: %1\n"
              "        highlight: Rectangle { objectName: \"highlight\"; color: \"yellow\" }\n"
              "        delegate: Text { height: 20; text: \"row \" + index + \" \" + root.input } "
              "}";
    const QByteArray elements
            = "ListModel { ListElement { name: \"a\" } ListElement { name: \"b\" } }";
    const QByteArray array = "[\"apple\", \"pear\", \"plum\"]";
    QTest::newRow("list model switched to an array")
            << window(QByteArray(switched).replace("%1", elements))
            << window(QByteArray(switched).replace("%1", array)) << true;
    QTest::newRow("array switched to a list model")
            << window(QByteArray(switched).replace("%1", array))
            << window(QByteArray(switched).replace("%1", elements)) << true;
    QTest::newRow("count switched to a list model")
            << window(QByteArray(switched).replace("%1", "0"))
            << window(QByteArray(switched).replace("%1", elements)) << true;
}

void tst_HotReloadEquivalence::listModels()
{
    edits();
}

void tst_HotReloadEquivalence::roleAddedWithItsReader_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // A role added to every entry of a page's array and read by its delegate in one save.
    const QByteArray roles = "    ListPage { objectName: \"page\"%1\n"
                             "        model: [ { text: \"a\"%2 }, { text: \"b\"%2 } ]\n"
                             "        delegate: SimpleRow { text: modelData.text%3 } }";
    const auto listWith = [&roles](const char *section, bool icon) {
        return app(QByteArray(roles)
                           .replace("%1", section)
                           .replace("%2", icon ? ", \"icon\": IconType.star" : "")
                           .replace("%3", icon ? "; iconSource: modelData.icon" : ""));
    };
    QTest::newRow("plain") << listWith("", false) << listWith("", true);
    QTest::newRow("sectioned") << listWith("; section.property: \"text\"", false)
                               << listWith("; section.property: \"text\"", true);
}

// The delegate's new binding reads the rows the save gives: the save stays hot, logs no error a
// fresh start does not have, and each row shows the new role as a fresh start shows it.
void tst_HotReloadEquivalence::roleAddedWithItsReader()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    HotReloadHarness harness(true);
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}});
    QVERIFY2(result.loaded, qPrintable(result.log));
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(errorLines(result.log).isEmpty(), qPrintable(result.log));
    const auto shown = [](const QString &dump) {
        QStringList lines;
        for (const QString &line : dump.split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            if (trimmed.startsWith(QLatin1String(".iconSource = "))
                || trimmed.startsWith(QLatin1String(".text = ")))
                lines << trimmed;
        }
        // The rows made anew stand last among the list's items, where a fresh start makes the
        // page's other items between them.
        lines.sort();
        return lines;
    };
    // The star's glyph, in both rows.
    QCOMPARE(shown(result.fresh).filter(QStringLiteral(".iconSource = \uF005")).size(), 2);
    QCOMPARE(shown(result.live), shown(result.fresh));
}

// A save that cannot be applied hot reloads in full and says why, naming the project's file
// and the line of the edit, never the client's copy of the project.
void tst_HotReloadEquivalence::fallbackReasons_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("changed");
    QTest::addColumn<QString>("reason"); // the warning the reload logs

    // The window's body starts on line 8.
    const QByteArray three = "    Rectangle { objectName: \"a\" }\n"
                             "    Rectangle { objectName: \"b\" }\n"
                             "    Rectangle { objectName: \"c\" }";
    // A holder that moved its objects elsewhere when it was made (a stack shows its first page,
    // a bar lays out its items) never looks at an object added before them.
    const QByteArray stackPages = "    NavigationStack { objectName: \"stack\"\n%1    }";
    QTest::newRow("page added before the page a stack shows")
            << Files {{"qml/Main.qml",
                       app(QByteArray(stackPages).replace("%1", "        Page { title: \"Old\" }\n"))}}
            << Files {{"qml/Main.qml",
                       app(QByteArray(stackPages)
                                   .replace("%1",
                                            "        Page { title: \"New\" }\n"
                                            "        Page { title: \"Old\" }\n"))}}
            << "Cannot use hot reload: Page added before Page in NavigationStack, which moved "
               "that Page away from its objects, so the added one cannot stand where a fresh "
               "start puts it; reloading in full (qml/Main.qml:10)";
    // A page that code pushed from a type file whose push the save makes name another file (the
    // file renamed, or merged into another): a fresh start pushes a page of the new type.
    const QByteArray detail
            = "import QtQuick 2.12\nimport Zento 3.0\n"
              "Page { title: \"Detail\"; AppTextField { placeholderText: \"Note\" }\n"
              "    AppText { y: 60; text: \"detail page\"; color: \"red\" } }\n";
    const QByteArray pushing = "    NavigationStack { id: stack; Page { title: \"Home\" } }\n"
                               "    function openDetail() { stack.push(Qt.resolvedUrl(\"%1\")) }\n"
                               "    Component.onCompleted: openDetail()";
    QTest::newRow("type file of a pushed page renamed")
            << Files {{"qml/Main.qml", app(QByteArray(pushing).replace("%1", "Old.qml"))},
                      {"qml/Old.qml", detail}}
            << Files {{"qml/Main.qml", app(QByteArray(pushing).replace("%1", "New.qml"))},
                      {"qml/New.qml", detail}}
            << "Cannot use hot reload: the code now names New.qml where it named Old.qml, of which "
               "an object lives: a fresh start makes that object of the new file's type, the "
               "running one keeps the type it was made of; reloading in full (qml/Main.qml:10)";
    QTest::newRow("type files of a pushed page merged into one")
            << Files {{"qml/Main.qml", app(QByteArray(pushing).replace("%1", "Detail.qml"))},
                      {"qml/Detail.qml", detail},
                      {"qml/Notes.qml", QByteArray(detail).replace("Detail", "Notes")}}
            << Files {{"qml/Main.qml", app(QByteArray(pushing).replace("%1", "Pages.qml"))},
                      {"qml/Pages.qml",
                       QByteArray(detail).replace("\"Detail\"", "\"Detail and notes\"")}}
            << "Cannot use hot reload: the code now names Pages.qml where it named Detail.qml, of "
               "which an object lives: a fresh start makes that object of the new file's type, the "
               "running one keeps the type it was made of; reloading in full (qml/Main.qml:10)";
    const auto controlsWindow = [](const QByteArray &body) {
        return QByteArray(window(body))
                .replace("import QtQuick.Window 2.12\n",
                         "import QtQuick.Window 2.12\nimport QtQuick.Controls 2.12\n");
    };
    QTest::newRow("type file of a StackView's page renamed")
            << Files {{"qml/Main.qml",
                       controlsWindow("    StackView { id: stack; anchors.fill: parent }\n"
                                      "    function openPage() { "
                                      "stack.push(Qt.resolvedUrl(\"Old.qml\")) }\n"
                                      "    Component.onCompleted: openPage()")},
                      {"qml/Old.qml", "import QtQuick 2.12\nRectangle { color: \"red\" }\n"}}
            << Files {{"qml/Main.qml",
                       controlsWindow("    StackView { id: stack; anchors.fill: parent }\n"
                                      "    function openPage() { "
                                      "stack.push(Qt.resolvedUrl(\"New.qml\")) }\n"
                                      "    Component.onCompleted: openPage()")},
                      {"qml/New.qml", "import QtQuick 2.12\nRectangle { color: \"red\" }\n"}}
            << "Cannot use hot reload: the code now names New.qml where it named Old.qml, of which "
               "an object lives: a fresh start makes that object of the new file's type, the "
               "running one keeps the type it was made of; reloading in full (qml/Main.qml:10)";
    const QByteArray barRow = "    NavigationBarRow { objectName: \"bar\"\n"
                              "        IconButtonBarItem { id: first; icon: IconType.search }\n"
                              "%1        IconButtonBarItem { id: last; icon: IconType.cog }\n    }";
    QTest::newRow("bar item with an id inserted between a bar row's items")
            << Files {{"qml/Main.qml", app(QByteArray(barRow).replace("%1", ""))}}
            << Files {{"qml/Main.qml",
                       app(QByteArray(barRow).replace(
                               "%1", "        IconButtonBarItem { id: middle; icon: IconType.wifi }\n"))}}
            << "Cannot use hot reload: IconButtonBarItem added before IconButtonBarItem in "
               "NavigationBarRow, which moved that IconButtonBarItem away from its objects, so the "
               "added one cannot stand where a fresh start puts it; reloading in full "
               "(qml/Main.qml:11)";
    QTest::newRow("added object does not compile")
            << Files {{"qml/Main.qml", window(three)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(three).replace(
                               "\"b\" }\n", "\"b\" }\n    Text {\n        widthh: 3 }\n"))}}
            << "Cannot use hot reload: Cannot assign to non-existent property \"widthh\" "
               "(qml/Main.qml:11)";
    QTest::newRow("literal given to an unknown property")
            << Files {{"qml/Main.qml", window(three)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(three).replace("\"b\" }", "\"b\"\n        foo: 3 }"))}}
            << "Cannot use hot reload: Cannot assign to non-existent property \"foo\" "
               "(qml/Main.qml:10)";
    QTest::newRow("object added in a type file does not compile")
            << Files {{"qml/Main.qml", window("    Box { objectName: \"box\" }")},
                      {"qml/Box.qml", "import QtQuick 2.12\nRectangle {\n    width: 10\n}\n"}}
            << Files {{"qml/Box.qml",
                       "import QtQuick 2.12\nRectangle {\n    width: 10\n"
                       "    Text { colour: \"red\" }\n}\n"}}
            << "Cannot use hot reload: Cannot assign to non-existent property \"colour\" "
               "(qml/Box.qml:4)";
    const QByteArray states = "    Item { state: \"s1\"\n"
                              "        states: [ State { name: \"s1\"\n"
                              "            PropertyChanges { target: a; width: 2 } },\n"
                              "            State { name: \"s0\"\n"
                              "            PropertyChanges { target: a; width: 3 } } ]\n"
                              "        Rectangle { id: a } }";
    QTest::newRow("state left with its changes made")
            << Files {{"qml/Main.qml", window(states)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(states).replace("state: \"s1\"", "state: \"s0\""))}}
            << "Cannot use hot reload: the state s1 is left, and keeps the changes it made while "
               "it was entered; reloading in full (qml/Main.qml:9)";
    QTest::newRow("changes of a state not entered yet edited")
            << Files {{"qml/Main.qml", window(states)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(states).replace("width: 3", "width: 4"))}}
            << "Cannot use hot reload: the state s0 has not been entered yet and its changes "
               "are read when it is first entered, so the save reloads in full (qml/Main.qml:11)";
    const QByteArray list = "    ListView { width: 100; height: 100; model: 2\n"
                            "        delegate: Text {\n"
                            "            text: index }\n"
                            "    }";
    QTest::newRow("delegate does not compile")
            << Files {{"qml/Main.qml", window(list)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(list).replace("text: index", "txet: index"))}}
            << "Cannot use hot reload: Cannot assign to non-existent property \"txet\" "
               "(qml/Main.qml:10)";
    const QByteArray fruits = "    ListModel { objectName: \"fruits\"\n"
                              "        ListElement { name: \"apple\"; cost: 2 }\n"
                              "        ListElement { name: \"pear\"; cost: 3 }\n"
                              "    }";
    QTest::newRow("ListModel roles changed")
            << Files {{"qml/Main.qml", window(fruits)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(fruits).replace("cost: 2", "cost: \"2\""))}}
            << "Cannot use hot reload: The elements of ListModel fruits changed its roles: the "
               "role cost holds values of another type (qml/Main.qml:9)";
    QTest::newRow("ListModel role written after the others")
            << Files {{"qml/Main.qml", window(fruits)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(fruits)
                                      .replace("cost: 2 }", "cost: 2; ripe: true }")
                                      .replace("cost: 3 }", "cost: 3; ripe: true }"))}}
            << "Cannot use hot reload: The elements of ListModel fruits changed its roles: its "
               "roles come in the order ripe, cost, name where the running model has cost, name, "
               "and a running model only adds roles after its own (qml/Main.qml:9)";
    QTest::newRow("ListModel role left out of every element")
            << Files {{"qml/Main.qml", window(fruits)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(fruits)
                                      .replace("; cost: 2 }", " }")
                                      .replace("; cost: 3 }", " }"))}}
            << "Cannot use hot reload: The elements of ListModel fruits changed its roles: the "
               "role cost is no longer given (qml/Main.qml:9)";
    QTest::newRow("root type changed")
            << Files {{"qml/Main.qml", window(three)}}
            << Files {{"qml/Main.qml",
                       QByteArray(window(three))
                               .replace("Window 2.12\nWindow {", "Window 2.12 as W\nW.Window {")}}
            << "Cannot use hot reload: Cannot change QML root element's type. (qml/Main.qml:3)";
    QTest::newRow("ListModel element with a function edited")
            << Files {{"qml/Main.qml", window(fruits)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(fruits).replace("cost: 3 }",
                                                         "cost: 3; f: function() {} }"))}}
            << "Cannot use hot reload: The elements of ListModel fruits hold functions, which only "
               "a full reload sets anew (qml/Main.qml:10)";
    QTest::newRow("import added that does not resolve")
            << Files {{"qml/Main.qml", window(three)}}
            << Files {{"qml/Main.qml",
                       QByteArray(window(three))
                               .replace("Window 2.12\n", "Window 2.12\nimport \"nowhere\"\n")}}
            << "Cannot use hot reload: \"nowhere\": no such directory (qml/Main.qml:3)";
    const QByteArray statement = "    Item { objectName: \"s\"\n"
                                 "        onWidthChanged: if (width > 1) height = 2 }";
    QTest::newRow("handler written as a statement edited")
            << Files {{"qml/Main.qml", window(three + "\n" + statement)}}
            << Files {{"qml/Main.qml",
                       window(three + "\n" + QByteArray(statement).replace("= 2", "= 3"))}}
            << "Cannot use hot reload: the handler onWidthChanged, written as a statement other "
               "than an expression or a block, was edited in Item; reloading in full "
               "(qml/Main.qml:12)";
    QTest::newRow("save that does not parse")
            << Files {{"qml/Main.qml", window(three)}}
            << Files {{"qml/Main.qml", window(QByteArray(three).replace("\"b\" }", "\"b\" ]"))}}
            << "Cannot use hot reload: Could not parse QML file. (qml/Main.qml:9)";
    // A Store keeps its goods in the order they came: it takes one only at the end.
    const QByteArray store = "    Store { goods: [ SingleUseGood { itemId: \"potion\" } ] }";
    QTest::newRow("object inserted in a list that cannot be put in order")
            << Files {{"qml/Main.qml", app(three + "\n" + store)}}
            << Files {{"qml/Main.qml",
                       app(three + "\n"
                           + QByteArray(store).replace("[ ",
                                                       "[\n        LifetimeGood { itemId: "
                                                       "\"sword\" },\n        "))}}
            << "Cannot use hot reload: Object placed before the objects of list property goods, "
               "whose order cannot be changed. (qml/Main.qml:13)";
    const QByteArray shown = "    Loader {\n        sourceComponent: Component {\n"
                             "            Item { width: 3 } } }";
    QTest::newRow("object of a Loader's Component replaced by one that does not compile")
            << Files {{"qml/Main.qml", window(shown)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(shown).replace("Item { width: 3 }", "Text { txet: 3 }"))}}
            << "Cannot use hot reload: Cannot assign to non-existent property \"txet\" "
               "(qml/Main.qml:10)";
    QTest::newRow("object of a Loader's Component removed")
            << Files {{"qml/Main.qml", window(shown)}}
            << Files {{"qml/Main.qml", window(QByteArray(shown).replace("Item { width: 3 }", ""))}}
            << "Cannot use hot reload: Cannot create empty component specification "
               "(qml/Main.qml:9)";
    QTest::newRow("id and object of a Component changed")
            << Files {{"qml/Main.qml", window(shown)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(shown)
                                      .replace("Component {", "Component { id: page")
                                      .replace("Item {", "Text {"))}}
            << "Cannot use hot reload: Changing the id of a Component together with its object is "
               "not supported with hot reload. (qml/Main.qml:9)";
    const QByteArray unnamed = "    Item {\n        Component { Row { spacing: 1 } } }";
    QTest::newRow("Component without id among an item's objects edited")
            << Files {{"qml/Main.qml", window(unnamed)}}
            << Files {{"qml/Main.qml", window(QByteArray(unnamed).replace("1", "2"))}}
            << "Cannot use hot reload: Component changed but no component found to update (no "
               "id). (qml/Main.qml:9)";
    QTest::newRow("file a Loader shows edited")
            << Files {{"qml/Main.qml", window(three + "\n    Loader { source: \"Page.qml\" }")},
                      {"qml/Page.qml", "import QtQuick 2.12\nRectangle { width: 10 }\n"}}
            << Files {{"qml/Page.qml", "import QtQuick 2.12\nRectangle { width: 20 }\n"}}
            << "Cannot use hot reload: a Loader depends on the changed file qml/Page.qml; "
               "reloading in full (qml/Main.qml:11)";
    // A removed item's state that does not take its changes back leaves them where a fresh
    // load never made them.
    const QByteArray kept = "    Rectangle { id: outside; objectName: \"o\" }\n"
                            "    Item { objectName: \"s\"\n"
                            "        state: \"dim\"\n"
                            "        states: [ State { name: \"dim\"; PropertyChanges { target: "
                            "outside; opacity: 0.5; restoreEntryValues: false } } ] }\n"
                            "    Rectangle { objectName: \"b\" }";
    QTest::newRow("removed item's state keeps its changes")
            << Files {{"qml/Main.qml", window(kept)}}
            << Files {{"qml/Main.qml",
                       window("    Rectangle { id: outside; objectName: \"o\" }\n"
                              "    Rectangle { objectName: \"b\" }")}}
            << "Cannot use hot reload: the state dim of a removed object keeps the changes it "
               "made outside of it; reloading in full (qml/Main.qml:3)";
    // Types are named as the file writes them, not by the classes the engine makes for them.
    const QByteArray stackView = "    StackView { width: 100; height: 100\n"
                                 "        initialItem: Component {\n"
                                 "            Item { width: 3 } } }";
    const auto controls = [](const QByteArray &body) {
        return QByteArray(window(body))
                .replace("import QtQuick.Window 2.12\n",
                         "import QtQuick.Window 2.12\n"
                         "import QtQuick.Controls 2.12\n");
    };
    QTest::newRow("Component held by a StackView's initialItem edited")
            << Files {{"qml/Main.qml", controls(stackView)}}
            << Files {{"qml/Main.qml", controls(QByteArray(stackView).replace("3", "4"))}}
            << "Cannot use hot reload: Could not store new Component in property initialItem of "
               "object StackView (write failed). (qml/Main.qml:11)";
    const QByteArray members = "    Rectangle { objectName: \"m\"; property int a: 1 }";
    QTest::newRow("binding to an unknown property of an object with members of its own")
            << Files {{"qml/Main.qml", window(members)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(members).replace("a: 1", "a: 1; foo: a + 1"))}}
            << "Cannot use hot reload: Cannot assign to non-existent property \"foo\" "
               "(qml/Main.qml:8)";
    const QByteArray completed = "    Rectangle { id: box\n"
                                 "        Component.onCompleted: box.width = 50 }";
    QTest::newRow("Component.onCompleted edited")
            << Files {{"qml/Main.qml", window(three + "\n" + completed)}}
            << Files {{"qml/Main.qml",
                       window(three + "\n" + QByteArray(completed).replace("50", "90"))}}
            << "Cannot use hot reload: Component.onCompleted changed in Rectangle; it runs only "
               "when its object is made, and the running object keeps what the old code did; "
               "reloading in full (qml/Main.qml:12)";
    QTest::newRow("Component.onCompleted removed")
            << Files {{"qml/Main.qml", window(three + "\n" + completed)}}
            << Files {{"qml/Main.qml",
                       window(three + "\n"
                              + QByteArray(completed).replace(
                                      "\n        Component.onCompleted: box.width = 50", ""))}}
            << "Cannot use hot reload: Component.onCompleted removed from Rectangle; it runs only "
               "when its object is made, and the running object keeps what the old code did; "
               "reloading in full (qml/Main.qml:11)";
    QTest::newRow("Component.onCompleted added in a type file")
            << Files {{"qml/Main.qml", window("    Box { objectName: \"box\" }")},
                      {"qml/Box.qml", "import QtQuick 2.12\nRectangle {\n    width: 10\n}\n"}}
            << Files {{"qml/Box.qml",
                       "import QtQuick 2.12\nRectangle {\n    width: 10\n"
                       "    Component.onCompleted: color = \"red\"\n}\n"}}
            << "Cannot use hot reload: Component.onCompleted added to Rectangle; it runs only "
               "when its object is made, and the running object was made without it; "
               "reloading in full (qml/Box.qml:4)";
    const QByteArray loading = "    Loader {\n        sourceComponent: Component { Item { } }\n"
                               "        onLoaded: item.width = 10 }";
    QTest::newRow("Loader's onLoaded edited")
            << Files {{"qml/Main.qml", window(three + "\n" + loading)}}
            << Files {{"qml/Main.qml",
                       window(three + "\n" + QByteArray(loading).replace("10", "20"))}}
            << "Cannot use hot reload: onLoaded changed in Loader; it runs only when the Loader "
               "makes an object, and the objects it made keep what the old code did; reloading "
               "in full (qml/Main.qml:13)";
    QTest::newRow("file of a component the running code keeps does not compile")
            << Files {{"qml/Main.qml",
                       window("    property var kept: Qt.createComponent(\"Foo.qml\")")},
                      {"qml/Foo.qml", "import QtQuick 2.12\nRectangle {\n    width: 10\n}\n"}}
            << Files {{"qml/Foo.qml",
                       "import QtQuick 2.12\nRectangle {\n    width: 10\n    Bogus { }\n}\n"}}
            << "Cannot use hot reload: Bogus is not a type (qml/Foo.qml:4)";
    // Declarations that code the save leaves alone uses, and that it cannot follow.
    const QByteArray pinged = "    Item { id: source\n"
                              "        signal ping(int n) }%1";
    const auto withPinged = [&pinged](const QByteArray &more) {
        return window(QByteArray(pinged).replace("%1", more));
    };
    const QByteArray connected
            = "\n    Component.onCompleted: source.ping.connect(function(n) { objectName = n })";
    QTest::newRow("signal given a parameter, connected by script")
            << Files {{"qml/Main.qml", withPinged(connected)}}
            << Files {{"qml/Main.qml",
                       withPinged(connected).replace("ping(int n)", "ping(int n, string why)")}}
            << "Cannot use hot reload: the parameters of signal ping changed while a connection "
               "made by script holds on to its old parameters; reloading in full "
               "(qml/Main.qml:9)";
    const QByteArray handled = "\n    Badge { onPing: objectName = n }";
    QTest::newRow("signal's parameter renamed, handler in another file")
            << Files {{"qml/Main.qml", withPinged(handled)},
                      {"qml/Badge.qml", "import QtQuick 2.12\nItem {\n    signal ping(int n)\n}\n"}}
            << Files {{"qml/Badge.qml",
                       "import QtQuick 2.12\nItem {\n    signal ping(int count)\n}\n"}}
            << "Cannot use hot reload: parameter n of signal ping was renamed to count while a "
               "handler takes its arguments by their old names and places; reloading in full "
               "(qml/Badge.qml:3)";
    QTest::newRow("parameter inserted in front of a signal's other, handler attached")
            << Files {{"qml/Main.qml", withPinged(handled)},
                      {"qml/Badge.qml", "import QtQuick 2.12\nItem {\n    signal ping(int n)\n}\n"}}
            << Files {{"qml/Badge.qml",
                       "import QtQuick 2.12\nItem {\n    signal ping(string who, int n)\n}\n"}}
            << "Cannot use hot reload: parameter who was inserted in front of n in signal ping "
               "while a handler takes its arguments by their old names and places; reloading in "
               "full (qml/Badge.qml:3)";
    QTest::newRow("enum of a component given a value in the middle")
            << Files {{"qml/Main.qml", window("    Text { text: \"level \" + Badge.High }")},
                      {"qml/Badge.qml",
                       "import QtQuick 2.12\nItem {\n\n    enum Level { Low, High }\n}\n"}}
            << Files {{"qml/Badge.qml",
                       "import QtQuick 2.12\nItem {\n\n    enum Level { Low, Mid, High }\n}\n"}}
            << "Cannot use hot reload: the enum Level changed; reloading in full "
               "(qml/Badge.qml:4)";
    QTest::newRow("instance's value of an alias onto the type's root deleted")
            << Files {{"qml/Main.qml", window("    Badge { width: 3; w: 30 }")},
                      {"qml/Badge.qml",
                       "import QtQuick 2.12\nItem {\n    id: r\n    property alias w: "
                       "r.width\n}\n"}}
            << Files {{"qml/Main.qml", window("    Badge { width: 3 }")}}
            << "Cannot use hot reload: the value an object set on its alias w was deleted and it "
               "refers to a property of the instance itself; reloading in full (qml/Main.qml:8)";
    QTest::newRow("root's value of an alias it declares deleted")
            << Files {{"qml/Main.qml",
                       window("    property alias label: inner.text\n    label: \"own\"\n"
                              "    Text { id: inner; text: \"in\" }")}}
            << Files {{"qml/Main.qml",
                       window("    property alias label: inner.text\n"
                              "    Text { id: inner; text: \"in\" }")}}
            << "Cannot use hot reload: the binding label, set apart from its declaration, was "
               "removed from Window; reloading in full (qml/Main.qml:3)";
    const QByteArray namesWhy = "    Item { id: source\n"
                                "        property string why\n"
                                "        signal ping(int n)\n"
                                "        onPing: objectName = n + why }";
    QTest::newRow("signal given a parameter that its unchanged handler names")
            << Files {{"qml/Main.qml", window(namesWhy)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(namesWhy).replace("ping(int n)",
                                                           "ping(int n, string why)"))}}
            << "Cannot use hot reload: signal ping was given the parameter why, which a handler "
               "compiled without it may read; reloading in full (qml/Main.qml:10)";
    QTest::newRow("when that does not hold given to the state entered")
            << Files {{"qml/Main.qml", window(states)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(states).replace("name: \"s1\"",
                                                         "name: \"s1\"; when: root.input > 4"))}}
            << "Cannot use hot reload: the state s1 is left, and keeps the changes it made while "
               "it was entered; reloading in full (qml/Main.qml:9)";
    const QByteArray whens = "    Item {\n"
                             "        states: [ State { name: \"s1\"; when: root.input > 0\n"
                             "            PropertyChanges { target: a; width: 2 } } ]\n"
                             "        Rectangle { id: a } }";
    QTest::newRow("state whose when holds added behind the entered one")
            << Files {{"qml/Main.qml", window(whens)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(whens).replace(
                               "} } ]",
                               "} },\n            State { name: \"s0\"; when: "
                               "root.input > 0\n"
                               "            PropertyChanges { target: a; width: 3 } } ]"))}}
            << "Cannot use hot reload: the when of the state s0 holds behind the state s1; a fresh "
               "start enters s0 when its when comes to hold and makes its changes; reloading in "
               "full (qml/Main.qml:11)";
    const QByteArray leftByWhen = "    Component.onCompleted: input = 7\n"
                                  "    Item { state: \"s0\"\n"
                                  "        states: [ State { name: \"s0\"\n"
                                  "            PropertyChanges { target: a; width: 2 } },\n"
                                  "            State { name: \"s1\"; when: root.input > 4 } ]\n"
                                  "        Rectangle { id: a } }";
    // A keyed model keeps the roles of its first records for every later source; a fresh start
    // makes them from the saved records.
    const QByteArray keyed
            = "    AppListView { anchors.fill: parent\n"
              "        model: JsonListModel { keyField: \"id\"\n"
              "            source: [{id: 1, name: \"A\"}, {id: 2, name: \"B\"}]SLICE }\n"
              "        delegate: AppText { text: name } }";
    const QString newFields = QStringLiteral(
            "Cannot use hot reload: the records given to JsonListModel have the fields %1 where "
            "its rows have the roles id, name, which it keeps for every source; a fresh start "
            "makes its roles from the new records; reloading in full (qml/Main.qml:11)");
    for (const QByteArray &slice : {QByteArray(), QByteArray(".slice(0)")}) {
        const QByteArray before = QByteArray(keyed).replace("SLICE", slice);
        const char *how = slice.isEmpty() ? "written out" : "given by an expression";
        QTest::addRow("keyed records %s given a field the delegate reads", how)
                << Files {{"qml/Main.qml", app(before)}}
                << Files {{"qml/Main.qml",
                           app(QByteArray(before)
                                       .replace("name: \"A\"}", "name: \"A\", price: 3}")
                                       .replace("name: \"B\"}", "name: \"B\", price: 4}")
                                       .replace("text: name }", "text: name + \" \" + price }"))}}
                << newFields.arg("id, name, price");
        QTest::addRow("keyed record %s without a field inserted first", how)
                << Files {{"qml/Main.qml", app(before)}}
                << Files {{"qml/Main.qml",
                           app(QByteArray(before).replace("source: [", "source: [{id: 0}, "))}}
                << newFields.arg("id");
    }
    // Records that the model reads from a property the save edits.
    const QByteArray read
            = "    property var records: [{id: 1, name: \"A\"}, {id: 2, name: \"B\"}]\n"
              "    AppListView { anchors.fill: parent\n"
              "        model: JsonListModel { keyField: \"id\"; source: root.records }\n"
              "        delegate: AppText { text: name + \" \" + model.price } }";
    QTest::newRow("keyed records read from a property given a field the delegate reads")
            << Files {{"qml/Main.qml", app(read)}}
            << Files {{"qml/Main.qml",
                       app(QByteArray(read)
                                   .replace("name: \"A\"}", "name: \"A\", price: 3}")
                                   .replace("name: \"B\"}", "name: \"B\", price: 4}"))}}
            << newFields.arg("id, name, price").replace("Main.qml:11", "Main.qml:9");
    QTest::newRow("name of a state left by a when removed from the item")
            << Files {{"qml/Main.qml", window(leftByWhen)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(leftByWhen).replace(" state: \"s0\"", ""))}}
            << "Cannot use hot reload: the state s0 keeps the changes it made while it was "
               "entered, and a fresh start no longer enters it; reloading in full "
               "(qml/Main.qml:10)";
}

void tst_HotReloadEquivalence::fallbackReasons()
{
    using Files = HotReloadHarness::Files;
    QFETCH(Files, before);
    QFETCH(Files, changed);
    QFETCH(QString, reason);

    // A project that imports the SDK runs in an engine set up as the client sets its engine up.
    HotReloadHarness harness(before.value("qml/Main.qml").contains("import Zento"));
    QVERIFY(harness.load(before));
    const HotReloadHarness::Result result = harness.apply(changed);
    QVERIFY2(!result.hot, qPrintable(result.log));
    const QStringList lines = result.log.split(QLatin1Char('\n'));
    const auto warning = std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.startsWith(QLatin1String("Cannot use hot reload:"));
    });
    QVERIFY2(warning != lines.cend(), qPrintable(result.log));
    QCOMPARE(*warning, reason);
    QVERIFY2(!result.log.contains(harness.projectFolder()), qPrintable(result.log));
    // Types as the project names them, never the classes generated for them.
    QVERIFY2(!warning->contains("_QMLTYPE_") && !warning->contains("_QML_"), qPrintable(*warning));
}

namespace {
// The texts of the rows that the list of the stack's current page shows, in their order.
QString shownRows(QObject *root)
{
    QObject *stack = root->findChild<QObject *>(QStringLiteral("stack"));
    auto *page = stack ? stack->property("currentPage").value<QQuickItem *>() : nullptr;
    auto *list = page ? page->findChild<QQuickItem *>(QStringLiteral("list")) : nullptr;
    if (!list)
        return QStringLiteral("no list on the current page");
    auto *contentItem = list->property("contentItem").value<QQuickItem *>();
    QList<QQuickItem *> rows;
    for (QQuickItem *child : contentItem->childItems()) {
        if (child->isVisible() && child->property("text").isValid())
            rows << child;
    }
    std::sort(rows.begin(), rows.end(),
              [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    QStringList texts;
    for (QQuickItem *row : qAsConst(rows))
        texts << row->property("text").toString();
    return texts.join(QLatin1Char(','));
}
} // namespace

// A page made from a component of the file and pushed on a stack shows what a fresh push of
// that page shows once the component's content is edited: the page stays and its list shows
// the new delegates.
void tst_HotReloadEquivalence::pushedPage_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("changed");
    QTest::addColumn<QString>("shown");

    const QByteArray stack = "    NavigationStack { id: stack; objectName: \"stack\"\n"
                             "        Page { title: \"Home\" } }\n"
                             "    Component { id: listPage\n"
                             "        Page { title: \"Fruit\"\n"
                             "            AppListView { objectName: \"list\"\n"
                             "                model: ListModel {\n"
                             "                    ListElement { name: \"apple\" }\n"
                             "                    ListElement { name: \"pear\" } }\n"
                             "                delegate: %1 } } }\n"
                             "    function openList() { stack.push(listPage) }";
    const QByteArray fruitRow = "import QtQuick 2.12\nimport Zento 3.0\n"
                                "SimpleRow { property string label\n"
                                "    text: \"fruit \" + label }\n";
    const auto main = [&stack](const char *delegate) {
        return app(QByteArray(stack).replace("%1", delegate));
    };
    QTest::newRow("delegate type changed to a project type")
            << Files {{"qml/Main.qml", main("SimpleRow { text: name }")},
                      {"qml/FruitRow.qml", fruitRow}}
            << Files {{"qml/Main.qml", main("FruitRow { label: name }")}}
            << "fruit apple,fruit pear";
    QTest::newRow("delegate type changed to a library type")
            << Files {{"qml/Main.qml", main("FruitRow { label: name }")},
                      {"qml/FruitRow.qml", fruitRow}}
            << Files {{"qml/Main.qml", main("SimpleRow { text: name }")}} << "apple,pear";
    QTest::newRow("delegate edited")
            << Files {{"qml/Main.qml", main("SimpleRow { text: name }")}}
            << Files {{"qml/Main.qml", main("SimpleRow { text: \"a \" + name }")}}
            << "a apple,a pear";
    QTest::newRow("delegate's project type edited")
            << Files {{"qml/Main.qml", main("FruitRow { label: name }")},
                      {"qml/FruitRow.qml", fruitRow}}
            << Files {{"qml/FruitRow.qml", QByteArray(fruitRow).replace("fruit ", "ripe ")}}
            << "ripe apple,ripe pear";
}

void tst_HotReloadEquivalence::pushedPage()
{
    QFETCH(HotReloadHarness::Files, before);
    QFETCH(HotReloadHarness::Files, changed);
    QFETCH(QString, shown);

    HotReloadHarness harness(true);
    harness.setHistory([](QObject *root) { QVERIFY(QMetaObject::invokeMethod(root, "openList")); });
    QVERIFY(harness.load(before));
    QStringList rows; // the running tree's, then the fresh load's
    const HotReloadHarness::Result result
            = harness.apply(changed, [&rows](QObject *root) { rows << shownRows(root); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1), shown);
    QCOMPARE(rows.at(0), rows.at(1));
    compareWithFresh(result);
}

namespace {
// The base URLs that the texts under the items named "edited" read, in the order of the items.
void collectTextBaseUrls(QQuickItem *item, bool under, QStringList *urls)
{
    under = under || item->objectName() == QLatin1String("edited");
    if (under && item->inherits("QQuickText"))
        *urls << item->property("baseUrl").toUrl().toString();
    for (QQuickItem *child : item->childItems())
        collectTextBaseUrls(child, under, urls);
}

QStringList editedTextBaseUrls(QObject *root)
{
    QStringList urls;
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        collectTextBaseUrls(window->contentItem(), false, &urls);
    return urls;
}

// Items made from a document that stand in the item tree without a valid QML context of
// theirs: a delegate a view let go has its context invalidated at once and waits for its
// deletion. A fresh load shows no such item.
void collectItemsWithoutContext(QQuickItem *item, QStringList *found)
{
    const QQmlData *data = QQmlData::get(item);
    const bool made = data && (data->compilationUnit || data->lineNumber > 0);
    if (made && (!data->outerContext || !data->outerContext->isValid()))
        *found << QStringLiteral("%1 \"%2\" in %3")
                          .arg(QLatin1String(item->metaObject()->className()), item->objectName(),
                               QLatin1String(item->parentItem()->metaObject()->className()));
    for (QQuickItem *child : item->childItems())
        collectItemsWithoutContext(child, found);
}

// The running tree straight after each reload of a harness, within the turn of the event loop
// that ran the reload: before deferred deletion, and before the garbage collector, runs.
struct StraightAfterReload
{
    explicit StraightAfterReload(HotReloadHarness *harness)
    {
        harness->setAfterReload([this, harness](QObject *root) {
            withoutContext.clear();
            if (auto *window = qobject_cast<QQuickWindow *>(root))
                collectItemsWithoutContext(window->contentItem(), &withoutContext);
            baseUrls = editedTextBaseUrls(root);
            live = HotReloadHarness::dump(root, harness->projectFolder());
        });
    }

    QStringList withoutContext;
    QStringList baseUrls; // of the texts under the items named "edited"
    QString live;
};
} // namespace

// Saves replayed from a fresh start several times: each run ends as a fresh load does, and the
// texts under the edited item resolve relative URLs (images of rich text) against the document.
void tst_HotReloadEquivalence::repeatedSaves_data()
{
    QTest::addColumn<QList<QByteArray>>("saves"); // the first is loaded
    // How many of the saves after the first each reload takes: saves that arrive before the
    // reload of the one before them runs are applied together.
    QTest::addColumn<QList<int>>("perReload");
    QTest::addColumn<int>("runs");
    QTest::addColumn<HotReloadHarness::Files>("components"); // loaded with the first save

    const QByteArray edited
            = "    Item { id: edited; objectName: \"edited\"; width: 100; height: 50\n"
              "        Text { id: label; text: \"<b>label</b>\"; textFormat: "
              "Text.RichText }\n"
              "        Row { Repeater { model: %1\n"
              "            Text { textFormat: Text.RichText\n"
              "                text: \"<img src='a.png'> \" + index } } }%2 }";
    const QByteArray states = "\n        states: [ State { name: \"big\"\n"
                              "            PropertyChanges { target: label; color: \"red\" } } ]";
    const auto main = [&edited](const char *model, const QByteArray &more) {
        return window(QByteArray(edited).replace("%1", model).replace("%2", more));
    };
    QTest::newRow("states added, then a Repeater's model changed")
            << QList<QByteArray> {main("3", QByteArray()), main("3", states), main("5", states)}
            << QList<int> {1, 1} << 7 << HotReloadHarness::Files();
    // Several objects added to one file are made from one shared document, which goes at the
    // end of the reload: what they and the texts resolve against must outlive it.
    const QByteArray twoStates
            = "\n        states: [ State { name: \"big\"\n"
              "            PropertyChanges { target: label; color: \"red\" } },\n"
              "            State { name: \"small\"\n"
              "            PropertyChanges { target: label; color: \"blue\" } } ]\n"
              "        Text { textFormat: Text.RichText; text: \"<img src='b.png'> added\" }";
    QTest::newRow("two states and a text added, then a Repeater's model changed")
            << QList<QByteArray> {main("3", QByteArray()), main("3", twoStates),
                                  main("5", twoStates)}
            << QList<int> {1, 1} << 2 << HotReloadHarness::Files();
    // The second save is stored while the reload of the first waits (a busy client): the
    // reload applies both, and the save after it is compared with what runs.
    QTest::newRow("states added and a Repeater's model changed before one reload")
            << QList<QByteArray> {main("3", QByteArray()), main("3", states), main("5", states),
                                  main("4", states)}
            << QList<int> {2, 1} << 2 << HotReloadHarness::Files();
    // The edited item shows its children in an inner item (a default property aliased to that
    // item's data, as a page does). An object taken out of it leaves the Repeater beside it
    // where it stands; the texts the Repeater made stay its own.
    const HotReloadHarness::Files panel {
            {"qml/Panel.qml",
             "import QtQuick 2.12\n"
             "Item {\n    default property alias content: inner.data\n"
             "    width: 100; height: 50\n    Item { id: inner; anchors.fill: parent }\n}\n"}};
    const QByteArray inPanel = "    Panel { id: edited; objectName: \"edited\"\n"
                               "        Text { id: label; text: \"label\" }%1\n"
                               "        Repeater { model: %2\n"
                               "            Item { width: 30; height: 20\n"
                               "                Text { text: \"item\" } } }%3 }";
    const auto panelMain = [&inPanel](const QByteArray &spare, const char *model,
                                      const QByteArray &more) {
        return window(
                QByteArray(inPanel).replace("%1", spare).replace("%2", model).replace("%3", more));
    };
    const QByteArray spare = "\n        Item { objectName: \"spare\" }";
    QTest::newRow("object removed beside a Repeater and states added, then its model changed")
            << QList<QByteArray> {panelMain(spare, "3", QByteArray()),
                                  panelMain(QByteArray(), "3", QByteArray()),
                                  panelMain(QByteArray(), "3", states),
                                  panelMain(QByteArray(), "5", states)}
            << QList<int> {2, 1} << 2 << panel;
}

void tst_HotReloadEquivalence::repeatedSaves()
{
    QFETCH(QList<QByteArray>, saves);
    QFETCH(QList<int>, perReload);
    QFETCH(int, runs);
    QFETCH(HotReloadHarness::Files, components);

    for (int run = 0; run < runs; ++run) {
        HotReloadHarness harness;
        HotReloadHarness::Files first = components;
        first.insert("qml/Main.qml", saves.first());
        QVERIFY(harness.load(first));
        const QString document = qmlContext(harness.liveRoot())->baseUrl().toString();
        const StraightAfterReload after(&harness);
        int next = 1;
        for (int count : qAsConst(perReload)) {
            QList<HotReloadHarness::Files> together;
            for (int i = 0; i < count; ++i)
                together.append({{"qml/Main.qml", saves.at(next++)}});
            const HotReloadHarness::Result result = harness.apply(together);
            QVERIFY2(result.hot, qPrintable(result.log));
            // Straight after the reload, before what it left for later has run, the tree is
            // the fresh load's.
            QVERIFY(!after.baseUrls.isEmpty());
            for (const QString &url : after.baseUrls)
                QCOMPARE(url, document);
            QVERIFY2(after.withoutContext.isEmpty(),
                     qPrintable(after.withoutContext.join(QLatin1Char('\n'))));
            QVERIFY2(after.live == result.fresh,
                     HotReloadHarness::difference(after.live, result.fresh).constData());
            compareWithFresh(result);
            if (QTest::currentTestFailed())
                return;
            // What the reload leaves to the collector and to deferred deletion (the shared
            // document of added objects, the delegates a Repeater released) is gone first.
            qmlEngine(harness.liveRoot())->collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QStringList urls = editedTextBaseUrls(harness.liveRoot());
            QVERIFY(!urls.isEmpty());
            for (const QString &url : urls)
                QCOMPARE(url, document);
        }
    }
}

// A view lets go of a delegate by invalidating its QML context at once; the delegate is deleted
// later. Straight after a reload no such delegate stands in the tree, and the changes of the
// reload reach the delegates the view holds only.
void tst_HotReloadEquivalence::releasedDelegates_data()
{
    QTest::addColumn<bool>("sdk");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // The second Repeater takes the place of the first among the matches: its delegate is
    // replaced, and the new delegate's name and text are written to the delegates.
    QTest::newRow("wrapper of one of two Repeaters removed")
            << false
            << window("    Row { objectName: \"row\"\n"
                      "        Repeater { model: 2\n"
                      "            Text { objectName: \"a\"; text: \"a\" + index } } }\n"
                      "    Repeater { model: 2\n"
                      "        Text { objectName: \"b\"; text: \"b\" + index } }")
            << window("    Repeater { model: 2\n"
                      "        Text { objectName: \"a\"; text: \"a\" + index } }\n"
                      "    Repeater { model: 2\n"
                      "        Text { objectName: \"b\"; text: \"b\" + index } }");
    // An object taken out of a window, or out of an app's content, leaves the Repeater beside it
    // and the delegates it holds where they are.
    const QByteArray repeater = "\n    Repeater { objectName: \"repeater\"; model: 2\n"
                                "        Item { width: 20; height: 10\n"
                                "            Text { text: \"t\" + index } } }";
    QTest::newRow("item removed beside a Repeater of a window")
            << false << window("    Item { objectName: \"spare\" }" + repeater) << window(repeater);
    QTest::newRow("item's type changed beside a Repeater of a window")
            << false << window("    Item { objectName: \"changed\" }" + repeater)
            << window("    Rectangle { objectName: \"changed\" }" + repeater);
    QTest::newRow("timer removed beside a Repeater of a window")
            << false << window("    Timer { objectName: \"spare\"; interval: 1000 }" + repeater)
            << window(repeater);
    QTest::newRow("item removed beside a Repeater of an app")
            << true << appWindow("    Item { objectName: \"spare\" }" + repeater)
            << appWindow(repeater);
}

void tst_HotReloadEquivalence::releasedDelegates()
{
    QFETCH(bool, sdk);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    HotReloadHarness harness(sdk);
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const StraightAfterReload straightAfter(&harness);
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}});
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(straightAfter.withoutContext.isEmpty(),
             qPrintable(straightAfter.withoutContext.join(QLatin1Char('\n'))));
    // An app's window also holds what the client adds to it (its desktop menus), which the
    // fresh load does not.
    if (sdk)
        return;
    QVERIFY2(straightAfter.live == result.fresh,
             HotReloadHarness::difference(straightAfter.live, result.fresh).constData());
    compareWithFresh(result);
    // Once the released delegates are gone, what runs is still what a fresh load shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString live = HotReloadHarness::dump(harness.liveRoot(), harness.projectFolder());
    QVERIFY2(live == result.fresh, HotReloadHarness::difference(live, result.fresh).constData());
}

// What the project makes after a save, from a component made before it and kept by the running
// code (the entity manager's, a pooled entity's, one the project keeps in a property), comes
// from the saved file as at a fresh start. Both trees call before() as their history and
// after() after the save; the component in keptComponent, if named, is made anew exactly when
// renewed is set.
void tst_HotReloadEquivalence::createdAfterSave_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("changed");
    QTest::addColumn<QByteArray>("keptComponent");
    QTest::addColumn<bool>("renewed");

    const QByteArray crate = "import QtQuick 2.12\nimport Zento 3.0\n"
                             "EntityBase {\n    entityType: \"crate\"\n    poolingEnabled: true\n"
                             "    width: 40; height: 40\n"
                             "    Rectangle { objectName: \"box\"; anchors.fill: parent; "
                             "color: \"brown\" }\n}\n";
    const QByteArray savedCrate
            = QByteArray(crate).replace("width: 40", "width: 10").replace("\"brown\"", "\"red\"");
    // %1: the manager's own settings; %2: before(); %3: after()
    const QByteArray game = "    EntityManager { id: entityManager; entityContainer: scene%1 }\n"
                            "    Item { id: scene; objectName: \"scene\" }\n"
                            "    Component { id: crateComponent; Crate { } }\n"
                            "    function make() { entityManager.createEntityFromUrlWithProperties("
                            "Qt.resolvedUrl(\"Crate.qml\"), { x: 5 }) }\n"
                            "    function before() { %2 }\n"
                            "    function after() { %3 }";
    const auto main = [&game](const char *manager, const char *before, const char *after) {
        return app(
                QByteArray(game).replace("%1", manager).replace("%2", before).replace("%3", after));
    };
    const Files savedCrateFile {{"qml/Crate.qml", savedCrate}};
    QTest::newRow("entity made from a URL")
            << Files {{"qml/Main.qml", main("", "make()", "make(); make()")},
                      {"qml/Crate.qml", crate}}
            << savedCrateFile << QByteArray() << false;
    const char *removeFirst = "entityManager.removeEntityById(\"crate_0\")";
    QTest::newRow("pooled entity and a new one made from a URL")
            << Files {{"qml/Main.qml",
                       main("; poolingEnabled: true", QByteArray("make(); make(); ") + removeFirst,
                            "make(); make()")},
                      {"qml/Crate.qml", crate}}
            << savedCrateFile << QByteArray() << false;
    QTest::newRow("entities pooled at the start, then more made")
            << Files {{"qml/Main.qml",
                       main("; poolingEnabled: true\n"
                            "        dynamicCreationEntityList: [Qt.resolvedUrl(\"Crate.qml\")]",
                            "", "make(); make()")},
                      {"qml/Crate.qml", crate}}
            << savedCrateFile << QByteArray() << false;
    const char *byType = "entityManager.createEntityFromEntityTypeAndVariationType("
                         "{ entityType: \"crate\", x: 7 })";
    QTest::newRow("entity made again by its type, first made from a URL")
            << Files {{"qml/Main.qml", main("", "make()", byType)}, {"qml/Crate.qml", crate}}
            << savedCrateFile << QByteArray() << false;
    QTest::newRow("entity made again by its type, first made from a declared component")
            << Files {{"qml/Main.qml",
                       main("", "entityManager.createEntityFromComponent(crateComponent)", byType)},
                      {"qml/Crate.qml", crate}}
            << savedCrateFile << QByteArray() << false;
    // The manager's start-up list edited: a type it gains is learnt, one it loses forgotten
    // (with its pooled entity), unless the code taught it the same type itself.
    const char *listed = "\n        dynamicCreationEntityList: [Qt.resolvedUrl(\"Crate.qml\")]";
    const QByteArray pooledList = QByteArray("; poolingEnabled: true") + listed;
    QTest::newRow("entity type added to the start-up list, then made by its type")
            << Files {{"qml/Main.qml", main("", "", byType)}, {"qml/Crate.qml", crate}}
            << Files {{"qml/Main.qml", main(listed, "", byType)}} << QByteArray() << false;
    QTest::newRow("pooled entity type added to the start-up list, then made by its type")
            << Files {{"qml/Main.qml", main("; poolingEnabled: true", "", byType)},
                      {"qml/Crate.qml", crate}}
            << Files {{"qml/Main.qml", main(pooledList, "", byType)}} << QByteArray() << false;
    QTest::newRow("entity type taken from the start-up list, then asked for by its type")
            << Files {{"qml/Main.qml", main(listed, "", byType)}, {"qml/Crate.qml", crate}}
            << Files {{"qml/Main.qml", main("", "", byType)}} << QByteArray() << false;
    QTest::newRow("pooled entity type taken from the start-up list")
            << Files {{"qml/Main.qml", main(pooledList, "", byType)}, {"qml/Crate.qml", crate}}
            << Files {{"qml/Main.qml", main("; poolingEnabled: true", "", byType)}} << QByteArray()
            << false;
    QTest::newRow("entity type taken from the start-up list, made from its URL before")
            << Files {{"qml/Main.qml", main(listed, "make()", byType)}, {"qml/Crate.qml", crate}}
            << Files {{"qml/Main.qml", main("", "make()", byType)}} << QByteArray() << false;

    // A project's own component, made by script and kept in a property.
    const QByteArray foo = "import QtQuick 2.12\nRectangle {\n    objectName: \"foo\"\n"
                           "    width: 40; height: 10\n    Text { text: \"old\" }\n}\n";
    const QByteArray savedFoo
            = QByteArray(foo).replace("width: 40", "width: 10").replace("\"old\"", "\"new\"");
    const QByteArray bar = "import QtQuick 2.12\nItem {\n    objectName: \"bar\"\n"
                           "    Foo { width: 3 }\n}\n";
    const QByteArray plain = "import QtQuick 2.12\nText { objectName: \"plain\"; text: \"t\" }\n";
    const auto kept = [](const char *file, const char *also) {
        return window(QByteArray("    property var kept: Qt.createComponent(\"") + file
                      + "\")\n    Item { id: holder; objectName: \"holder\" }\n" + also
                      + "    function before() { kept.createObject(holder) }\n"
                        "    function after() { kept.createObject(holder, { x: 2 }) }");
    };
    QTest::newRow("project's component of the saved file")
            << Files {{"qml/Main.qml", kept("Foo.qml", "")}, {"qml/Foo.qml", foo}}
            << Files {{"qml/Foo.qml", savedFoo}} << QByteArray("kept") << true;
    QTest::newRow("project's component of a file that uses the saved file")
            << Files {{"qml/Main.qml", kept("Bar.qml", "")},
                      {"qml/Bar.qml", bar},
                      {"qml/Foo.qml", foo}}
            << Files {{"qml/Foo.qml", savedFoo}} << QByteArray("kept") << true;
    QTest::newRow("project's component of a file that the save leaves alone")
            << Files {{"qml/Main.qml", kept("Plain.qml", "    Foo { }\n")},
                      {"qml/Plain.qml", plain},
                      {"qml/Foo.qml", foo}}
            << Files {{"qml/Foo.qml", savedFoo}} << QByteArray("kept") << false;
    QTest::newRow("project's component kept by the SDK's object maker")
            << Files {{"qml/Main.qml",
                       app("    RubeManager { id: maker }\n"
                           "    Item { id: holder; objectName: \"holder\" }\n"
                           "    function before() { "
                           "maker.createObject(Qt.resolvedUrl(\"Foo.qml\"), holder) }\n"
                           "    function after() { maker.createObject(Qt.resolvedUrl(\"Foo.qml\"), "
                           "holder) }")},
                      {"qml/Foo.qml", foo}}
            << Files {{"qml/Foo.qml", savedFoo}} << QByteArray() << false;
    // A Component declared in the saved file, kept by script while the save edits its object.
    // An object made by script before the save from a component whose object the save gives
    // another type keeps its type (hot reload patches what a fresh start makes): the history
    // then only keeps the component.
    const QByteArray declared = "    Component { id: declared; Rectangle { width: 5 } }\n"
                                "    property var kept\n"
                                "    Item { id: holder; objectName: \"holder\" }\n"
                                "    function before() { kept = declared; %1 }\n"
                                "    function after() { kept.createObject(holder) }";
    const QByteArray made = "kept.createObject(holder)";
    const auto retyped = [](const QByteArray &text) {
        return QByteArray(text).replace("Rectangle { width: 5", "Text { text: \"t\"; width: 6");
    };
    QTest::newRow("declared component kept by script, its object edited")
            << Files {{"qml/Main.qml", window(QByteArray(declared).replace("%1", made))}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(declared).replace("%1", made).replace("5", "6"))}}
            << QByteArray() << false;
    QTest::newRow("declared component kept by script, its object given another type")
            << Files {{"qml/Main.qml", window(QByteArray(declared).replace("%1", ""))}}
            << Files {{"qml/Main.qml", window(retyped(QByteArray(declared).replace("%1", "")))}}
            << QByteArray() << false;
    const QByteArray held
            = "    Item { id: maker; property Component made: Rectangle { width: 5 } }\n"
              "    property var kept\n"
              "    Item { id: holder; objectName: \"holder\" }\n"
              "    function before() { kept = maker.made }\n"
              "    function after() { kept.createObject(holder) }";
    QTest::newRow("component of a property kept by script, its object given another type")
            << Files {{"qml/Main.qml", window(held)}}
            << Files {{"qml/Main.qml", window(retyped(held))}} << QByteArray() << false;
}

void tst_HotReloadEquivalence::createdAfterSave()
{
    QFETCH(HotReloadHarness::Files, before);
    QFETCH(HotReloadHarness::Files, changed);
    QFETCH(QByteArray, keptComponent);
    QFETCH(bool, renewed);

    const auto call = [](const char *function) {
        return [function](QObject *root) { QVERIFY(QMetaObject::invokeMethod(root, function)); };
    };
    HotReloadHarness harness(true);
    harness.setHistory(call("before"));
    QVERIFY(harness.load(before));
    const auto unitOf = [&harness, &keptComponent]() {
        const QVariant value = harness.liveRoot()->property(keptComponent.constData());
        QObject *object = value.value<QJSValue>().isQObject() ? value.value<QJSValue>().toQObject()
                                                              : value.value<QObject *>();
        auto *component = qobject_cast<QQmlComponent *>(object);
        return component ? QQmlComponentPrivate::get(component)->compilationUnit
                         : QQmlRefPointer<QV4::ExecutableCompilationUnit>();
    };
    QQmlRefPointer<QV4::ExecutableCompilationUnit> unitBefore;
    if (!keptComponent.isEmpty()) {
        unitBefore = unitOf();
        QVERIFY(unitBefore);
    }
    const HotReloadHarness::Result result = harness.apply(changed, call("after"));
    QVERIFY2(result.hot, qPrintable(result.log));
    compareWithFresh(result);
    if (!keptComponent.isEmpty())
        QCOMPARE(unitOf().data() != unitBefore.data(), renewed);
}

// A game whose timer makes entities from a URL: after each save of the entity's file every
// crate in the scene, those made before the save and those the timer makes afterwards, is the
// saved file's.
void tst_HotReloadEquivalence::gameMakesEntitiesOfSavedFile()
{
    const QByteArray main = "import QtQuick 2.12\nimport Zento 3.0\n"
                            "GameWindow {\n"
                            "    EntityManager { id: entityManager; entityContainer: scene }\n"
                            "    Scene { id: scene; objectName: \"scene\"\n"
                            "        Timer { interval: 20; running: true; repeat: true\n"
                            "            onTriggered: entityManager."
                            "createEntityFromUrlWithProperties(\n"
                            "                Qt.resolvedUrl(\"Crate.qml\"), { x: 5 }) } }\n"
                            "}\n";
    const auto crate = [](int width) {
        return QByteArray("import QtQuick 2.12\nimport Zento 3.0\n"
                          "EntityBase {\n    entityType: \"crate\"\n    width: %1; height: 40\n"
                          "    Rectangle { objectName: \"box\"; anchors.fill: parent; "
                          "color: \"#%1%1%1\" }\n}\n")
                .replace("%1", QByteArray::number(width));
    };
    const auto crates = [](QObject *root) {
        QList<QQuickItem *> found;
        auto *scene = root->findChild<QQuickItem *>(QStringLiteral("scene"));
        for (QQuickItem *item : scene ? scene->childItems() : QList<QQuickItem *>()) {
            if (item->property("entityType").toString() == QLatin1String("crate"))
                found << item;
        }
        return found;
    };

    HotReloadHarness harness(true);
    QVERIFY(harness.load({{"qml/Main.qml", main}, {"qml/Crate.qml", crate(40)}}));
    QVERIFY(QTest::qWaitFor([&] { return !crates(harness.liveRoot()).isEmpty(); }));
    for (int width : {10, 20, 30}) {
        const HotReloadHarness::Result result = harness.apply({{"qml/Crate.qml", crate(width)}});
        QVERIFY2(result.hot, qPrintable(result.log));
        const int before = crates(harness.liveRoot()).size();
        QVERIFY(QTest::qWaitFor([&] { return crates(harness.liveRoot()).size() > before + 1; }));
        const QString color = QStringLiteral("#%1%1%1").arg(width);
        for (QQuickItem *item : crates(harness.liveRoot())) {
            QCOMPARE(item->width(), qreal(width));
            auto *box = item->findChild<QQuickItem *>(QStringLiteral("box"));
            QVERIFY(box);
            QCOMPARE(box->property("color").value<QColor>(), QColor(color));
        }
    }
}

// An inline component edited in place: every instance shows the component's new text under
// what the instance sets itself, as a fresh load shows it. A save that cannot be applied so
// reloads in full and says why (reason); one without reason stays hot.
void tst_HotReloadEquivalence::inlineComponents_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("changed");
    QTest::addColumn<QString>("reason");

    // The window's body starts on line 8.
    const QByteArray tags
            = "    component Tag: Rectangle { width: 10; height: 10; color: \"orange\" }\n"
              "    Row { objectName: \"row\"\n"
              "        Tag { id: t1; objectName: \"t1\" }\n"
              "        Tag { id: t2; objectName: \"t2\"; color: \"red\" } }";
    const auto edited = [](const QByteArray &text, const char *from, const char *to) {
        return Files {{"qml/Main.qml", window(QByteArray(text).replace(from, to))}};
    };
    QTest::newRow("default literal edited, an instance sets its own")
            << Files {{"qml/Main.qml", window(tags)}} << edited(tags, "\"orange\" }", "\"gold\" }")
            << QString();
    const QByteArray sized = QByteArray(tags).replace("objectName: \"t1\"",
                                                      "objectName: \"t1\"; width: root.input * 4");
    QTest::newRow("default literal made a binding, an instance sets its own literal")
            << Files {{"qml/Main.qml", window(sized)}}
            << edited(sized, "\"orange\" }", "width > 10 ? \"gold\" : \"orange\" }") << QString();
    const QByteArray bound = QByteArray(tags).replace("color: \"red\"",
                                                      "color: root.input > 3 ? \"red\" : \"pink\"");
    QTest::newRow("default literal edited, an instance binds its own")
            << Files {{"qml/Main.qml", window(bound)}}
            << edited(bound, "\"orange\" }", "\"gold\" }") << QString();
    const QByteArray owning = QByteArray(tags).replace(
            "color: \"red\" }", "color: \"red\"\n            Rectangle { objectName: \"own\" } }");
    QTest::newRow("object added inside the inline component")
            << Files {{"qml/Main.qml", window(owning)}}
            << edited(owning, "color: \"orange\" }",
                      "color: \"orange\"; Text { text: \"in Tag\" } }")
            << QString();
    const QByteArray repeated = tags
            + "\n    Column { objectName: \"column\"\n"
              "        Repeater { model: root.input\n"
              "            Tag { width: 5 } } }";
    // A component of the file makes objects of its inline component from the text it was
    // compiled from.
    const QString madeFromOldText = QStringLiteral(
            "Cannot use hot reload: the inline component Tag changed, and a component makes its "
            "objects from the text it was compiled from; reloading in full (qml/Main.qml:8)");
    QTest::newRow("default edited, a Repeater makes instances after the save")
            << Files {{"qml/Main.qml", window(repeated)}}
            << edited(repeated, "\"orange\" }", "\"gold\" }") << madeFromOldText;
    QTest::newRow("literal edited beside the inline component, a Repeater makes instances")
            << Files {{"qml/Main.qml", window(repeated)}}
            << edited(repeated, "objectName: \"column\"", "objectName: \"col\"") << QString();
    const QByteArray loaded = tags
            + "\n    Loader { objectName: \"loader\"\n"
              "        active: root.input > 3\n"
              "        sourceComponent: Component { Tag { } } }";
    QTest::newRow("default edited, a Loader makes an instance after the save")
            << Files {{"qml/Main.qml", window(loaded)}}
            << edited(loaded, "\"orange\" }", "\"gold\" }") << madeFromOldText;
    const QByteArray shapes = "import QtQuick 2.12\nItem {\n"
                              "    component Tag: Rectangle { width: 10; color: \"orange\" }\n}\n";
    QTest::newRow("default edited of an inline component of another file")
            << Files {{"qml/Main.qml",
                       window("    Row { objectName: \"row\"\n"
                              "        Shapes.Tag { objectName: \"t1\" }\n"
                              "        Shapes.Tag { objectName: \"t2\"; color: \"red\" } }")},
                      {"qml/Shapes.qml", shapes}}
            << Files {{"qml/Shapes.qml", QByteArray(shapes).replace("orange", "gold")}}
            << QString();
    const QByteArray repeatedShapes
            = window("    Column { objectName: \"column\"\n"
                     "        Shapes.Tag { objectName: \"t2\"; color: \"red\" }\n"
                     "        Repeater { model: root.input\n"
                     "            Shapes.Tag { width: 5 } } }");
    QTest::newRow("inline component of another file edited, a Repeater makes instances")
            << Files {{"qml/Main.qml", repeatedShapes}, {"qml/Shapes.qml", shapes}}
            << Files {{"qml/Shapes.qml", QByteArray(shapes).replace("orange", "gold")}}
            << QString();
    QTest::newRow("default binding made a literal, an instance binds its own")
            << Files {{"qml/Main.qml",
                       window(QByteArray(bound).replace("\"orange\" }",
                                                        "width > 10 ? \"gold\" : \"orange\" }"))}}
            << Files {{"qml/Main.qml", window(bound)}} << QString();
    // The default that the inline component gives back is not read from the saved text.
    const QString ownDeleted = QStringLiteral(
            "Cannot use hot reload: the value of color that an instance of the inline component "
            "Tag set itself was deleted; reloading in full (qml/Main.qml:11)");
    QTest::newRow("instance's own literal deleted, the default edited")
            << Files {{"qml/Main.qml", window(tags)}}
            << Files {{"qml/Main.qml", window(QByteArray(tags)
                                                      .replace("; color: \"red\"", "")
                                                      .replace("\"orange\"", "\"gold\""))}}
            << ownDeleted;
    QTest::newRow("instance's own literal deleted")
            << Files {{"qml/Main.qml", window(tags)}}
            << edited(tags, "; color: \"red\"", "") << ownDeleted;
    const QByteArray inner = QByteArray(tags).replace(
            "color: \"orange\" }",
            "color: \"orange\"\n        Text { objectName: \"label\"; text: \"a\" } }");
    QTest::newRow("object inside the inline component edited")
            << Files {{"qml/Main.qml", window(inner)}}
            << edited(inner, "text: \"a\"", "text: \"b\"") << QString();
    const QByteArray named = QByteArray(tags)
                                     .replace("component Tag: Rectangle {",
                                              "component Tag: Rectangle { id: self;")
                                     .replace("color: \"orange\" }",
                                              "color: \"orange\"\n        Text { text: self.width } }")
                                     .replace("objectName: \"t1\"",
                                              "objectName: \"t1\"; width: root.input * 4");
    QTest::newRow("binding naming the inline component's id edited")
            << Files {{"qml/Main.qml", window(named)}}
            << edited(named, "text: self.width }", "text: self.width + 1 }") << QString();
    QTest::newRow("binding naming the inline component's id added to its root")
            << Files {{"qml/Main.qml", window(named)}}
            << edited(named, "color: \"orange\"", "color: self.width > 10 ? \"gold\" : \"orange\"")
            << QString();
    QTest::newRow("inline component added")
            << Files {{"qml/Main.qml", window(tags)}}
            << edited(tags, "    Row {", "    component Badge: Text { text: \"b\" }\n    Row {")
            << QStringLiteral("Cannot use hot reload: Adding inline Components is not yet supported "
                              "with hot reload. (qml/Main.qml:9)");
    QTest::newRow("inline component removed")
            << Files {{"qml/Main.qml",
                       window("    component Badge: Text { text: \"b\" }\n" + tags)}}
            << Files {{"qml/Main.qml", window(tags)}} << QString();
    QTest::newRow("inline component removed with its instances")
            << Files {{"qml/Main.qml", window(tags)}}
            << Files {{"qml/Main.qml", window("    Row { objectName: \"row\" }")}} << QString();
    QTest::newRow("type of the inline component's root changed")
            << Files {{"qml/Main.qml", window(tags)}}
            << edited(tags, "component Tag: Rectangle", "component Tag: Text")
            << QStringLiteral("Cannot use hot reload: the type of the inline component Tag "
                              "changed; reloading in full (qml/Main.qml:8)");
    const QByteArray declared
            = QByteArray(tags)
                      .replace("color: \"orange\" }", "color: \"orange\"; property int size: 3 }")
                      .replace("color: \"red\"", "size: 5");
    QTest::newRow("declared property of the inline component edited")
            << Files {{"qml/Main.qml", window(declared)}} << edited(declared, "size: 3", "size: 4")
            << QString();
    // The added object's code finds the names of the inline component (its root's members,
    // its ids) as the component's own objects do.
    QTest::newRow("object naming the inline component's property added inside it")
            << Files {{"qml/Main.qml", window(declared)}}
            << edited(declared, "property int size: 3 }",
                      "property int size: 3\n        Text { text: \"size \" + size } }")
            << QString();
    const QByteArray selfNamed = QByteArray(tags).replace("component Tag: Rectangle {",
                                                          "component Tag: Rectangle { id: self;");
    QTest::newRow("object naming the inline component's id added inside it")
            << Files {{"qml/Main.qml", window(selfNamed)}}
            << edited(selfNamed, "color: \"orange\" }",
                      "color: \"orange\"\n        Text { text: \"w\" + self.width } }")
            << QString();
    const QByteArray levelled
            = QByteArray(shapes).replace("color: \"orange\" }", "property int level: 3 }");
    QTest::newRow("object naming the property of an inline component of another file added")
            << Files {{"qml/Main.qml",
                       window("    Row { objectName: \"row\"\n"
                              "        Shapes.Tag { objectName: \"t1\" }\n"
                              "        Shapes.Tag { objectName: \"t2\"; level: 5 } }")},
                      {"qml/Shapes.qml", levelled}}
            << Files {{"qml/Shapes.qml",
                       QByteArray(levelled).replace(
                               "level: 3 }", "level: 3; Text { text: \"level \" + level } }")}}
            << QString();
    const QByteArray labelled = QByteArray(declared).replace(
            "property int size: 3 }",
            "property int size: 3\n        Text { text: \"s\" + size } }");
    QTest::newRow("type of an object naming the inline component's property changed")
            << Files {{"qml/Main.qml", window(labelled)}}
            << edited(labelled, "Text { text:", "TextInput { text:") << QString();
    QTest::newRow("objects with ids added inside the inline component")
            << Files {{"qml/Main.qml", window(declared)}}
            << edited(declared, "property int size: 3 }",
                      "property int size: 3\n        Text { id: lbl; text: \"s\" + size }\n"
                      "        Text { y: 20; text: lbl.text + size } }")
            << QString();
}

void tst_HotReloadEquivalence::inlineComponents()
{
    using Files = HotReloadHarness::Files;
    QFETCH(Files, before);
    QFETCH(Files, changed);
    QFETCH(QString, reason);

    HotReloadHarness harness;
    QVERIFY(harness.load(before));
    const HotReloadHarness::Result result = harness.apply(changed, setInput);
    QVERIFY2(result.loaded, qPrintable(result.log));
    if (reason.isEmpty()) {
        QVERIFY2(result.hot, qPrintable(result.log));
    } else {
        QVERIFY2(!result.hot, qPrintable(result.log));
        const QStringList lines = result.log.split(QLatin1Char('\n'));
        const auto warning = std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) {
            return line.startsWith(QLatin1String("Cannot use hot reload:"));
        });
        QVERIFY2(warning != lines.cend(), qPrintable(result.log));
        QCOMPARE(*warning, reason);
    }
    compareWithFresh(result);
}

// A save changes a declaration (a signal's parameters, an enum's values, an alias's target)
// that code the save leaves alone uses: a handler or a Connections elsewhere, a script's
// connection, another file's binding or alias. After the reload the input (a script run in
// the root's context of both trees: an emission, a write through an alias) has the effect it
// has in a fresh load, either hot or through a full reload that says why.
void tst_HotReloadEquivalence::declarationsUsedElsewhere_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("changed");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("mustStayHot");

    // The signal of an item, heard by its own handler, a Connections of the file and a script's
    // connection; the save gives the signal a parameter and edits the item's handler.
    const QByteArray source = "    Item { id: source; objectName: \"source\"\n"
                              "        property string heard\n"
                              "        signal ping(int n)\n"
                              "        onPing: heard = \"own \" + n }\n"
                              "    Text { id: label; objectName: \"label\" }%1";
    const auto withSource = [&source](const QByteArray &more) {
        return window(QByteArray(source).replace("%1", more));
    };
    const auto pingTakesWhy = [](QByteArray text) {
        return text.replace("signal ping(int n)", "signal ping(int n, string why)")
                .replace("heard = \"own \" + n", "heard = \"own \" + n + why");
    };
    const QByteArray connections = "\n    Connections { target: source\n"
                                   "        function onPing(n) { label.text = \"heard \" + n } }";
    QTest::newRow("signal given a parameter, Connections of the file unchanged")
            << Files {{"qml/Main.qml", withSource(connections)}}
            << Files {{"qml/Main.qml", pingTakesWhy(withSource(connections))}}
            << "source.ping(2, \"x\")" << true;
    const QByteArray connectionsOfBoth = "\n    Connections { target: source\n"
                                         "        function onPing(n, why) { label.text = "
                                         "\"heard \" + n + why } }";
    QTest::newRow("signal given a parameter, Connections reads it")
            << Files {{"qml/Main.qml", withSource(connections)}}
            << Files {{"qml/Main.qml", pingTakesWhy(withSource(connectionsOfBoth))}}
            << "source.ping(2, \"x\")" << true;
    const QByteArray script = "\n    Component.onCompleted: source.ping.connect(function(n, why) "
                              "{ label.text = \"script \" + n + why })";
    QTest::newRow("signal given a parameter, connected by script")
            << Files {{"qml/Main.qml", withSource(script)}}
            << Files {{"qml/Main.qml", pingTakesWhy(withSource(script))}} << "source.ping(2, \"x\")"
            << false;
    QTest::newRow("signal's parameter renamed, handler of the item unchanged")
            << Files {{"qml/Main.qml", withSource(connections)}}
            << Files {{"qml/Main.qml",
                       withSource(connections)
                               .replace("signal ping(int n)", "signal ping(int count)")}}
            << "source.ping(2)" << false;

    // A component's signal, heard by a handler of an instance and by a Connections that are
    // written in files the save leaves alone.
    const QByteArray badge = "import QtQuick 2.12\nItem {\n    signal ping(int n)\n}\n";
    const QByteArray badgeWhy = "import QtQuick 2.12\nItem {\n    signal ping(int n, "
                                "string why)\n}\n";
    QTest::newRow("component's signal given a parameter, handler of an instance")
            << Files {{"qml/Main.qml",
                       window("    Badge { id: badge; objectName: \"badge\"\n"
                              "        onPing: label.text = \"badge \" + n }\n"
                              "    Text { id: label; objectName: \"label\" }")},
                      {"qml/Badge.qml", badge}}
            << Files {{"qml/Badge.qml", badgeWhy}} << "badge.ping(3, \"y\")" << true;
    const QByteArray listener = "\n    Listener { objectName: \"listener\"; target: source }";
    QTest::newRow("signal given a parameter, Connections in another file")
            << Files {{"qml/Main.qml", withSource(listener)},
                      {"qml/Listener.qml",
                       "import QtQuick 2.12\nItem {\n    property alias target: "
                       "connections.target\n"
                       "    property string heard\n"
                       "    Connections { id: connections\n"
                       "        function onPing(n) { heard = \"listener \" + n } }\n}\n"}}
            << Files {{"qml/Main.qml", pingTakesWhy(withSource(listener))}}
            << "source.ping(4, \"z\")" << true;

    // A component's enum given a value in the middle; the file that uses it is not saved.
    QTest::newRow("enum of a component given a value in the middle")
            << Files {{"qml/Main.qml",
                       window("    Badge { objectName: \"badge\" }\n"
                              "    Text { objectName: \"t\"; text: \"level \" + Badge.High }")},
                      {"qml/Badge.qml",
                       "import QtQuick 2.12\nItem {\n    enum Level { Low, High }\n}\n"}}
            << Files {{"qml/Badge.qml",
                       "import QtQuick 2.12\nItem {\n    enum Level { Low, Mid, High }\n}\n"}}
            << QString() << false;

    QTest::newRow("enum of a component that is used by its values only")
            << Files {{"qml/Main.qml",
                       window("    Text { objectName: \"t\"; text: \"level \" + Badge.High }")},
                      {"qml/Badge.qml",
                       "import QtQuick 2.12\nItem {\n    enum Level { Low, High }\n}\n"}}
            << Files {{"qml/Badge.qml",
                       "import QtQuick 2.12\nItem {\n    enum Level { Low, Mid, High }\n}\n"}}
            << QString() << false;

    // A component's alias retargeted while an alias of another file holds onto it.
    const QByteArray card = "import QtQuick 2.12\nItem {\n    property alias caption: title.text\n"
                            "    Text { id: title; objectName: \"title\"; text: \"t\" }\n"
                            "    Text { id: subtitle; objectName: \"subtitle\"; text: \"s\" }\n}\n";
    QTest::newRow("alias of a component retargeted, written through an alias onto it")
            << Files {{"qml/Main.qml",
                       window("    Card { id: card; objectName: \"card\" }\n"
                              "    Item { id: holder; objectName: \"holder\"\n"
                              "        property alias headline: card.caption }\n"
                              "    Text { objectName: \"shown\"; text: holder.headline }")},
                      {"qml/Card.qml", card}}
            << Files {{"qml/Card.qml",
                       QByteArray(card).replace("caption: title.text", "caption: subtitle.text")}}
            << "holder.headline = \"written\"" << true;
    QTest::newRow("alias of a component retargeted, bound by an instance")
            << Files {{"qml/Main.qml",
                       window("    Card { id: card; objectName: \"card\"; "
                              "caption: \"bound \" + root.input }")},
                      {"qml/Card.qml", card}}
            << Files {{"qml/Card.qml", QByteArray(card).replace("caption: title.text",
                                                                "caption: subtitle.text")}}
            << QString() << false;
    QTest::newRow("alias of a component given a target of another type, an alias onto it")
            << Files {{"qml/Main.qml",
                       window("    Card { id: card; objectName: \"card\" }\n"
                              "    Item { id: holder; objectName: \"holder\"\n"
                              "        property alias headline: card.caption }\n"
                              "    Text { objectName: \"shown\"; text: holder.headline + 1 }")},
                      {"qml/Card.qml", card}}
            << Files {{"qml/Card.qml", QByteArray(card).replace("caption: title.text",
                                                                "caption: title.width")}}
            << "holder.headline = 4" << false;

    // An item's signal heard by its own handler and by a Connections: a fresh load connects the
    // handler as it makes the item, before the Connections is completed, so the handler runs
    // first, whichever of the two the file declares first.
    const QByteArray heardItem = "    Item { id: source; objectName: \"source\"\n"
                                 "        property string heard\n"
                                 "        signal ping(int n)%1 }\n";
    const QByteArray heardConnections = "    Connections { target: source\n"
                                        "        function onPing(n) { source.heard += "
                                        "\"connections \" + n + \";\" } }\n";
    const auto heardBy = [&](const QByteArray &handler, bool connectionsFirst,
                             const QByteArray &more = QByteArray()) {
        const QByteArray item = QByteArray(heardItem).replace("%1", handler);
        return window((connectionsFirst ? heardConnections + item : item + heardConnections)
                      + more);
    };
    const QByteArray ownHandler = "\n        onPing: heard += \"own \" + n + \";\"";
    QTest::newRow("handler added to an item whose signal a Connections hears")
            << Files {{"qml/Main.qml", heardBy(QByteArray(), false)}}
            << Files {{"qml/Main.qml", heardBy(ownHandler, false)}} << "source.ping(2)" << true;
    QTest::newRow("handler added to an item whose signal a Connections declared first hears")
            << Files {{"qml/Main.qml", heardBy(QByteArray(), true)}}
            << Files {{"qml/Main.qml", heardBy(ownHandler, true)}} << "source.ping(2)" << true;
    QTest::newRow("handler edited on an item whose signal a Connections hears")
            << Files {{"qml/Main.qml", heardBy(ownHandler, false)}}
            << Files {{"qml/Main.qml",
                       heardBy(QByteArray(ownHandler).replace("own", "edited"), false)}}
            << "source.ping(2)" << true;
    QTest::newRow("signal given a parameter, heard by a Connections declared first")
            << Files {{"qml/Main.qml", heardBy(ownHandler, true)}}
            << Files {{"qml/Main.qml",
                       heardBy(ownHandler, true)
                               .replace("signal ping(int n)", "signal ping(int n, string why)")}}
            << "source.ping(2, \"x\")" << true;

    // Code of an item connects a function to the signal by script. The connection belongs to no
    // object: a save that removes the item (or what holds it) takes it away, as a fresh load of
    // the saved file never makes it; the connections of the items that stay, stay.
    const QByteArray connector = "    Item { objectName: \"connector\"\n"
                                 "        Component.onCompleted: source.ping.connect(function(n) { "
                                 "source.heard += \"script \" + n + \";\" }) }\n";
    const QByteArray otherItem = "    Item { objectName: \"other\" }\n";
    const QByteArray holder = "    Item { objectName: \"holder\"\n" + connector + "    }\n";
    QTest::newRow("item whose code connected a function to the signal removed")
            << Files {{"qml/Main.qml", heardBy(ownHandler, false, connector)}}
            << Files {{"qml/Main.qml", heardBy(ownHandler, false)}} << "source.ping(2)" << true;
    QTest::newRow("item holding one whose code connected a function to the signal removed")
            << Files {{"qml/Main.qml", heardBy(ownHandler, false, holder)}}
            << Files {{"qml/Main.qml", heardBy(ownHandler, false)}} << "source.ping(2)" << true;
    QTest::newRow("item removed next to one whose code connected a function to the signal")
            << Files {{"qml/Main.qml", heardBy(ownHandler, false, connector + otherItem)}}
            << Files {{"qml/Main.qml", heardBy(ownHandler, false, connector)}} << "source.ping(2)"
            << true;

    // A handler reads a name that the save gives the signal as a parameter: a fresh load
    // compiles the handler with it, and the name finds the argument.
    const QByteArray namesWhy = "\n        property string why: \"property\"\n"
                                "        onPing: heard = \"own \" + n + why";
    QTest::newRow("signal given a parameter that its unchanged handler names")
            << Files {{"qml/Main.qml", heardBy(namesWhy, false)}}
            << Files {{"qml/Main.qml",
                       heardBy(namesWhy, false)
                               .replace("signal ping(int n)", "signal ping(int n, string why)")}}
            << "source.ping(2, \"x\")" << false;
    QTest::newRow("signal given a parameter that its edited handler names")
            << Files {{"qml/Main.qml", heardBy(namesWhy, false)}}
            << Files {{"qml/Main.qml",
                       heardBy(QByteArray(namesWhy).replace("own", "edited"), false)
                               .replace("signal ping(int n)", "signal ping(int n, string why)")}}
            << "source.ping(2, \"x\")" << true;

    // A component's signal heard by a handler of its file and by one of an instance: a fresh
    // load connects the component's own handler first.
    const QByteArray pinger = "import QtQuick 2.12\nItem {\n    property string heard\n"
                              "    signal ping(int n)%1\n}\n";
    const QByteArray instance = window("    Pinger { id: source; objectName: \"source\"\n"
                                       "        onPing: heard += \"instance \" + n + \";\" }");
    const QByteArray pingerHandler = "\n    onPing: heard += \"component \" + n + \";\"";
    QTest::newRow("handler added to a component whose instance has one")
            << Files {{"qml/Main.qml", instance},
                      {"qml/Pinger.qml", QByteArray(pinger).replace("%1", QByteArray())}}
            << Files {{"qml/Pinger.qml", QByteArray(pinger).replace("%1", pingerHandler)}}
            << "source.ping(2)" << true;
    QTest::newRow("handler of a component edited, its instance has one")
            << Files {{"qml/Main.qml", instance},
                      {"qml/Pinger.qml", QByteArray(pinger).replace("%1", pingerHandler)}}
            << Files {{"qml/Pinger.qml",
                       QByteArray(pinger).replace(
                               "%1", QByteArray(pingerHandler).replace("component", "edited"))}}
            << "source.ping(2)" << true;
    QTest::newRow("handler of a component removed, its instance has one")
            << Files {{"qml/Main.qml", instance},
                      {"qml/Pinger.qml", QByteArray(pinger).replace("%1", pingerHandler)}}
            << Files {{"qml/Pinger.qml", QByteArray(pinger).replace("%1", QByteArray())}}
            << "source.ping(2)" << true;
    QTest::newRow("handler of an instance removed, its component has one")
            << Files {{"qml/Main.qml", instance},
                      {"qml/Pinger.qml", QByteArray(pinger).replace("%1", pingerHandler)}}
            << Files {{"qml/Main.qml",
                       window("    Pinger { id: source; objectName: \"source\" }")}}
            << "source.ping(2)" << true;

    // The read-only properties of a singleton, read in another file: the readers show the
    // saved value, as with a property that is not read-only.
    const QByteArray settings = "pragma Singleton\n"
                                "import QtQuick 2.12\n"
                                "QtObject {\n"
                                "    readonly property var limit: %1\n"
                                "    readonly property var languages: [%2]\n"
                                "    readonly property list<QtObject> steps: [%3]\n"
                                "}\n";
    const auto settingsWith
            = [&settings](const char *limit, const char *languages, const char *steps) {
                  return QByteArray(settings)
                          .replace("%1", limit)
                          .replace("%2", languages)
                          .replace("%3", steps);
              };
    const QByteArray languages = "\"English\", \"German\"";
    const QByteArray steps = "QtObject { objectName: \"a\" }, QtObject { objectName: \"c\" }";
    const Files readers {
            {"qml/qmldir", "singleton Settings 1.0 Settings.qml\n"},
            {"qml/Main.qml",
             window("    Text { objectName: \"limit\"; text: Settings.limit * root.input }\n"
                    "    Text { objectName: \"steps\"; text: Settings.steps.length }\n"
                    "    Column { objectName: \"languages\"\n"
                    "        Repeater { model: Settings.languages; Text { text: modelData } } "
                    "}")},
            {"qml/Settings.qml", settingsWith("5", languages, steps)}};
    QTest::newRow("read-only var of a singleton given another value")
            << readers << Files {{"qml/Settings.qml", settingsWith("7", languages, steps)}}
            << QString() << true;
    QTest::newRow("read-only list of values of a singleton given an entry, a Repeater over it")
            << readers
            << Files {{"qml/Settings.qml",
                       settingsWith("5", "\"English\", \"French\", \"German\"", steps)}}
            << QString() << true;
    QTest::newRow("read-only list of objects of a singleton given an object")
            << readers
            << Files {{"qml/Settings.qml",
                       settingsWith("5", languages,
                                    "QtObject { objectName: \"a\" }, QtObject { objectName: "
                                    "\"b\" },\n        QtObject { objectName: \"c\" }")}}
            << QString() << true;
}

void tst_HotReloadEquivalence::declarationsUsedElsewhere()
{
    using Files = HotReloadHarness::Files;
    QFETCH(Files, before);
    QFETCH(Files, changed);
    QFETCH(QString, input);
    QFETCH(bool, mustStayHot);

    HotReloadHarness harness;
    QVERIFY(harness.load(before));
    const HotReloadHarness::Result result = harness.apply(changed, [&input](QObject *root) {
        if (input.isEmpty())
            return;
        QQmlExpression expression(qmlContext(root), root, input);
        expression.evaluate();
        QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    });
    QVERIFY2(result.loaded, qPrintable(result.log));
    if (mustStayHot)
        QVERIFY2(result.hot, qPrintable(result.log));
    else if (!result.hot)
        QVERIFY2(result.log.contains(QLatin1String("Cannot use hot reload: ")),
                 qPrintable(result.log));
    compareWithFresh(result);
}

// The input changed what the whens of the states read before the save; the fresh load went
// through the same input. A fresh start enters each state whose when comes to hold with the
// input, from the last written, and makes its changes: a state whose when the save lets hold
// behind an earlier one would have made them.
void tst_HotReloadEquivalence::statesAfterInput_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("mustStayHot");

    const auto stateWith = [](const char *name, const QByteArray &more) {
        return "State { name: \"" + QByteArray(name) + "\"" + more
                + "; PropertyChanges { target: a; width: root.input * 2 } }";
    };
    const auto inStates = [](const QByteArray &states, const QByteArray &state = {}) {
        return window("    Item { objectName: \"p\"" + state + "\n        states: [ " + states
                      + " ]\n        Rectangle { id: a; objectName: \"a\" } }");
    };
    const QByteArray when = "; when: root.input > 4";
    QTest::newRow("state whose when holds added behind the entered one")
            << inStates(stateWith("s0", when))
            << inStates(stateWith("s0", when) + ",\n            " + stateWith("s1", when)) << false;
    QTest::newRow("when that holds given to a state behind the entered one")
            << inStates(stateWith("s0", when) + ",\n            " + stateWith("s1", {}))
            << inStates(stateWith("s0", when) + ",\n            " + stateWith("s1", when)) << false;
    QTest::newRow("state without a when added behind the entered one")
            << inStates(stateWith("s0", when))
            << inStates(stateWith("s0", when) + ",\n            " + stateWith("s1", {})) << true;
    QTest::newRow("state whose when holds added before the entered one")
            << inStates(stateWith("s0", {}) + ",\n            " + stateWith("s1", when))
            << inStates(stateWith("s2", when) + ",\n            " + stateWith("s0", {})
                        + ",\n            " + stateWith("s1", when))
            << false;
    // A fresh start entered the state named, and made its changes, before the when of the
    // other came to hold.
    QTest::newRow("state named while a state whose when holds is entered")
            << inStates(stateWith("s0", {}) + ",\n            " + stateWith("s1", when))
            << inStates(stateWith("s0", {}) + ",\n            " + stateWith("s1", when),
                        "; state: \"s0\"")
            << false;
    // A state that made its changes, and that a fresh start of the saved text never enters.
    QTest::newRow("when removed from a state entered and left by it")
            << inStates(stateWith("s1", "; when: root.input < 4")) << inStates(stateWith("s1", {}))
            << false;
    // A state entered at the start and left by the input made its changes, as a fresh start
    // with the same input did: an edit of them applies when it is entered again. Changes it
    // keeps when left stay as the old text made them, where a fresh start has the new ones.
    const QByteArray entered = "; when: root.input < 4";
    QTest::newRow("change edited in a state entered and left")
            << inStates(stateWith("s1", entered))
            << inStates(stateWith("s1", entered).replace("* 2", "* 3")) << true;
    QTest::newRow("change added to a state entered and left")
            << inStates(stateWith("s1", entered))
            << inStates(stateWith("s1", entered)
                                .replace(" } }",
                                         " }\n            PropertyChanges { target: a; "
                                         "height: root.input + 3 } }"))
            << true;
    const auto keeping = [](const QByteArray &width) {
        return "State { name: \"s1\"; when: root.input < 4; PropertyChanges { target: a; "
               "restoreEntryValues: false; width: "
                + width + " } }";
    };
    QTest::newRow("kept change edited in a state entered and left")
            << inStates(keeping("10")) << inStates(keeping("20")) << false;
    QTest::newRow("name of a state left by a when removed from the item")
            << inStates(stateWith("s0", {}) + ",\n            " + stateWith("s1", when),
                        "; state: \"s0\"")
            << inStates(stateWith("s0", {}) + ",\n            " + stateWith("s1", when)) << false;

    // The value a save gives a property that the state the item is in sets: the state's value
    // stays on show, and the saved one comes back when the state is left (the input after the
    // save leaves it), as in a fresh start.
    const auto overriding = [](const QByteArray &state, const QByteArray &color,
                               const QByteArray &changes = "color: \"navy\"") {
        return window("    Item { objectName: \"p\"; " + state
                      + "\n        states: [ State { name: \"s2\"; extend: \"on\" },\n"
                        "            State { name: \"on\"; PropertyChanges { target: card; "
                      + changes
                      + " } } ] }\n"
                        "    Rectangle { id: card; objectName: \"card\"; width: 30; height: 10; "
                      + color + " }");
    };
    const QByteArray byName = "state: root.input < 9 ? \"on\" : \"\"";
    QTest::newRow("value edited under the state's value")
            << overriding(byName, "color: \"white\"") << overriding(byName, "color: \"gray\"")
            << true;
    QTest::newRow("value edited under the state's value, state entered by its when")
            << overriding({}, "color: \"white\"")
                       .replace("name: \"on\"", "name: \"on\"; when: root.input < 9")
            << overriding({}, "color: \"gray\"")
                       .replace("name: \"on\"", "name: \"on\"; when: root.input < 9")
            << true;
    QTest::newRow("value edited under the value of the state extended")
            << overriding("state: root.input < 9 ? \"s2\" : \"\"", "color: \"white\"")
            << overriding("state: root.input < 9 ? \"s2\" : \"\"", "color: \"gray\"") << true;
    QTest::newRow("value turned into a binding under the state's value")
            << overriding(byName, "color: \"white\"")
            << overriding(byName, "color: root.input > 8 ? \"black\" : \"gray\"") << true;
    QTest::newRow("binding edited under the state's binding")
            << overriding(byName, "color: root.input > 8 ? \"black\" : \"white\"",
                          "color: root.input > 5 ? \"navy\" : \"red\"")
            << overriding(byName, "color: root.input > 8 ? \"green\" : \"gray\"",
                          "color: root.input > 5 ? \"navy\" : \"red\"")
            << true;
    QTest::newRow("binding turned into a value under the state's value")
            << overriding(byName, "color: root.input > 8 ? \"black\" : \"white\"")
            << overriding(byName, "color: \"gray\"") << true;
    QTest::newRow("value removed under the state's value")
            << overriding(byName, "color: \"white\"") << overriding(byName, {}) << true;
    // A state that does not take its changes back when left: the value it set stays.
    const QByteArray keeps = "restoreEntryValues: false; color: \"navy\"";
    QTest::newRow("value edited under the value the state keeps")
            << overriding(byName, "color: \"white\"", keeps)
            << overriding(byName, "color: \"gray\"", keeps) << true;
    QTest::newRow("binding given under the value the state keeps")
            << overriding(byName, "color: \"white\"", keeps)
            << overriding(byName, "color: root.input > 8 ? \"black\" : \"gray\"", keeps) << true;
    // The state was entered and left before the save: its value stays over the edited one.
    const QByteArray keptWhenLeft = "state: root.input < 4 ? \"on\" : \"\"";
    QTest::newRow("value edited under the value a state left keeps")
            << overriding(keptWhenLeft, "color: \"white\"", keeps)
            << overriding(keptWhenLeft, "color: \"gray\"", keeps) << false;
}

void tst_HotReloadEquivalence::statesAfterInput()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, mustStayHot);

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    setInput(harness.liveRoot());
    harness.setHistory(setInput);
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml", after}}, [](QObject *root) { root->setProperty("input", 10); });
    QVERIFY2(result.loaded, qPrintable(result.log));
    if (mustStayHot)
        QVERIFY2(result.hot, qPrintable(result.log));
    // A full reload starts without the input given before the save: the trees are compared
    // once the next input reached both.
    if (result.hot)
        compareWithFresh(result);
    QVERIFY2(result.liveAfterInput == result.freshAfterInput,
             HotReloadHarness::difference(result.liveAfterInput, result.freshAfterInput)
                     .constData());
}

// Saves applied one after the other, each hot and compared with a fresh load of the files as it
// leaves them. What a later save gives back to a running object (the value a type's file gives
// a property that an instance set itself and no longer sets) is what the files say then, also
// when an earlier save changed the type's file.
void tst_HotReloadEquivalence::savesInTurn_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<QList<Files>>("saves"); // the first is loaded, the others are saved

    const QByteArray foo = "import QtQuick 2.12\nItem {\n    width: 10\n"
                           "    property string p1: \"s4\"\n"
                           "    property alias label: inner.text\n"
                           "    Text { id: inner; text: \"in\" }\n}\n";
    const auto user = [](const QByteArray &own) {
        return window("    Foo { id: foo; objectName: \"foo\"" + own
                      + " }\n"
                        "    Text { objectName: \"shown\"; text: foo.p1 + foo.label + foo.width }");
    };
    const auto fooWith = [&foo](const char *from, const char *to) {
        return QByteArray(foo).replace(from, to);
    };
    QTest::newRow("type's value edited, then an instance's own value deleted")
            << QList<Files> {{{"qml/Main.qml", user("; p1: \"own\"")}, {"qml/Foo.qml", foo}},
                             {{"qml/Foo.qml", fooWith("\"s4\"", "\"s3\"")}},
                             {{"qml/Main.qml", user({})}}};
    QTest::newRow("type's value bound, then an instance's own binding deleted") << QList<Files> {
            {{"qml/Main.qml", user("; p1: \"own\" + root.input")}, {"qml/Foo.qml", foo}},
            {{"qml/Foo.qml", fooWith("\"s4\"", "\"b\" + width")}},
            {{"qml/Main.qml", user({})}}};
    QTest::newRow("type's width edited, then an instance's own width deleted")
            << QList<Files> {{{"qml/Main.qml", user("; width: 5")}, {"qml/Foo.qml", foo}},
                             {{"qml/Foo.qml", fooWith("width: 10", "width: 20")}},
                             {{"qml/Main.qml", user({})}}};
    // A signal given parameters makes the instances' meta-objects anew: the values they set
    // themselves stay theirs.
    const QByteArray pinged = fooWith("width: 10", "width: 10\n    signal ping()");
    const QByteArray pingedWith = QByteArray(pinged).replace("ping()", "ping(int a)");
    QTest::newRow("type's signal given a parameter, then the type's width edited")
            << QList<Files> {{{"qml/Main.qml", user("; width: 5")}, {"qml/Foo.qml", pinged}},
                             {{"qml/Foo.qml", pingedWith}},
                             {{"qml/Foo.qml", QByteArray(pingedWith).replace("10", "20")}}};
    QTest::newRow("alias's target edited in the type, then an instance's own value deleted")
            << QList<Files> {{{"qml/Main.qml", user({})}, {"qml/Foo.qml", foo}},
                             {{"qml/Foo.qml", fooWith("text: \"in\"", "text: \"in2\"")}},
                             {{"qml/Main.qml", user("; label: \"own\"")}},
                             {{"qml/Main.qml", user({})}}};
    QTest::newRow("alias's target bound in the type, then an instance's own value deleted")
            << QList<Files> {{{"qml/Main.qml", user({})}, {"qml/Foo.qml", foo}},
                             {{"qml/Foo.qml", fooWith("text: \"in\"", "text: \"in\" + p1")}},
                             {{"qml/Main.qml", user("; label: \"own\"")}},
                             {{"qml/Main.qml", user({})}}};
    // An object given another type is made anew with the objects inside it; their ids stay
    // the file's in the saves after.
    const auto tree = [](const char *parentType, const char *id) {
        return window(QByteArray("    Item { id: n0; objectName: \"o0\"; width: 3\n"
                                 "        %1 { objectName: \"o1\"; width: n0.width + root.input\n"
                                 "            Rectangle { id: %2; objectName: \"o2\"; width: 5 } }\n"
                                 "        Text { objectName: \"o4\"; text: \"w\" + %2.width }\n"
                                 "    }")
                              .replace("%1", parentType)
                              .replace("%2", id));
    };
    QTest::newRow("object given another type, then the id of an object inside it renamed")
            << QList<Files> {{{"qml/Main.qml", tree("Rectangle", "n2")}},
                             {{"qml/Main.qml", tree("Item", "n2")}},
                             {{"qml/Main.qml", tree("Item", "n5")}}};
    // A var property that a save declared is given a list by an instance: a JavaScript array,
    // as the QML compiler makes it.
    const QByteArray plain = "import QtQuick 2.12\nItem {\n    width: 10\n}\n";
    const QByteArray declaresList = "import QtQuick 2.12\nItem {\n    width: 10\n"
                                    "    property var p3: [7, \"v\"]\n}\n";
    const auto listUser = [](const QByteArray &own) {
        return window("    Foo { id: foo; objectName: \"foo\"" + own
                      + " }\n    Text { objectName: \"t\"; text: \"\" + foo.p3 }");
    };
    QTest::newRow("var property declared in the type, then given a list by an instance")
            << QList<Files> {{{"qml/Main.qml", listUser({})}, {"qml/Foo.qml", plain}},
                             {{"qml/Foo.qml", declaresList}},
                             {{"qml/Main.qml", listUser("; p3: [17, \"v\"]")}}};
    // An object that a save added loses an anchor in a later save: it goes back to the x that
    // the file gives it.
    const auto anchored = [](const QByteArray &more) {
        return window("    Item { objectName: \"p\"; width: 50; height: 20" + more + " }");
    };
    const QByteArray added = "\n        Rectangle { objectName: \"added\"; x: %1; width: 10; "
                             "height: 5%2 }";
    const auto addedWith = [&added](const char *x, const char *more) {
        return QByteArray(added).replace("%1", x).replace("%2", more);
    };
    QTest::newRow("object added with an anchor, then the anchor removed") << QList<Files> {
            {{"qml/Main.qml", anchored({})}},
            {{"qml/Main.qml", anchored(addedWith("5", "; anchors.right: parent.right"))}},
            {{"qml/Main.qml", anchored(addedWith("5", ""))}}};
    QTest::newRow("object added with an anchor, then the anchor removed and its x edited")
            << QList<Files> {{{"qml/Main.qml", anchored({})}},
                             {{"qml/Main.qml",
                               anchored(addedWith("5", "; anchors.right: parent.right"))}},
                             {{"qml/Main.qml", anchored(addedWith("7", ""))}}};
    // An alias given another target, then set and no longer set by an instance: the new target
    // has what the type's file gives it.
    const QByteArray twoTexts = "import QtQuick 2.12\nItem {\n"
                                "    property alias label: other.text\n"
                                "    Text { id: inner; text: \"in\" }\n"
                                "    Text { id: other; text: \"other\" }\n}\n";
    QTest::newRow("alias given another target, then an instance's own value deleted")
            << QList<Files> {
                       {{"qml/Main.qml", user({})}, {"qml/Foo.qml", twoTexts}},
                       {{"qml/Foo.qml", QByteArray(twoTexts).replace("other.text", "inner.text")}},
                       {{"qml/Main.qml", user("; label: \"own\"")}},
                       {{"qml/Main.qml", user({})}}};

    // A list's model swapped from an array to a keyed model of the same records, then a save
    // that leaves the list alone: the keyed model stays, with its rows and its first row
    // current.
    const auto records
            = [](const QByteArray &model, const QByteArray &delegate, const QByteArray &more) {
                  return app("    property var items: [{id: 1, name: \"A\"}, {id: 2, name: \"B\"}, "
                             "{id: 3, name: \"C\"}]\n"
                             "    function touch() { return 1"
                             + more
                             + " }\n"
                               "    AppListView { objectName: \"lv\"; width: 100; height: 100\n"
                               "        model: "
                             + model + "\n        delegate: " + delegate + " }");
              };
    const QByteArray keyedItems = "JsonListModel { keyField: \"id\"; source: root.items }";
    for (const QByteArray &delegate :
         {QByteArray("AppText { height: 20; text: %1 }"), QByteArray("SimpleRow { text: %1 }")}) {
        const QByteArray byArray = QByteArray(delegate).replace("%1", "modelData.name");
        const QByteArray byRole = QByteArray(delegate).replace("%1", "model.name");
        QTest::addRow("array swapped for a keyed model under %s, then another part saved",
                      delegate.left(delegate.indexOf(' ')).constData())
                << QList<Files> {{{"qml/Main.qml", records("root.items", byArray, {})}},
                                 {{"qml/Main.qml", records(keyedItems, byRole, {})}},
                                 {{"qml/Main.qml", records(keyedItems, byRole, " + 1")}}};
    }
    const QByteArray elements = "ListModel { ListElement { name: \"A\" } ListElement { name: "
                                "\"B\" } }";
    const QByteArray byName = "AppText { height: 20; text: model.name }";
    QTest::newRow("list model swapped for a keyed model and back")
            << QList<Files> {{{"qml/Main.qml", records(elements, byName, {})}},
                             {{"qml/Main.qml", records(keyedItems, byName, {})}},
                             {{"qml/Main.qml", records(keyedItems, byName, " + 1")}},
                             {{"qml/Main.qml", records(elements, byName, " + 1")}}};
}

void tst_HotReloadEquivalence::savesInTurn()
{
    using Files = HotReloadHarness::Files;
    QFETCH(QList<Files>, saves);

    // A project that imports the SDK runs in an engine set up as the client sets its engine up.
    HotReloadHarness harness(saves.first().value("qml/Main.qml").contains("import Zento"));
    QVERIFY(harness.load(saves.first()));
    for (int save = 1; save < saves.size(); ++save) {
        // Both trees went through the input of the save before.
        if (save > 1)
            harness.setHistory(setInput);
        const HotReloadHarness::Result result = harness.apply(saves.at(save), setInput);
        QVERIFY2(result.loaded, qPrintable(result.log));
        QVERIFY2(result.hot, qPrintable(result.log));
        compareWithFresh(result);
        QVERIFY2(errorLines(result.log).isEmpty(), qPrintable(result.log));
        if (QTest::currentTestFailed())
            return;
    }
}

namespace {

// Goods in a list and a sort/filter proxy model over them, with the proxy's filters, sorters and
// roles of body. An item holds both, so that the dumps show their rows.
QByteArray goods(const QByteArray &body)
{
    return app("    Item { objectName: \"goods\"\n"
               "    ListModel { id: goods\n"
               "        ListElement { name: \"a\"; price: 1; stock: 0 }\n"
               "        ListElement { name: \"b\"; price: 3; stock: 2 }\n"
               "        ListElement { name: \"c\"; price: 6; stock: 1 }\n"
               "        ListElement { name: \"d\"; price: 8; stock: 4 }\n"
               "    }\n"
               "    SortFilterProxyModel { objectName: \"proxy\"; sourceModel: goods\n"
               + body + "\n    } }");
}
} // namespace

// Properties that hold a script the object runs itself, in names it gives the script (the row of
// a proxy model): an edited script takes effect as at a fresh start, and the log shows no error
// the saved files do not have.
void tst_HotReloadEquivalence::scriptProperties_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("changed");
    // Empty: the log has no error line. Otherwise a line the log must have: the error of the
    // saved files themselves, or the one reason of a full reload.
    QTest::addColumn<QString>("logged");

    const auto filter = [](const QByteArray &expression) {
        return Files {{"qml/Main.qml",
                       goods("        filters: ExpressionFilter { " + expression + " }")}};
    };
    const QByteArray cheap = "expression: model.price < root.input + 5";
    QTest::newRow("filter's expression edited")
            << filter(cheap) << filter(cheap + " && model.stock > 0") << QString();
    QTest::newRow("filter's expression reading roles by name edited")
            << filter("expression: price < root.input + 5")
            << filter("expression: price < root.input + 5 && stock > index") << QString();
    QTest::newRow("filter's expression made a block")
            << filter(cheap)
            << filter("expression: { var limit = root.input + 5; return model.price < limit }")
            << QString();
    QTest::newRow("filter's expression added") << filter({}) << filter(cheap) << QString();
    QTest::newRow("filter's expression removed") << filter(cheap) << filter({}) << QString();
    QTest::newRow("filter's expression made a constant")
            << filter(cheap) << filter("expression: false") << QString();
    QTest::newRow("filter's constant expression made a script")
            << filter("expression: false") << filter(cheap) << QString();
    QTest::newRow("filter's expression reads a name that does not exist")
            << filter(cheap) << filter(cheap + " && model.stock > limit")
            << "ReferenceError: limit is not defined";
    QTest::newRow("filter's expression given a syntax error")
            << filter(cheap) << filter(cheap + " &&")
            << "Cannot use hot reload: Could not parse QML file. (qml/Main.qml:17)";
    QTest::newRow("filter's expression made a list of constants")
            << filter(cheap) << filter("expression: [1, 2]")
            << "Cannot use hot reload: the script of expression is a list or an object of "
               "constants, which hot reload cannot give it as a script; reloading in full "
               "(qml/Main.qml:17)";

    const auto sorter = [](const QByteArray &expression) {
        return Files {
                {"qml/Main.qml",
                 goods("        sorters: ExpressionSorter { expression: " + expression + " }")}};
    };
    QTest::newRow("sorter's expression edited")
            << sorter("modelLeft.price > modelRight.price")
            << sorter("modelLeft.stock * root.input < modelRight.stock") << QString();

    const auto role = [](const QByteArray &expression) {
        return Files {{"qml/Main.qml",
                       goods("        proxyRoles: ExpressionRole { name: \"label\"; expression: "
                             + expression + " }")}};
    };
    QTest::newRow("role's expression edited")
            << role("model.name + model.price")
            << role("model.name + \"/\" + (model.stock + root.input)") << QString();

    // A filter of a type file: the script of the type's file runs in the file's own names.
    const QByteArray usesFilter = goods("        filters: CheapFilter { id: cheapFilter }");
    const auto cheapFilter = [](const QByteArray &expression) {
        return "import QtQuick 2.12\nimport Zento 3.0\nExpressionFilter {\n"
               "    property int limit: 5\n    expression: "
                + expression + "\n}\n";
    };
    QTest::newRow("expression of a type's file edited")
            << Files {{"qml/Main.qml", usesFilter},
                      {"qml/CheapFilter.qml", cheapFilter("model.price < limit")}}
            << Files {{"qml/CheapFilter.qml", cheapFilter("model.price < limit + root.input")}}
            << QString();
    QTest::newRow("instance's own expression removed")
            << Files {{"qml/Main.qml",
                       QByteArray(usesFilter)
                               .replace("id: cheapFilter", "id: cheapFilter; expression: true")},
                      {"qml/CheapFilter.qml", cheapFilter("model.price < limit + root.input")}}
            << Files {{"qml/Main.qml", usesFilter}} << QString();
}

void tst_HotReloadEquivalence::scriptProperties()
{
    using Files = HotReloadHarness::Files;
    QFETCH(Files, before);
    QFETCH(Files, changed);
    QFETCH(QString, logged);

    HotReloadHarness harness(true);
    QVERIFY(harness.load(before));
    const HotReloadHarness::Result result = harness.apply(changed, setInput);
    // Loaded in full for the one reason given: as a fresh start, which fails for a file that
    // does not compile.
    if (logged.startsWith(QLatin1String("Cannot use hot reload:"))) {
        QVERIFY2(!result.hot, qPrintable(result.log));
        QCOMPARE(errorLines(result.log), QStringList {logged});
        if (result.loaded)
            compareWithFresh(result);
        return;
    }
    QVERIFY2(result.loaded, qPrintable(result.log));
    QVERIFY2(result.hot, qPrintable(result.log));
    compareWithFresh(result);
    if (logged.isEmpty())
        QVERIFY2(errorLines(result.log).isEmpty(), qPrintable(result.log));
    else
        QVERIFY2(result.log.contains(logged), qPrintable(result.log));
}

void tst_HotReloadEquivalence::stateChangeScripts_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Whether the state is entered when the save arrives; else it was entered and left before.
    QTest::addColumn<bool>("entered");

    const auto scripted = [](const QByteArray &script) {
        return window("    property string said\n"
                      "    Item { objectName: \"p\"\n"
                      "        states: State { name: \"s\"; when: root.input > 4\n"
                      "            StateChangeScript { objectName: \"script\""
                      + script + " } } }");
    };
    const QByteArray said = "; script: root.said = \"old \" + root.input";
    const QByteArray edited = "; script: root.said = \"new \" + root.input * 2";
    QTest::newRow("script of the entered state edited")
            << scripted(said) << scripted(edited) << true;
    QTest::newRow("script of a state left edited") << scripted(said) << scripted(edited) << false;
    QTest::newRow("script given to a state left") << scripted({}) << scripted(edited) << false;
    QTest::newRow("script of a state left removed") << scripted(said) << scripted({}) << false;
    QTest::newRow("script of a state left made a block")
            << scripted(said)
            << scripted("; script: { var word = \"block \"; root.said = word + root.input }")
            << false;
}

// A state's script edited: the state runs the new script when it is entered, and no error is
// logged.
void tst_HotReloadEquivalence::stateChangeScripts()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, entered);

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    // The state made its changes and ran its script, and is entered still or was left.
    const HotReloadHarness::Input history = [entered](QObject *root) {
        root->setProperty("input", 7);
        if (!entered)
            root->setProperty("input", 1);
    };
    harness.setHistory(history);
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", after}}, [](QObject *root) {
                  root->setProperty("input", 1);
                  root->setProperty("said", QString());
                  root->setProperty("input", 10);
              });
    QVERIFY2(result.loaded, qPrintable(result.log));
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(errorLines(result.log).isEmpty(), qPrintable(result.log));
    // What the script did before the save was the old script's work; a state entered again
    // runs the new one, and only that.
    if (entered)
        compareWithFresh(result);
    QVERIFY2(result.liveAfterInput == result.freshAfterInput,
             HotReloadHarness::difference(result.liveAfterInput, result.freshAfterInput)
                     .constData());
}

// The dump that the equivalence is judged by shows every object of the tree: one change made
// to the tree by its function change() shows in the dump, so a hot reload that left the
// object as it was would part from a fresh load.
void tst_HotReloadEquivalence::dumpShowsEveryObject_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("change");

    QTest::newRow("row of a model declared in a window")
            << QByteArray("    ListModel { id: m; ListElement { cost: 1 } }")
            << QByteArray("m.setProperty(0, \"cost\", 2)");
    QTest::newRow("Timer declared in a window")
            << QByteArray("    Timer { id: t; interval: 10 }") << QByteArray("t.interval = 20");
    QTest::newRow("object held by an object declared in a window")
            << QByteArray("    QtObject {\n"
                          "        property QtObject inner: QtObject { id: i; property int v: 1 }\n"
                          "    }")
            << QByteArray("i.v = 2");
    QTest::newRow("item held by a property")
            << QByteArray("    property Item held: Item { id: h }") << QByteArray("h.width = 5");
    QTest::newRow("item held by a list property")
            << QByteArray("    property list<Item> held: [ Item { id: h } ]")
            << QByteArray("h.width = 5");
    QTest::newRow("window declared in a window")
            << QByteArray("    Window { id: w; width: 10; height: 10 }")
            << QByteArray("w.width = 20");
}

void tst_HotReloadEquivalence::dumpShowsEveryObject()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, change);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(window(body + "\n    function change() { " + change + " }"),
                      QUrl(QStringLiteral("file:///dump/Main.qml")));
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    const QString before = HotReloadHarness::dump(root.data());
    QVERIFY(QMetaObject::invokeMethod(root.data(), "change"));
    QVERIFY2(HotReloadHarness::dump(root.data()) != before, qPrintable(before));
}

// What is deleted at the next turn of the event loop (the item a Loader let go) is not shown:
// the dump is the same whether the reload ran within the last turn the harness waited for or
// not.
void tst_HotReloadEquivalence::dumpLeavesOutWhatIsDeletedNext()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(window("    Loader { id: l; sourceComponent: a }\n"
                             "    Component { id: a; Item { objectName: \"made\" } }\n"
                             "    Component { id: b; Rectangle { objectName: \"made\" } }\n"
                             "    function change() { l.sourceComponent = b }"),
                      QUrl(QStringLiteral("file:///dump/Main.qml")));
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QVERIFY(QMetaObject::invokeMethod(root.data(), "change"));
    const QString beforeDeletion = HotReloadHarness::dump(root.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString afterDeletion = HotReloadHarness::dump(root.data());
    QVERIFY2(beforeDeletion == afterDeletion,
             HotReloadHarness::difference(beforeDeletion, afterDeletion).constData());
}

// CTest runs the program in parts side by side (see TestPart): the edits table is one part.
int main(int argc, char *argv[])
{
    const TestPart part(tst_HotReloadEquivalence::staticMetaObject, {"edits"}, argc, argv);
    QTEST_MAIN_IMPL(tst_HotReloadEquivalence)
}

#include "tst_hotreloadequivalence.moc"
