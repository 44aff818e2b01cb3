#include <hotreloadharness.h>
#include <kept/livetoolsmarker.h>

#include <QtCore/qfile.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtCore/qbuffer.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>
#include <QtNetwork/qtcpserver.h>
#include <QtWebSockets/qwebsocket.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <algorithm>

// What the user did to an object (typed, toggled, scrolled), or what code set on it at start,
// stays on that object when a save inserts, removes or moves siblings of the same type around
// it: each case loads a project, lets the user act on one object, saves a changed file through
// the store and the reload driver, and requires the running tree, which must stay hot, to equal
// a fresh load of the changed project on which the user did the same.
class tst_HotReloadRunningState : public QObject
{
    Q_OBJECT
public:
    enum Action { Nothing, Type, Toggle, Scroll, Tick, Slide };
    Q_ENUM(Action)

private slots:
    void siblingsOfSameType_data();
    void siblingsOfSameType();
    void movedDeclarations_data();
    void movedDeclarations();
    void stateEditedWhileAnotherIsCurrent_data();
    void stateEditedWhileAnotherIsCurrent();
    void initTestCase();
    void madeValuesKeptAcrossTypeDefault_data();
    void madeValuesKeptAcrossTypeDefault();
    void switchedOnObjectEdited_data();
    void switchedOnObjectEdited();
    void madeValuesKeptLikeFreshStart_data();
    void madeValuesKeptLikeFreshStart();
    void looseMadeObjectsTakeEdits();
    void makingSeenAsQtShowsIt_data();
    void makingSeenAsQtShowsIt();
    void pausedSpriteFrameKept_data();
    void pausedSpriteFrameKept();

private:
    // By case of makingSeenAsQtShowsIt: what plain Qt shows, found before the live tools watch
    // the process's components.
    QMap<QString, QString> m_plainQt;
};

namespace {
QByteArray window(const QByteArray &body, const QByteArray &imports = QByteArray())
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\n" + imports
            + "Window {\n    id: root\n    objectName: \"root\"\n    width: 200; height: 300\n"
              "    property int input: 1\n"
            + body + "\n}\n";
}

QByteArray controls(const QByteArray &body)
{
    return window(body, "import QtQuick.Controls 2.12\n");
}

QByteArray app(const QByteArray &body)
{
    return window(body, "import Zento 3.0\n");
}

// The object that a target names: "property=value" for the one child whose property has that
// value, "property^=value" for the one whose property begins with it (a name a save extends),
// "beside " and such a target for the one control that can be toggled among the siblings of the
// objects it names (the switch beside its label), else the child of that object name.
QObject *targetObject(QObject *root, const QString &target, bool beside = false)
{
    const QString besideWord = QStringLiteral("beside ");
    if (target.startsWith(besideWord))
        return targetObject(root, target.mid(besideWord.size()), true);
    const int equals = target.indexOf(QLatin1Char('='));
    if (equals < 0) {
        // Also an item that a repeater or view made, which has no parent object.
        QObject *named = root->findChild<QObject *>(target);
        return named ? named : HotReloadHarness::findNamed(root, target);
    }
    const bool prefix = equals > 0 && target.at(equals - 1) == QLatin1Char('^');
    const QByteArray property = target.left(prefix ? equals - 1 : equals).toUtf8();
    const QString value = target.mid(equals + 1);
    QObject *found = nullptr;
    for (QObject *object : root->findChildren<QObject *>()) {
        const QString text = object->property(property.constData()).toString();
        if (prefix ? !text.startsWith(value) : text != value)
            continue;
        QObject *named = object;
        if (beside) {
            named = nullptr;
            const QObjectList siblings
                    = object->parent() ? object->parent()->children() : QObjectList();
            for (QObject *sibling : siblings) {
                if (sibling != object && sibling->metaObject()->indexOfMethod("toggle()") >= 0)
                    named = sibling;
            }
            if (!named || named == found)
                continue;
        }
        if (found)
            return nullptr;
        found = named;
    }
    return found;
}

// Whether an animation of the object's own objects runs.
bool animating(QObject *object)
{
    const QList<QObject *> objects = object->findChildren<QObject *>();
    return std::any_of(objects.cbegin(), objects.cend(), [](QObject *below) {
        return below->inherits("QQuickAbstractAnimation") && below->property("running").toBool();
    });
}

// What the user does to the objects that the targets name (comma-separated), as each object's
// own input handling does it.
HotReloadHarness::Input act(tst_HotReloadRunningState::Action action, const QString &targets)
{
    return [action, targets](QObject *root) {
        for (const QString &name : targets.split(QLatin1Char(','))) {
            QObject *object = targetObject(root, name);
            QVERIFY2(object, qPrintable(name));
            switch (action) {
            case tst_HotReloadRunningState::Nothing:
                break;
            case tst_HotReloadRunningState::Type:
                QVERIFY(QMetaObject::invokeMethod(object, "insert", Q_ARG(int, 0),
                                                  Q_ARG(QString, QStringLiteral("typed "))));
                break;
            case tst_HotReloadRunningState::Toggle:
                QVERIFY(QMetaObject::invokeMethod(object, "toggle"));
                // Until the control has moved to its new state (a switch's handle slides).
                QTRY_VERIFY(!animating(object));
                break;
            case tst_HotReloadRunningState::Scroll:
                QVERIFY(object->setProperty("contentY", 120));
                break;
            case tst_HotReloadRunningState::Tick:
                QVERIFY(object->setProperty("checked", true));
                break;
            case tst_HotReloadRunningState::Slide:
                QVERIFY(QMetaObject::invokeMethod(object, "increase"));
                QVERIFY(QMetaObject::invokeMethod(object, "increase"));
                break;
            }
        }
    };
}
} // namespace

