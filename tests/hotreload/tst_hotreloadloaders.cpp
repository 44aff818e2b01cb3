#include <hotreloadharness.h>

#include <QtCore/qmetaobject.h>
#include <QtQml/qqmllist.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qtest.h>

// What a Loader shows from a Component written in place (a sourceComponent, the content of a
// NavigationItem or of a tab) stays when a save edits inside it, or edits a project type it
// uses: what the user typed, the pages pushed on a stack inside it and the tab chosen stay, as a
// fresh start on which the user did the same shows them, and the Loader makes the saved version
// when it loads again. Each case loads a project, lets the user act, saves, and requires the
// running tree, which must stay hot, to equal that fresh start; then both answer an input the
// same way.
class tst_HotReloadLoaders : public QObject
{
    Q_OBJECT
private slots:
    void shownItemKept_data();
    void shownItemKept();
    void itemThatCannotBeKept();
    void menuBarStaysAboveTheApp_data();
    void menuBarStaysAboveTheApp();
};

Q_DECLARE_METATYPE(HotReloadHarness::Files)

namespace {
const QByteArray header = "import QtQuick 2.12\nimport QtQuick.Window 2.12\n";

QByteArray window(const QByteArray &body, const QByteArray &imports = QByteArray())
{
    return header + imports
            + "Window {\n    id: root\n    objectName: \"root\"\n    width: 300; height: 400\n"
            + body + "\n}\n";
}

// A window with the component library: the pages of an app, without the live client's menus
// that an App's menu bar gets and a fresh start's has not.
QByteArray app(const QByteArray &body)
{
    return window(body, "import Zento 3.0\n");
}

QObject *findNamed(QObject *root, const QString &name)
{
    QObject *found = nullptr;
    // The component library builds tabs on later turns of the event loop, and a fresh start is
    // acted on as soon as it is made.
    const bool made = QTest::qWaitFor(
            [&] { return (found = root->findChild<QObject *>(name)) != nullptr; }, 5000);
    return made ? found : nullptr;
}

// The tab control standing alone, or a navigation's.
QObject *tabControl(QObject *root)
{
    QObject *tabs = nullptr;
    const bool made = QTest::qWaitFor(
            [&] {
                QObject *navigation = root->findChild<QObject *>(QStringLiteral("nav"));
                tabs = navigation ? navigation->property("tabs").value<QObject *>()
                                  : root->findChild<QObject *>(QStringLiteral("tabs"));
                return tabs != nullptr;
            },
            5000);
    return made ? tabs : nullptr;
}

// Steps of what the user does, in order: "type:<name>" types into the field of that object
// name, "click:<name>" clicks the button, "tab:<title>" chooses the tab,
// "toggle:<name>" turns the Loader of that name off and on again.
void act(QObject *root, const QStringList &steps)
{
    for (const QString &step : steps) {
        // A fresh start is acted on as soon as it is made: its pages find their stack a few
        // turns later.
        QTest::qWait(200);
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        const QString name = step.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("tab")) {
            QObject *tabs = tabControl(root);
            QVERIFY2(tabs, "no tab control");
            const QVariantList list = tabs->property("__tabs").toList();
            int index = -1;
            for (int i = 0; i < list.size() && index < 0; ++i) {
                if (list.at(i).value<QObject *>()->property("title").toString() == name)
                    index = i;
            }
            QVERIFY2(index >= 0, qPrintable(step));
            QVERIFY(QMetaObject::invokeMethod(
                    tabs, "tabClicked", Q_ARG(QQuickItem *, list.at(index).value<QQuickItem *>()),
                    Q_ARG(int, index)));
        } else {
            QObject *object = findNamed(root, name);
            QVERIFY2(object, qPrintable(step));
            if (what == QLatin1String("type")) {
                QVERIFY(QMetaObject::invokeMethod(object, "insert", Q_ARG(int, 0),
                                                  Q_ARG(QString, QStringLiteral("typed "))));
            } else if (what == QLatin1String("click")) {
                QVERIFY(QMetaObject::invokeMethod(object, "clicked"));
            } else if (what == QLatin1String("toggle")) {
                QVERIFY(object->setProperty("active", false));
                QVERIFY(object->setProperty("active", true));
            }
        }
        QCoreApplication::processEvents();
    }
}

const QByteArray profile
        = "    Navigation { objectName: \"nav\"\n"
          "        NavigationItem { title: \"Profile\"; icon: IconType.user\n"
          "            NavigationStack {\n"
          "                Page { objectName: \"profilePage\"; title: \"Profile\"\n"
          "                    Column {\n"
          "                        AppTextField { objectName: \"name\"; "
          "placeholderText: \"Display name\" }\n"
          "                        AppButton { objectName: \"contacts\"; text: \"Contacts\"\n"
          "                            onClicked: navigationStack.push(contactsPage) } } } } }\n"
          "        NavigationItem { title: \"Settings\"; icon: IconType.gear\n"
          "            NavigationStack { Page { title: \"Settings\"\n"
          "                Text { objectName: \"settingsText\"; text: \"Settings\" } } } } }\n"
          "    Component { id: contactsPage; Page { title: \"Contacts\"\n"
          "        AppTextField { objectName: \"search\" } } }";