void tst_HotReloadRunningState::siblingsOfSameType_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("sdk");

    const QByteArray lines = "    Component.onCompleted: {\n"
                             "        status.text = \"set at start\"; status.font.bold = true }\n"
                             "    Column { objectName: \"column\"\n"
                             "        Text { objectName: \"first\"; text: \"first line\" }\n"
                             "%1"
                             "        Text { id: status; objectName: \"status\"; "
                             "text: \"declared\" }\n"
                             "        Text { objectName: \"last\"; text: \"last line\" } }";
    QTest::newRow("set at start, a line inserted above")
            << window(QByteArray(lines).replace("%1", ""))
            << window(QByteArray(lines).replace("%1", "        Text { text: \"inserted line\" }\n"))
            << Nothing << QString("status") << false;
    QTest::newRow("set at start, the line above removed")
            << window(QByteArray(lines).replace("%1", "        Text { text: \"gone\" }\n"))
            << window(QByteArray(lines).replace("%1", "").replace(
                       "        Text { objectName: \"first\"; text: \"first line\" }\n", ""))
            << Nothing << QString("status") << false;
    QTest::newRow("set at start, moved to the end")
            << window(QByteArray(lines).replace("%1", ""))
            << window(QByteArray(lines)
                              .replace("%1", "")
                              .replace("        Text { objectName: \"first\"; text: \"first "
                                       "line\" }\n",
                                       "")
                              .replace("text: \"last line\" } }",
                                       "text: \"last line\" }\n"
                                       "        Text { objectName: \"first\"; text: \"first "
                                       "line\" } }"))
            << Nothing << QString("status") << false;

    const QByteArray fields = "    Column { objectName: \"form\"\n"
                              "%1"
                              "        TextField { objectName: \"name\"; placeholderText: "
                              "\"Name\" }\n"
                              "        TextField { objectName: \"mail\"; placeholderText: "
                              "\"Mail\" }\n"
                              "%2"
                              "        TextField { objectName: \"phone\"; placeholderText: "
                              "\"Phone\" } }";
    QTest::newRow("typed into the second field, a field inserted above")
            << controls(QByteArray(fields).replace("%1", "").replace("%2", ""))
            << controls(QByteArray(fields)
                                .replace("%1", "        TextField { placeholderText: \"Title\" }\n")
                                .replace("%2", ""))
            << Type << QString("mail") << false;
    QTest::newRow("typed into the second field, the first removed")
            << controls(QByteArray(fields).replace("%1", "").replace("%2", ""))
            << controls(QByteArray(fields).replace("%1", "").replace("%2", "").replace(
                       "        TextField { objectName: \"name\"; "
                       "placeholderText: \"Name\" }\n",
                       ""))
            << Type << QString("mail") << false;
    // The name field moved after the mail field, with above them what is given.
    const auto swapped = [&fields](const QByteArray &above) {
        const QByteArray name = "        TextField { objectName: \"name\"; "
                                "placeholderText: \"Name\" }\n";
        return controls(
                QByteArray(fields).replace("%1", above).replace(name, "").replace("%2", name));
    };
    QTest::newRow("typed into the second field, the fields swapped")
            << controls(QByteArray(fields).replace("%1", "").replace("%2", "")) << swapped("")
            << Type << QString("mail") << false;
    QTest::newRow("typed into the first field, the fields swapped, a field inserted above")
            << controls(QByteArray(fields).replace("%1", "").replace("%2", ""))
            << swapped("        TextField { placeholderText: \"Title\" }\n") << Type
            << QString("name") << false;

    // Fields that the user typed into keep the text when a save inserts a field like an edited
    // one on the other side of a field written as it was.
    const auto form = [](const QByteArray &fieldLines) {
        return controls("    Column {\n" + fieldLines + "    }");
    };
    const auto field = [](const QByteArray &placeholder, const QByteArray &rest = QByteArray()) {
        return "        TextField { placeholderText: \"" + placeholder + "\"" + rest + " }\n";
    };
    const QString typedFields = "placeholderText=Email,placeholderText=Password";
    QTest::newRow("typed into two fields, a field like the edited one inserted before them")
            << form(field("Email") + field("Password", "; width: 160"))
            << form(field("Name", "; width: 160") + field("Email")
                    + field("Password", "; width: 240"))
            << Type << typedFields << false;
    QTest::newRow("typed into two fields, a field like the edited one inserted between them")
            << form(field("Email") + field("Password", "; width: 160"))
            << form(field("Email") + field("Name", "; width: 160")
                    + field("Password", "; width: 240"))
            << Type << typedFields << false;
    QTest::newRow("typed into two fields, fields swapped, one like the edited one inserted")
            << form(field("Email") + field("Password", "; width: 160") + field("Phone")
                    + field("Zip"))
            << form(field("Name", "; width: 160") + field("Email")
                    + field("Password", "; width: 240") + field("Zip") + field("Phone"))
            << Type << typedFields + ",placeholderText=Zip" << false;
    QTest::newRow("typed into two fields, moved before others, one like the edited one added")
            << form(field("Phone") + field("Email") + field("Password", "; width: 160"))
            << form(field("Email") + field("Password", "; width: 240") + field("Phone")
                    + field("Name", "; width: 160"))
            << Type << typedFields << false;
    QTest::newRow("typed into two fields, one moved after them, one like the edited one inserted")
            << form(field("Phone") + field("Email") + field("Password", "; width: 160"))
            << form(field("Name", "; width: 160") + field("Email")
                    + field("Password", "; width: 240") + field("Phone"))
            << Type << typedFields << false;

    // An edited field keeps what the user typed when a field that shares its old layout but not
    // its name is inserted beside it: what names a field counts for more than its width.
    const auto sized = [&field](const QByteArray &placeholder, const QByteArray &width) {
        return field(placeholder, "; width: " + width);
    };
    const QString emailAndPhone = "placeholderText^=Email,placeholderText=Phone";
    QTest::newRow("typed into two fields, one renamed and widened, a look-alike inserted after it")
            << form(sized("Name", "160") + sized("Email", "160") + sized("Phone", "160"))
            << form(sized("Name", "160") + sized("Email address", "220") + sized("Mobile", "160")
                    + sized("Phone", "160"))
            << Type << emailAndPhone << false;
    QTest::newRow("typed into two fields, one renamed and widened, a look-alike inserted before it")
            << form(sized("Name", "160") + sized("Email", "160") + sized("Phone", "160"))
            << form(sized("Name", "160") + sized("Mobile", "160") + sized("Email address", "220")
                    + sized("Phone", "160"))
            << Type << emailAndPhone << false;
    // An edited field moved past a field written as it was is the same field, moved. (Wide
    // enough for the new placeholder: one that a save makes longer than its field is laid out
    // otherwise than at a fresh start.)
    QTest::newRow("typed into a field, moved past another and renamed")
            << form(sized("Nickname", "300") + sized("City", "300"))
            << form(sized("City", "300") + sized("Nickname (shown to others)", "300")) << Type
            << QString("placeholderText^=Nickname") << false;
    QTest::newRow("typed into two fields, one moved past the other and renamed")
            << form(sized("Nickname", "300") + sized("City", "300"))
            << form(sized("City", "300") + sized("Nickname (shown to others)", "300")) << Type
            << QString("placeholderText^=Nickname,placeholderText=City") << false;
    QTest::newRow("typed into a field, moved to the end, widened, one like it inserted")
            << form(sized("Nickname", "160") + field("City") + field("Zip"))
            << form(sized("Mobile", "160") + field("City") + field("Zip")
                    + sized("Nickname", "220"))
            << Type << QString("placeholderText=Nickname,placeholderText=Zip") << false;

    const QByteArray boxes = "    Column {\n"
                             "%1"
                             "        CheckBox { objectName: \"news\"; text: \"News\" }\n"
                             "        CheckBox { objectName: \"offers\"; text: \"Offers\" } }";
    QTest::newRow("ticked check box, a box inserted above")
            << controls(QByteArray(boxes).replace("%1", ""))
            << controls(QByteArray(boxes).replace(
                       "%1", "        CheckBox { objectName: \"terms\"; text: \"Terms\" }\n"))
            << Toggle << QString("news") << false;
    QTest::newRow("ticked check box, the boxes swapped, a box added after them")
            << controls(QByteArray(boxes).replace("%1", ""))
            << controls("    Column {\n"
                        "        CheckBox { objectName: \"offers\"; text: \"Offers\" }\n"
                        "        CheckBox { objectName: \"news\"; text: \"News\" }\n"
                        "        CheckBox { objectName: \"terms\"; text: \"Terms\" } }")
            << Toggle << QString("news") << false;

    const QByteArray switches = "    Column {\n"
                                "%1"
                                "        AppSwitch { objectName: \"wifi\" }\n"
                                "        AppSwitch { objectName: \"bluetooth\" } }";
    QTest::newRow("switch turned on, a switch inserted above")
            << app(QByteArray(switches).replace("%1", ""))
            << app(QByteArray(switches).replace("%1",
                                                "        AppSwitch { objectName: \"airplane\" }\n"))
            << Toggle << QString("wifi") << true;

    // A switch beside its label, the common settings row: the label a child holds names the
    // row, so the row whose label a save mends keeps the switch the user turned on, also when
    // the save inserts a row like it above.
    const auto settings = [](const QByteArray &row, const QByteArray &label) {
        return QByteArray(row).replace("%1", label);
    };
    const auto settingsRows = [&settings](const QByteArray &row, const QByteArray &inserted,
                                          const QByteArray &mended) {
        return "    Column {\n" + settings(row, "Tell me when a talk starts") + inserted
                + settings(row, mended) + "    }";
    };
    const struct
    {
        const char *what;
        QByteArray row;
        QByteArray imports;
        bool sdk;
    } labelled[] = {
            {"in a Row", "        Row { Switch {} Text { text: \"%1\" } }\n",
             "import QtQuick.Controls 2.12\n", false},
            {"in a RowLayout",
             "        RowLayout { width: 200; Switch {} Label { text: \"%1\" } }\n",
             "import QtQuick.Controls 2.12\nimport QtQuick.Layouts 1.12\n", false},
            {"beside an AppListItem",
             "        Row { AppSwitch {} AppListItem { width: 150; text: \"%1\" } }\n",
             "import Zento 3.0\n", true},
    };
    for (const auto &kind : labelled) {
        const QByteArray room = "Tell me when the room changes";
        const QByteArray mended = "Tell me when the room or time changes";
        QTest::addRow("switch %s turned on, a row inserted above, its label mended", kind.what)
                << window(settingsRows(kind.row, QByteArray(), room), kind.imports)
                << window(settingsRows(kind.row,
                                       settings(kind.row, "Tell me when the talk is full"), mended),
                          kind.imports)
                << Toggle << QString("beside text^=Tell me when the room") << kind.sdk;
    }

    const QByteArray lists = "    Column {\n"
                             "%1"
                             "        Flickable { objectName: \"news\"; width: 100; height: 50; "
                             "contentHeight: 500 }\n"
                             "        Flickable { objectName: \"mail\"; width: 100; height: 50; "
                             "contentHeight: 400 } }";
    QTest::newRow("scrolled, a list inserted above")
            << window(QByteArray(lists).replace("%1", ""))
            << window(QByteArray(lists).replace(
                       "%1", "        Flickable { width: 100; height: 30; contentHeight: 90 }\n"))
            << Scroll << QString("news") << false;
}

void tst_HotReloadRunningState::siblingsOfSameType()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(Action, action);
    QFETCH(QString, target);
    QFETCH(bool, sdk);

    HotReloadHarness harness(sdk);
    harness.setHistory(act(action, target));
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}});
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
}

Q_DECLARE_METATYPE(HotReloadHarness::Files)

void tst_HotReloadRunningState::movedDeclarations_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("after");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason"); // the reason to reload in full, if any

    const QByteArray nameField
            = "        AppTextField { y: 20; width: 300; placeholderText: \"Name\" }\n";
    const auto page = [](const QByteArray &content) {
        return app("    Column { objectName: \"page\"; width: 320\n"
                   "        AppText { text: \"Profile\" }\n"
                   + content + "    }");
    };
    const QByteArray typeFile = "import QtQuick 2.12\nimport Zento 3.0\n";
    QTest::newRow("typed field moved into a type file of its own")
            << Files {{"qml/Main.qml", page(nameField)}}
            << Files {{"qml/Main.qml", page("        NameField { y: 20 }\n")},
                      {"qml/NameField.qml",
                       typeFile + "AppTextField { width: 300; placeholderText: \"Name\" }\n"}}
            << Type << QString("placeholderText=Name") << QString();
    QTest::newRow("typed field moved into a type file, its place among siblings kept")
            << Files {{"qml/Main.qml", page(nameField + "        AppText { text: \"below\" }\n")}}
            << Files {{"qml/Main.qml",
                       page("        NameField { y: 20 }\n        AppText { text: \"below\" }\n")},
                      {"qml/NameField.qml",
                       typeFile + "AppTextField { width: 300; placeholderText: \"Name\" }\n"}}
            << Type << QString("placeholderText=Name") << QString();
    QTest::newRow("typed field moved under another parent")
            << Files {{"qml/Main.qml", page(nameField)}}
            << Files {{"qml/Main.qml", page("        Row {\n    " + nameField + "        }\n")}}
            << Type << QString("placeholderText=Name") << QString();
    const QByteArray box = "AppCheckBox { objectName: \"news\"; text: \"News\" }";
    QTest::newRow("ticked check box wrapped in a Loader's component")
            << Files {{"qml/Main.qml", page("        " + box + "\n")}}
            << Files {{"qml/Main.qml",
                       page("        Loader { sourceComponent: Component {\n"
                            "            "
                            + box + " } }\n")}}
            << Tick << QString("news") << QString();
    const QByteArray slider = "AppSlider { objectName: \"volume\"; width: 200 }";
    QTest::newRow("moved slider wrapped in a Loader's component")
            << Files {{"qml/Main.qml", page("        " + slider + "\n")}}
            << Files {{"qml/Main.qml",
                       page("        Loader { width: 200; sourceComponent: Component {\n"
                            "            "
                            + slider + " } }\n")}}
            << Slide << QString("volume") << QString();
    const QByteArray namedField = "        AppTextField { objectName: \"name\"; width: 300 }\n";
    // Made in every row there: which row the typed text belongs to, nothing tells.
    QTest::newRow("typed field moved into a repeater's rows")
            << Files {{"qml/Main.qml", page(namedField)}}
            << Files {{"qml/Main.qml",
                       page("        Repeater { model: 2\n    " + namedField + "        }\n")}}
            << Type << QString("name")
            << "Cannot use hot reload: the AppTextField moved to a place that makes several of it; "
               "the text the user left on it belongs to none of them; reloading in full "
               "(qml/Main.qml:12)";
}