const QByteArray rootPage = "import QtQuick 2.12\nimport Zento 3.0\n"
                            "Page { title: \"Root\"\n"
                            "    AppButton { objectName: \"open\"; text: \"Open\"\n"
                            "        onClicked: navigationStack.push(detail) }\n"
                            "    Component { id: detail\n"
                            "        Page { title: \"Detail\"\n"
                            "            AppTextField { objectName: \"draft\" } } }\n"
                            "}\n";

const QByteArray sections = "    Navigation { objectName: \"nav\"\n"
                            "        NavigationItem { title: \"Home\"; icon: IconType.home\n"
                            "            NavigationStack { RootPage { } } }\n"
                            "        NavigationItem { title: \"More\"; icon: IconType.gear\n"
                            "            NavigationStack { Page { title: \"More\" } } } }";

const QByteArray loader = "    Loader { objectName: \"loader\"\n"
                          "        sourceComponent: Component {\n"
                          "            Column {\n"
                          "                TextField { objectName: \"field\" }\n"
                          "                Text { objectName: \"hint\"; text: \"hint\" } } } }";

const QByteArray tabs = "    TabControl { objectName: \"tabs\"; anchors.fill: parent\n"
                        "        NavigationItem { title: \"Inbox\"\n"
                        "            Column { AppTextField { objectName: \"inboxField\" }\n"
                        "                Text { text: \"inbox hint\" } } }\n"
                        "        NavigationItem { title: \"Archive\"\n"
                        "            Column { AppTextField { objectName: \"archiveField\" }\n"
                        "                Text { objectName: \"archiveHint\"; "
                        "text: \"archive hint\" } } } }";
} // namespace