void tst_HotReloadRunningState::movedDeclarations()
{
    QFETCH(HotReloadHarness::Files, before);
    QFETCH(HotReloadHarness::Files, after);
    QFETCH(Action, action);
    QFETCH(QString, target);
    QFETCH(QString, reason);

    HotReloadHarness harness(true);
    harness.setHistory(act(action, target));
    QVERIFY(harness.load(before));
    const HotReloadHarness::Result result = harness.apply(after);
    if (!reason.isEmpty()) {
        QVERIFY2(!result.hot, qPrintable(result.log));
        QVERIFY2(result.log.split(QLatin1Char('\n')).contains(reason), qPrintable(result.log));
        return;
    }
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
}

namespace {
// A theme switched by a click on a card, which shows the colour of the theme's state, and a
// field to type into: the states' item is in the state that the theme names. (The window is
// no App: the client adds its own menus to an App's menu bar, which a fresh start lacks.)
QByteArray themedWindow(const char *light, const char *dark)
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\nimport Zento 3.0\n"
           "Window { id: app; objectName: \"app\"; width: 320; height: 200\n"
           "    property bool dark: false; property color card: \"white\"\n"
           "    Item { objectName: \"themed\"; state: app.dark ? \"dark\" : \"light\"\n"
           "        states: [ State { name: \"light\"; PropertyChanges { target: app; card: \""
            + QByteArray(light)
            + "\" } },\n"
              "                  State { name: \"dark\"; PropertyChanges { target: app; card: \""
            + QByteArray(dark)
            + "\" } } ] }\n"
              "    Rectangle { objectName: \"card\"; width: 300; height: 100; color: app.card\n"
              "        MouseArea { anchors.fill: parent; onClicked: app.dark = !app.dark } }\n"
              "    AppTextField { objectName: \"field\"; y: 120; width: 300 } }\n";
}

// A left click in the middle of the item of that object name, in its window.
void clickOn(QObject *root, const char *name)
{
    auto *item = root->findChild<QQuickItem *>(QLatin1String(name));
    QVERIFY2(item && item->window(), name);
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}
} // namespace

// The user types into a field and switches the theme by clicks; the save edits the colour of a
// state of the theme: the save stays hot, the typed text and the theme stay, and the edited
// colour shows when its state is next entered, as on a fresh start with the same clicks.
void tst_HotReloadRunningState::stateEditedWhileAnotherIsCurrent_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("clicks"); // on the card, before the save
    QTest::addColumn<QString>("shownAfterSave");
    QTest::addColumn<QString>("shownAfterClick"); // after one more click

    const QByteArray themes = themedWindow("#f5f5f5", "#1e1e1e");
    QTest::newRow("light edited while dark is current")
            << themes << themedWindow("#fafafa", "#1e1e1e") << 1 << QString("#1e1e1e")
            << QString("#fafafa");
    QTest::newRow("light edited while light is current again")
            << themes << themedWindow("#fafafa", "#1e1e1e") << 2 << QString("#fafafa")
            << QString("#1e1e1e");
    QTest::newRow("dark edited while light is current again")
            << themes << themedWindow("#f5f5f5", "#333333") << 2 << QString("#f5f5f5")
            << QString("#333333");
    QTest::newRow("dark edited while dark is current")
            << themes << themedWindow("#f5f5f5", "#333333") << 1 << QString("#333333")
            << QString("#f5f5f5");
}