void tst_HotReloadLoaders::shownItemKept_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("saved");
    QTest::addColumn<bool>("sdk");
    QTest::addColumn<QStringList>("history"); // what the user did before the save
    QTest::addColumn<QStringList>("input"); // what the user does after it
    // The values that show that the user's work stayed, as "name.property=value", the property
    // read through the objects that properties hold ("nav.currentNavigationItem.title=Home").
    QTest::addColumn<QStringList>("kept");

    const QByteArray controls = "import QtQuick.Controls 2.12\n";
    QTest::newRow("plain Loader, hint edited after typing")
            << Files {{"qml/Main.qml", window(loader, controls)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(loader).replace("\"hint\" }", "\"new hint\" }"),
                              controls)}}
            << false << QStringList {"type:field"} << QStringList()
            << QStringList {"field.text=typed ", "hint.text=new hint"};
    const QByteArray inlineLoader
            = QByteArray(loader)
                      .replace("sourceComponent: Component {\n", "sourceComponent:\n")
                      .replace("} } } }", "} } }");
    QTest::newRow("Loader with its object written in place, hint edited after typing")
            << Files {{"qml/Main.qml", window(inlineLoader, controls)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(inlineLoader).replace("\"hint\" }", "\"new hint\" }"),
                              controls)}}
            << false << QStringList {"type:field"} << QStringList()
            << QStringList {"field.text=typed ", "hint.text=new hint"};
    QTest::newRow("plain Loader, object added after typing")
            << Files {{"qml/Main.qml", window(loader, controls)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(loader).replace("\"hint\" }",
                                                         "\"hint\" }\n                Text { "
                                                         "objectName: \"added\"; text: \"more\" }"),
                              controls)}}
            << false << QStringList {"type:field"} << QStringList()
            << QStringList {"field.text=typed ", "added.text=more"};
    const QByteArray named = QByteArray(loader)
                                     .replace("sourceComponent: Component {\n",
                                              "sourceComponent: form }\n    Component { id: form\n")
                                     .replace("} } } }", "} } }");
    QTest::newRow("Loader of a Component with id, hint edited after typing")
            << Files {{"qml/Main.qml", window(named, controls)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(named).replace("\"hint\" }", "\"new hint\" }"), controls)}}
            << false << QStringList {"type:field"} << QStringList {}
            << QStringList {"field.text=typed ", "hint.text=new hint"};
    QTest::newRow("plain Loader, made again after the save")
            << Files {{"qml/Main.qml", window(loader, controls)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(loader).replace("\"hint\" }", "\"new hint\" }"),
                              controls)}}
            << false << QStringList {"type:field"} << QStringList {"toggle:loader"}
            << QStringList {"field.text=", "hint.text=new hint"};

    // A value taken out of an object that a Component in place makes goes back to the one the
    // object's type gives it, not to the one of the document's root or of a plain item.
    const QByteArray hintType = "import QtQuick 2.12\nText { text: \"from the type\" }\n";
    const QByteArray typed = "    Loader { objectName: \"loader\"\n"
                             "        sourceComponent: Component { Hint { objectName: \"hint\"\n"
                             "            text: \"given\" } } }";
    QTest::newRow("plain Loader, a value its project type gives taken out")
            << Files {{"qml/Main.qml", window(typed)}, {"qml/Hint.qml", hintType}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(typed).replace("\n            text: \"given\"", ""))}}
            << false << QStringList() << QStringList {} << QStringList {"hint.text=from the type"};
    const QByteArray namedStack
            = "    Navigation { objectName: \"nav\"\n"
              "        NavigationItem { title: \"Home\"\n"
              "            NavigationStack { objectName: \"mainStack\"\n"
              "                Page { objectName: \"home\"; title: \"Home\" } } } }";
    QTest::newRow("navigation stack named by the app, its name taken out")
            << Files {{"qml/Main.qml", app(namedStack)}}
            << Files {{"qml/Main.qml",
                       app(QByteArray(namedStack).replace(" objectName: \"mainStack\"", ""))}}
            << true << QStringList() << QStringList()
            << QStringList {"home.navigationStack.objectName=_NavigationStack",
                            "home.navigationStack.depth=1",
                            "nav.currentNavigationItem.navigationStack.depth=1"};

    const QByteArray edited = QByteArray(profile).replace("text: \"Contacts\"", "text: \"People\"");
    QTest::newRow("navigation page, button text edited after typing and a push")
            << Files {{"qml/Main.qml", app(profile)}} << Files {{"qml/Main.qml", app(edited)}}
            << true << QStringList {"type:name", "click:contacts", "type:search"} << QStringList()
            << QStringList {"name.text=typed ", "contacts.text=People", "search.text=typed "};
    QTest::newRow("navigation page, other section chosen, button text edited")
            << Files {{"qml/Main.qml", app(profile)}} << Files {{"qml/Main.qml", app(edited)}}
            << true << QStringList {"type:name", "click:contacts", "type:search", "tab:Settings"}
            << QStringList {"tab:Profile"}
            << QStringList {"name.text=typed ", "search.text=typed ", "nav.currentIndex=0"};
    QTest::newRow("section not shown yet, edited, then shown")
            << Files {{"qml/Main.qml", app(profile)}}
            << Files {{"qml/Main.qml",
                       app(QByteArray(profile).replace("text: \"Settings\" }",
                                                       "text: \"Preferences\" }"))}}
            << true << QStringList {"type:name"} << QStringList {"tab:Settings"}
            << QStringList {"name.text=typed "};

    const QByteArray typeFile = QByteArray(rootPage).replace("\"Root\"", "\"Start\"");
    QTest::newRow("navigation page of a project type, its file edited after a push")
            << Files {{"qml/Main.qml", app(sections)}, {"qml/RootPage.qml", rootPage}}
            << Files {{"qml/RootPage.qml", typeFile}} << true
            << QStringList {"click:open", "type:draft"} << QStringList()
            << QStringList {"draft.text=typed "};
    QTest::newRow("navigation page of a project type, edited in the other section")
            << Files {{"qml/Main.qml", app(sections)}, {"qml/RootPage.qml", rootPage}}
            << Files {{"qml/RootPage.qml", typeFile}} << true
            << QStringList {"click:open", "type:draft", "tab:More"} << QStringList {"tab:Home"}
            << QStringList {"draft.text=typed ", "nav.currentIndex=0"};

    QTest::newRow("chosen tab, edited inside its content after typing")
            << Files {{"qml/Main.qml", app(tabs)}}
            << Files {{"qml/Main.qml",
                       app(QByteArray(tabs).replace("\"archive hint\"", "\"archive tip\""))}}
            << true << QStringList {"tab:Archive", "type:archiveField"} << QStringList()
            << QStringList {"archiveField.text=typed ", "archiveHint.text=archive tip",
                            "tabs.currentIndex=1"};
    QTest::newRow("tab not shown yet, edited, then shown")
            << Files {{"qml/Main.qml", app(tabs)}}
            << Files {{"qml/Main.qml",
                       app(QByteArray(tabs).replace("\"archive hint\"", "\"archive tip\""))}}
            << true << QStringList {"type:inboxField"} << QStringList {"tab:Archive"}
            << QStringList {"inboxField.text=typed ", "archiveHint.text=archive tip"};
}