void tst_HotReloadRunningState::stateEditedWhileAnotherIsCurrent()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, clicks);
    QFETCH(QString, shownAfterSave);
    QFETCH(QString, shownAfterClick);

    HotReloadHarness harness(true);
    harness.setHistory([clicks](QObject *root) {
        auto *window = qobject_cast<QQuickWindow *>(root);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Typed as the field's own input handling types (of the two windows compared, only
        // one can have the active focus that keys need).
        act(Type, QStringLiteral("field"))(root);
        for (int i = 0; i < clicks; ++i)
            clickOn(root, "card");
    });
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    QColor afterSave;
    harness.setAfterReload([&afterSave](QObject *root) {
        if (QObject *card = root->findChild<QObject *>("card"))
            afterSave = card->property("color").value<QColor>();
    });
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml", after}}, [](QObject *root) { clickOn(root, "card"); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(!result.log.contains(QLatin1String("Cannot use hot reload")), qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
    QVERIFY2(result.liveAfterInput == result.freshAfterInput,
             HotReloadHarness::difference(result.liveAfterInput, result.freshAfterInput)
                     .constData());
    // After the last click, what the card shows.
    QObject *root = harness.liveRoot();
    QCOMPARE(root->findChild<QObject *>("field")->property("text").toString(),
             QStringLiteral("typed "));
    QCOMPARE(root->findChild<QObject *>("card")->property("color").value<QColor>(),
             QColor(shownAfterClick));
    QCOMPARE(afterSave, QColor(shownAfterSave));
}

namespace {
// A crate type whose column places it; the save changes the column's default to 6.
const QByteArray plainCrate = "import QtQuick 2.12\n"
                              "Rectangle { property int col: 0; width: 20; height: 20; "
                              "x: col * 30 }\n";
const QByteArray entityCrate = "import QtQuick 2.12\nimport Zento 3.0\n"
                               "EntityBase { entityType: \"crate\"; property int col: 0; "
                               "width: 20; height: 20; x: col * 30 }\n";

// A scene with a crate declared in it at column 7, and crates that %1 makes on completion: %1
// is a statement run for i = 0, 1, 2.
QByteArray crateScene(const QByteArray &making, const QByteArray &extra = QByteArray(),
                      bool pooling = false)
{
    return app("    EntityManager { id: entityManager; entityContainer: scene"
               + QByteArray(pooling ? "; poolingEnabled: true" : "") + " }\n" + extra
               + "    Scene { id: scene; objectName: \"scene\"; width: 200; height: 100\n"
                 "        Crate { objectName: \"declared\"; col: 7 }\n"
                 "        Component.onCompleted: { var crate = Qt.createComponent(\"Crate.qml\")\n"
                 "            for (var i = 0; i < 3; ++i) { "
               + making + " } } }");
}
// The crates of the columns ("name=column", comma-separated) stand in their columns.
void compareColumns(QObject *root, const QString &columns)
{
    for (const QString &column : columns.split(QLatin1Char(','))) {
        const QString name = column.section(QLatin1Char('='), 0, 0);
        QObject *object = HotReloadHarness::findNamed(root, name);
        QVERIFY2(object, qPrintable(name));
        QCOMPARE(object->property("col").toInt(), column.section(QLatin1Char('='), 1).toInt());
        QCOMPARE(object->property("x").toReal(), 30.0 * object->property("col").toInt());
    }
}
} // namespace

// The values that code gave an object as it made it are its own, as the values of an
// instance's declaration are: a save of the type's default leaves them, as a fresh start that
// makes the objects the same way shows; a crate made without that value takes the new default.
// A value that code wrote later is no such value: the new default reaches it.
void tst_HotReloadRunningState::madeValuesKeptAcrossTypeDefault_data()
{
    QTest::addColumn<QByteArray>("crate");
    QTest::addColumn<QByteArray>("main");
    QTest::addColumn<QString>("writtenLater"); // a crate whose col code sets to 9 after the load
    QTest::addColumn<QString>("columns"); // of the running crates after the save
    QTest::addColumn<bool>("likeFreshStart");
    QTest::addColumn<bool>("hot"); // false: the save reloads in full

    const QString made = QStringLiteral("made0=0,made1=1,made2=2,declared=7");
    QTest::newRow("entity manager, from the type's url")
            << entityCrate
            << crateScene("entityManager.createEntityFromUrlWithProperties("
                          "Qt.resolvedUrl(\"Crate.qml\"), "
                          "{ objectName: \"made\" + i, entityId: \"made\" + i, col: i })")
            << QString() << made << true << true;
    QTest::newRow("entity manager, from an inline component")
            << entityCrate
            << crateScene("entityManager.createEntityFromComponentWithProperties(inlineCrate, "
                          "{ objectName: \"made\" + i, col: i })",
                          "    Component { id: inlineCrate; Crate {} }\n")
            << QString() << made << true << true;
    QTest::newRow("createObject of a type file")
            << plainCrate
            << crateScene("crate.createObject(scene, { objectName: \"made\" + i, col: i })")
            << QString() << made << true << true;
    QTest::newRow("incubateObject, made at once")
            << plainCrate
            << crateScene("crate.incubateObject(scene, { objectName: \"made\" + i, col: i }, "
                          "Qt.Synchronous)")
            << QString() << made << true << true;
    QTest::newRow("incubateObject, completed later")
            << plainCrate
            << crateScene("crate.incubateObject(scene, { objectName: \"made\" + i, col: i })"
                          ".forceCompletion()")
            << QString() << made << true << true;
    // A Loader whose source depends on the saved file makes its object anew.
    QTest::newRow("Loader's setSource")
            << plainCrate
            << crateScene("if (i === 1) loader.setSource(Qt.resolvedUrl(\"Crate.qml\"), "
                          "{ objectName: \"made1\", col: 1 })",
                          "    Loader { id: loader; objectName: \"loader\" }\n")
            << QString() << QStringLiteral("made1=1,declared=7") << true << false;
    QTest::newRow("made without the value: takes the new default")
            << plainCrate
            << crateScene("crate.createObject(scene, i === 0 ? { objectName: \"made0\" } "
                          ": { objectName: \"made\" + i, col: i })")
            << QString() << QStringLiteral("made0=6,made1=1,made2=2,declared=7") << true << true;
    // The running crate shows the saved default where a fresh start shows the later value.
    QTest::newRow("written later by code: takes the new default")
            << plainCrate
            << crateScene("crate.createObject(scene, { objectName: \"made\" + i, col: i })")
            << QStringLiteral("made1") << QStringLiteral("made0=0,made1=6,made2=2,declared=7")
            << false << true;
    // Qt warns and keeps the default: the value was never the object's.
    QTest::newRow("value the type refused: takes the new default")
            << plainCrate
            << crateScene("crate.createObject(scene, { objectName: \"made\" + i, "
                          "col: i === 1 ? \"abc\" : i })")
            << QString() << QStringLiteral("made0=0,made1=6,made2=2,declared=7") << true << true;
}

void tst_HotReloadRunningState::madeValuesKeptAcrossTypeDefault()
{
    QFETCH(QByteArray, crate);
    QFETCH(QByteArray, main);
    QFETCH(QString, writtenLater);
    QFETCH(QString, columns);
    QFETCH(bool, likeFreshStart);
    QFETCH(bool, hot);

    HotReloadHarness harness(true);
    if (!writtenLater.isEmpty()) {
        harness.setHistory([writtenLater](QObject *root) {
            QObject *written = HotReloadHarness::findNamed(root, writtenLater);
            QVERIFY2(written, qPrintable(writtenLater));
            QVERIFY(written->setProperty("col", 9));
        });
    }
    QVERIFY(harness.load({{"qml/Main.qml", main}, {"qml/Crate.qml", crate}}));
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Crate.qml", QByteArray(crate).replace("col: 0", "col: 6")}});
    QVERIFY2(result.hot == hot, qPrintable(result.log));
    compareColumns(harness.liveRoot(), columns);
    if (likeFreshStart)
        QVERIFY2(result.live == result.fresh,
                 HotReloadHarness::difference(result.live, result.fresh).constData());
}

namespace {
// A port of the loopback interface that nothing listens on now.
quint16 freePort()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost) ? server.serverPort() : 0;
}

// Whether a client reaches a WebSocket server at url.
bool reaches(const QUrl &url)
{
    QWebSocket socket;
    bool failed = false;
    QObject::connect(&socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error),
                     [&failed] { failed = true; });
    socket.open(url);
    const auto answered
            = [&] { return failed || socket.state() == QAbstractSocket::ConnectedState; };
    return QTest::qWaitFor(answered, 5000) && !failed;
}

// What the WebSocket servers and sockets under root do, once the sockets have come to a state
// they stay in: whether each server listens, where, and whether a client reaches it there; and
// where each socket is, and whether it is open.
QString network(QObject *root)
{
    QStringList lines;
    const QList<QObject *> objects = root->findChildren<QObject *>();
    for (QObject *object : objects) {
        if (object->inherits("QQmlWebSocketServer")) {
            const QUrl url = object->property("url").toUrl();
            const bool reached = reaches(url);
            lines << QStringLiteral("server %1 listen %2 reached %3")
                             .arg(url.toString(), object->property("listen").toString())
                             .arg(reached);
        } else if (object->inherits("QQmlWebSocket")
                   && !object->parent()->inherits("QQmlWebSocketServer")) {
            // A socket the document declares, not one a server made for a client.
            const auto settled = [object] {
                const int status = object->property("status").toInt();
                return status != 0 && status != 2; // neither connecting nor closing
            };
            if (!QTest::qWaitFor(settled, 5000))
                lines << QStringLiteral("socket still connecting or closing");
            lines << QStringLiteral("socket %1 active %2 status %3")
                             .arg(object->property("url").toString(),
                                  object->property("active").toString(),
                                  object->property("status").toString());
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Switches the servers and sockets under root off, so that the ports are free for a fresh start.
void switchOff(QObject *root)
{
    const QList<QObject *> objects = root->findChildren<QObject *>();
    for (QObject *object : objects) {
        if (object->inherits("QQmlWebSocketServer"))
            object->setProperty("listen", false);
        else if (object->inherits("QQmlWebSocket"))
            object->setProperty("active", false);
    }
}
} // namespace

void tst_HotReloadRunningState::switchedOnObjectEdited_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("reason"); // empty: the save stays hot

    const QByteArray first = QByteArray::number(freePort());
    const QByteArray second = QByteArray::number(freePort());
    const auto server = [](const QByteArray &port) {
        return "    Servers.WebSocketServer { host: \"127.0.0.1\"; port: " + port
                + "; listen: true }\n";
    };
    const auto network = [](const QByteArray &body) {
        return window(body, "import QtWebSockets 1.1 as Servers\nimport Zento 3.0\n");
    };
    QTest::newRow("listening server's port edited")
            << network(server(first)) << network(server(second)) << QString();
    // Switched on by a binding, the server is on where the binding says so, which is not known
    // before the save is applied.
    const QByteArray bound = "    property bool online: true\n"
                             "    Servers.WebSocketServer { host: \"127.0.0.1\"; port: %1; "
                             "listen: root.online }\n";
    QTest::newRow("server listening by a binding, its port edited")
            << network(QByteArray(bound).replace("%1", first))
            << network(QByteArray(bound).replace("%1", second))
            << QStringLiteral("the port of the WebSocketServer was edited while it is on "
                              "(listen), which it takes only when it is switched on, and the "
                              "saved file does not switch it on itself");
    const QByteArray socket = "    WebSocket { url: \"ws://127.0.0.1:%1\"; active: true }\n";
    QTest::newRow("active socket's url edited")
            << network(server(first) + server(second) + QByteArray(socket).replace("%1", first))
            << network(server(first) + server(second) + QByteArray(socket).replace("%1", second))
            << QString();
    const QByteArray qtSocket = "    Servers." + socket.mid(4);
    QTest::newRow("active socket of QtWebSockets' url edited")
            << network(server(first) + server(second) + QByteArray(qtSocket).replace("%1", first))
            << network(server(first) + server(second) + QByteArray(qtSocket).replace("%1", second))
            << QString();
    const QByteArray inactive = QByteArray(socket).replace("true", "false");
    QTest::newRow("inactive socket's url edited")
            << network(server(first) + server(second) + QByteArray(inactive).replace("%1", first))
            << network(server(first) + server(second) + QByteArray(inactive).replace("%1", second))
            << QString();
}

// Objects that act on their values only when they are made or switched on (a server listening,
// a socket active) do what a fresh start of the saved file does. The running tree lets its ports
// go once it has shown what it does, for the fresh start to take them.
void tst_HotReloadRunningState::switchedOnObjectEdited()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, reason);

    HotReloadHarness harness(true);
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    QStringList summaries; // the running tree's, then the fresh start's
    harness.setAfterReload([&summaries](QObject *root) {
        summaries << network(root);
        switchOff(root);
    });
    // The input reaches the running tree, shown already, then the fresh start.
    int inputs = 0;
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", after}}, [&summaries, &inputs](QObject *root) {
                  if (++inputs == 2)
                      summaries << network(root);
              });
    // Hot, or reloaded in full for the reason given.
    const QString said = reason.isEmpty() ? QString() : "Cannot use hot reload: " + reason;
    QVERIFY2(result.hot == reason.isEmpty() && result.log.contains(said), qPrintable(result.log));
    QCOMPARE(summaries.size(), 2);
    QCOMPARE(summaries.at(0), summaries.at(1));
}