void tst_HotReloadLoaders::shownItemKept()
{
    using Files = HotReloadHarness::Files;
    QFETCH(Files, before);
    QFETCH(Files, saved);
    QFETCH(bool, sdk);
    QFETCH(QStringList, history);
    QFETCH(QStringList, input);
    QFETCH(QStringList, kept);

    HotReloadHarness harness(sdk);
    harness.setHistory([&history](QObject *root) { act(root, history); });
    QVERIFY(harness.load(before));
    QStringList shown; // the kept values of the running tree, then of the fresh start
    const HotReloadHarness::Result result = harness.apply(saved, [&](QObject *root) {
        act(root, input);
        // Pushed pages and shown tabs settle over a few turns.
        QTest::qWait(sdk ? 600 : 50);
        QStringList values;
        for (const QString &entry : kept) {
            const QString path = entry.section(QLatin1Char('='), 0, 0);
            const QStringList names = path.split(QLatin1Char('.'));
            QVariant value = QVariant::fromValue(findNamed(root, names.first()));
            for (int i = 1; i < names.size(); ++i) {
                QObject *object = value.value<QObject *>();
                value = object ? object->property(qPrintable(names.at(i))) : QVariant();
            }
            values << path + QLatin1Char('=')
                            + (value.isValid() ? value.toString() : QStringLiteral("<none>"));
        }
        shown << values.join(QLatin1String(", "));
    });
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(!result.log.contains(QLatin1String("Cannot use hot reload")), qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
    QVERIFY2(result.liveAfterInput == result.freshAfterInput,
             HotReloadHarness::difference(result.liveAfterInput, result.freshAfterInput)
                     .constData());
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1), kept.join(QLatin1String(", ")));
    QCOMPARE(shown.at(0), shown.at(1));
}

// Code that runs only when the shown item is made, edited: the item the Loader shows ran the old
// code, so it cannot be kept as a fresh start shows it; the save reloads in full and says why.
void tst_HotReloadLoaders::itemThatCannotBeKept()
{
    const QByteArray shown = "    Loader { objectName: \"l\"\n"
                             "        sourceComponent: Component { Rectangle { height: 10\n"
                             "            Component.onCompleted: width = 10 } } }";
    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", window(shown)}}));
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml", window(QByteArray(shown).replace("= 10 }", "= 20 }"))}});
    QVERIFY(result.loaded);
    QVERIFY2(!result.hot, qPrintable(result.log));
    QVERIFY2(result.log.contains(QLatin1String("Cannot use hot reload: ")), qPrintable(result.log));
    QVERIFY2(result.log.contains(QLatin1String("qml/Main.qml:")), qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
}

namespace {
// Where an app shows its page and the menus of its window's menu bar, visible ones only.
QString appLayout(QObject *root)
{
    auto *page = qobject_cast<QQuickItem *>(findNamed(root, QStringLiteral("page")));
    QStringList menus;
    if (QObject *bar = root->property("menuBar").value<QObject *>()) {
        const QQmlListReference list(bar, "menus");
        for (int i = 0; i < list.count(); ++i) {
            QObject *object = list.at(i);
            if (object && object->property("visible").toBool())
                menus << object->property("title").toString();
        }
    }
    return QStringLiteral("page at %1, menus [%2]")
            .arg(page ? page->mapToScene(QPointF()).y() : -1)
            .arg(menus.join(QLatin1Char(',')));
}
} // namespace

// An app's stack wrapped in a navigation by a save, or taken out of it: the page stands below
// the window's menu bar, which keeps its menus, as at a fresh start.
void tst_HotReloadLoaders::menuBarStaysAboveTheApp_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    const QByteArray stack = "    NavigationStack { Page { objectName: \"page\"; title: \"A\" } }";
    const QByteArray wrapped = "    Navigation { NavigationItem { title: \"A\"\n"
                               "        NavigationStack { Page { objectName: \"page\"; "
                               "title: \"A\" } } } }";
    const auto inApp = [](const QByteArray &body) {
        return header + "import Zento 3.0\nApp {\n" + body + "\n}\n";
    };
    QTest::newRow("stack wrapped in a navigation") << inApp(stack) << inApp(wrapped);
    QTest::newRow("stack taken out of a navigation") << inApp(wrapped) << inApp(stack);
}

void tst_HotReloadLoaders::menuBarStaysAboveTheApp()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    HotReloadHarness harness(true);
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const QString started = appLayout(harness.liveRoot());
    QVERIFY2(started.contains(QLatin1String("File,")) && started.endsWith(",Options,Actions]"),
             qPrintable(started));
    QStringList layouts; // the running app's, then the fresh start's
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml", after}}, [&layouts](QObject *root) { layouts << appLayout(root); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(layouts.size(), 2);
    // The running window has the live client's own menus besides the app's.
    QCOMPARE(layouts.at(0), started);
    QCOMPARE(layouts.at(0), QString(layouts.at(1)).replace("]", ",Options,Actions]"));
}

QTEST_MAIN(tst_HotReloadLoaders)
#include "tst_hotreloadloaders.moc"