namespace {

// A crate scene whose root runs act() on request; root.input feeds the bindings of bound(k).
QByteArray makingScene(const QByteArray &make, const QByteArray &act = QByteArray())
{
    return crateScene(make,
                      "    function bound(k) { return Qt.binding(function() { return root.input "
                      "+ k }) }\n    function act() { "
                              + act + " }\n",
                      true);
}
} // namespace

// What a fresh start that makes the objects the same way shows, the running objects show after
// a save of their type's default: a binding they were given stays a binding, an entity the
// manager took from its pool keeps what it was made with again, and the values a text made by
// Qt.createQmlObject declares are its own.
void tst_HotReloadRunningState::madeValuesKeptLikeFreshStart_data()
{
    QTest::addColumn<QByteArray>("crate");
    QTest::addColumn<QByteArray>("main");
    QTest::addColumn<QString>("columnsAfterInput"); // after root.input = 3

    QTest::newRow("binding given when made")
            << plainCrate
            << makingScene("crate.createObject(scene, { objectName: \"made\" + i, "
                           "col: root.bound(i) })",
                           "root.input = 2")
            << QStringLiteral("made0=3,made1=4,made2=5,declared=7");
    const QByteArray pooledCrate = QByteArray(entityCrate)
                                           .replace("entityType: \"crate\";",
                                                    "entityType: \"crate\"; "
                                                    "poolingEnabled: true;");
    QTest::newRow("entity taken from the pool")
            << pooledCrate
            << makingScene("entityManager.createEntityFromUrlWithProperties("
                           "Qt.resolvedUrl(\"Crate.qml\"), "
                           "{ objectName: \"made\" + i, entityId: \"made\" + i, col: i + 1 })",
                           "entityManager.removeEntityById(\"made1\"); "
                           "entityManager.createEntityFromUrlWithProperties("
                           "Qt.resolvedUrl(\"Crate.qml\"), { objectName: \"reused\", "
                           "entityId: \"reused\", col: 4 })")
            << QStringLiteral("made0=1,reused=4,made2=3,declared=7");
    QTest::newRow("Qt.createQmlObject's text")
            << plainCrate
            << makingScene("Qt.createQmlObject('import QtQuick 2.12; Crate { objectName: \"made'"
                           " + i + '\"; col: ' + (i + 1) + ' }', scene)")
            << QStringLiteral("made0=1,made1=2,made2=3,declared=7");
}

void tst_HotReloadRunningState::madeValuesKeptLikeFreshStart()
{
    QFETCH(QByteArray, crate);
    QFETCH(QByteArray, main);
    QFETCH(QString, columnsAfterInput);

    HotReloadHarness harness(true);
    harness.setHistory([](QObject *root) {
        // As the client publishes it: the SDK's pools tell it what they hand out again.
        qmlContext(root)->engine()->rootContext()->setContextProperty(
                QStringLiteral("orvixQmlLifeContextProperty"), new LiveToolsMarker(root));
        QVERIFY(QMetaObject::invokeMethod(root, "act"));
    });
    QVERIFY(harness.load({{"qml/Main.qml", main}, {"qml/Crate.qml", crate}}));
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Crate.qml", QByteArray(crate).replace("col: 0", "col: 6")}},
                            [](QObject *root) { QVERIFY(root->setProperty("input", 3)); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
    QVERIFY2(result.liveAfterInput == result.freshAfterInput,
             HotReloadHarness::difference(result.liveAfterInput, result.freshAfterInput)
                     .constData());
    compareColumns(harness.liveRoot(), columnsAfterInput);
}

// Objects that code made without a parent, or with no object as the parent, are the project's
// objects all the same: they take the save of their type's file as a fresh start makes them,
// keeping only what they were given.
void tst_HotReloadRunningState::looseMadeObjectsTakeEdits()
{
    const QByteArray main = app("    property QtObject withoutParent\n"
                                "    property QtObject givenNumber\n"
                                "    Component.onCompleted: { var crate = "
                                "Qt.createComponent(\"Crate.qml\")\n"
                                "        withoutParent = crate.createObject()\n"
                                "        givenNumber = crate.createObject(5, { col: 3 }) }");
    HotReloadHarness harness(true);
    QVERIFY(harness.load({{"qml/Main.qml", main}, {"qml/Crate.qml", plainCrate}}));
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Crate.qml",
                              QByteArray(plainCrate)
                                      .replace("col: 0", "col: 6")
                                      .replace("width: 20", "width: 25")}});
    QVERIFY2(result.hot, qPrintable(result.log));
    QObject *withoutParent = harness.liveRoot()->property("withoutParent").value<QObject *>();
    QObject *givenNumber = harness.liveRoot()->property("givenNumber").value<QObject *>();
    QVERIFY(withoutParent && givenNumber);
    QCOMPARE(withoutParent->property("col").toInt(), 6);
    QCOMPARE(withoutParent->property("width").toReal(), 25.0);
    QCOMPARE(givenNumber->property("col").toInt(), 3);
    QCOMPARE(givenNumber->property("width").toReal(), 25.0);
}

namespace {
// Scenes that make boxes in ways the program can tell apart from outside; its result says what
// it saw, and the warnings are Qt's.
const QByteArray unseenBox = "import QtQuick 2.12\nRectangle { property int level: 1 }\n";

QByteArray unseenScene(const QByteArray &make)
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\nWindow {\n    id: window\n"
           "    property string result\n    Item { id: root }\n"
           "    Component.onCompleted: { var box = Qt.createComponent(\"Box.qml\")\n        "
            + make + "\n    }\n}\n";
}

struct UnseenCase
{
    const char *name;
    QByteArray scene;
};

QVector<UnseenCase> unseenCases()
{
    return {
            {"values read once",
             unseenScene(
                     "var reads = 0; box.createObject(root, { get level() { reads++; return 7 } });"
                     " var traps = 0; box.createObject(root, new Proxy({ level: 3 }, "
                     "{ ownKeys: function(t) { traps++; return Reflect.ownKeys(t) } }));"
                     " window.result = \"reads \" + reads + \", traps \" + traps")},
            {"getter that throws",
             unseenScene("try { var made = box.createObject(root, "
                         "{ get level() { throw new Error(\"boom\") } });"
                         " window.result = made ? \"level \" + made.level : \"none\" }"
                         " catch (e) { window.result = \"thrown \" + e.message }")},
            {"values that are no object",
             unseenScene("var made = box.createObject(root, 5); "
                         "var incubator = box.incubateObject(root, [1]); "
                         "window.result = String(made) + \", \" + String(incubator)")},
    };
}

// What the scene shows: its result and the warnings about makings logged while it ran.
QString shown(QObject *root, const QStringList &logged)
{
    QStringList lines {root ? root->property("result").toString() : QStringLiteral("no root")};
    for (const QString &line : logged) {
        if (line.contains(QLatin1String("createObject")))
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

void tst_HotReloadRunningState::initTestCase()
{
    // Plain Qt, before any live engine watches the components of the process.
    for (const UnseenCase &unseen : unseenCases()) {
        QTemporaryDir dir;
        QFile box(dir.filePath(QStringLiteral("Box.qml")));
        QVERIFY(box.open(QIODevice::WriteOnly));
        box.write(unseenBox);
        box.close();
        QFile main(dir.filePath(QStringLiteral("Main.qml")));
        QVERIFY(main.open(QIODevice::WriteOnly));
        main.write(unseen.scene);
        main.close();
        QQmlEngine engine;
        QStringList logged;
        const LogCapture capture(&logged);
        QQmlComponent component(&engine, QUrl::fromLocalFile(main.fileName()));
        QScopedPointer<QObject> root(component.create());
        m_plainQt.insert(QLatin1String(unseen.name), shown(root.data(), logged));
    }
}

// The program sees no watch on the objects it makes: its values are read once, by Qt, and what
// Qt does with them and warns of is what plain Qt does.
void tst_HotReloadRunningState::makingSeenAsQtShowsIt_data()
{
    QTest::addColumn<QByteArray>("scene");
    for (const UnseenCase &unseen : unseenCases())
        QTest::newRow(unseen.name) << unseen.scene;
}

void tst_HotReloadRunningState::makingSeenAsQtShowsIt()
{
    QFETCH(QByteArray, scene);

    HotReloadHarness harness;
    QStringList logged;
    const LogCapture capture(&logged);
    QVERIFY(harness.load({{"qml/Main.qml", scene}, {"qml/Box.qml", unseenBox}}));
    QCOMPARE(shown(harness.liveRoot(), logged),
             m_plainQt.value(QLatin1String(QTest::currentDataTag())));
}

namespace {
// A sprite sheet of four 10 x 10 frames in a row, each of its own colour.
QByteArray spriteSheet()
{
    QImage sheet(40, 10, QImage::Format_ARGB32);
    const Qt::GlobalColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int frame = 0; frame < 4; ++frame) {
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x)
                sheet.setPixelColor(frame * 10 + x, y, QColor(colors[frame]));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    sheet.save(&buffer, "PNG");
    return png;
}
} // namespace

void tst_HotReloadRunningState::pausedSpriteFrameKept_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // %1: the sprite's type and its values.
    const QByteArray scene = "    %1 { id: sprite; objectName: \"sprite\"; "
                             "source: \"sheet.png\"\n"
                             "        frameWidth: 10; frameHeight: 10; frameCount: 4; %2 }\n"
                             "    function act() { sprite.pause(); sprite.currentFrame = 2 }\n";
    const auto sprite = [&scene](const char *type, const char *values, bool sdk) {
        const QByteArray body = QByteArray(scene).replace("%1", type).replace("%2", values);
        return sdk ? app(body) : window(body);
    };
    const struct
    {
        const char *name;
        const char *type;
        bool sdk;
    } kinds[] = {{"Qt's", "AnimatedSprite", false}, {"the SDK's", "AnimatedSprite", true}};
    for (const auto &kind : kinds) {
        QTest::addRow("%s paused sprite, its frame rate edited", kind.name)
                << sprite(kind.type, "frameRate: 10", kind.sdk)
                << sprite(kind.type, "frameRate: 5", kind.sdk);
        QTest::addRow("%s paused sprite, its frame rate bound anew", kind.name)
                << sprite(kind.type, "frameRate: 10", kind.sdk)
                << sprite(kind.type, "frameRate: root.input * 5", kind.sdk);
        QTest::addRow("%s paused sprite, its frame duration edited", kind.name)
                << sprite(kind.type, "frameDuration: 100", kind.sdk)
                << sprite(kind.type, "frameDuration: 200", kind.sdk);
    }
}

// A sprite that code paused on a frame shows that frame after a save of its speed, as a fresh
// start on which the same code ran shows it.
void tst_HotReloadRunningState::pausedSpriteFrameKept()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    HotReloadHarness harness(true);
    harness.setHistory([](QObject *root) { QVERIFY(QMetaObject::invokeMethod(root, "act")); });
    const QByteArray sheet = spriteSheet();
    QVERIFY(harness.load({{"qml/Main.qml", before}, {"qml/sheet.png", sheet}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}});
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
    QObject *sprite = HotReloadHarness::findNamed(harness.liveRoot(), QStringLiteral("sprite"));
    QVERIFY(sprite);
    QCOMPARE(sprite->property("currentFrame").toInt(), 2);
    QVERIFY(sprite->property("paused").toBool());
}

QTEST_MAIN(tst_HotReloadRunningState)
#include "tst_hotreloadrunningstate.moc"
