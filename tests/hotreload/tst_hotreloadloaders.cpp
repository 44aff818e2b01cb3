#include <hotreloadharness.h>

#include <zentoliveengine.h>

#include <QtCore/qmetaobject.h>
#include <QtCore/qregularexpression.h>
#include <QtQml/qqmlerror.h>
#include <QtQml/qqmllist.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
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
    void sectionsChangedAroundPushKept_data();
    void sectionsChangedAroundPushKept();
    void itemThatCannotBeKept();
    void viewPartKept_data();
    void viewPartKept();
    void viewPartMadeAnew_data();
    void viewPartMadeAnew();
    void componentErrorsNameTheirLines_data();
    void componentErrorsNameTheirLines();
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
// name, "click:<name>" clicks the button, "tab:<title>" (or "tab:#<index>") chooses the tab,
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
            // "#<n>" names the tab by its place, for a title the save changes.
            if (name.startsWith(QLatin1Char('#')))
                index = name.mid(1).toInt();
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

// The values named as "name.property" (read through the objects that properties hold), as
// "name.property=value" joined by commas.
QString keptValues(QObject *root, const QStringList &kept)
{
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
    return values.join(QLatin1String(", "));
}

// The second section holds the button that pushes a page; the first is a plain page.
const QByteArray orders = "    Navigation { objectName: \"nav\"\n"
                          "        NavigationItem { title: \"Home\"; icon: IconType.home\n"
                          "            NavigationStack { Page { title: \"Home\"\n"
                          "                AppText { text: \"Welcome back\" } } } }\n"
                          "        NavigationItem { title: \"Orders\"; icon: IconType.truck\n"
                          "            NavigationStack {\n"
                          "                Page { title: \"Orders\"\n"
                          "                    AppButton { objectName: \"open\"; text: \"Open\"\n"
                          "                        onClicked: navigationStack.push(orderPage) }\n"
                          "                    AppText { objectName: \"ordersText\"; y: 60; "
                          "text: \"Your recent orders\" } } } } }\n"
                          "    Component { id: orderPage; Page { title: \"Order 1042\"\n"
                          "        AppTextField { objectName: \"note\" } } }";

// The save: the root page of the second section edited.
const QByteArray ordersEdited
        = QByteArray(orders)
                  .replace("title: \"Orders\"\n", "title: \"My orders\"\n")
                  .replace("\"Your recent orders\"", "\"Orders of the last 30 days\"");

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
    QTest::newRow("root page of the other section edited after a push there, then shown")
            << Files {{"qml/Main.qml", app(orders)}} << Files {{"qml/Main.qml", app(ordersEdited)}}
            << true << QStringList {"tab:Orders", "click:open", "type:note", "tab:Home"}
            << QStringList {"tab:Orders"}
            << QStringList {"note.text=typed ", "ordersText.text=Orders of the last 30 days",
                            "nav.currentIndex=1", "nav.currentNavigationItem.title=Orders",
                            "nav.currentNavigationItem.navigationStack.depth=2"};
    // The same save in the sections' other setups: the sections in a drawer, and tabs of a
    // tab control standing alone.
    const QByteArray navigation = "Navigation { objectName: \"nav\"";
    const struct
    {
        const char *tag;
        QByteArray opening;
        QStringList kept;
    } setups[] = {{"drawer: root page of the other section edited after a push there",
                   navigation + "; navigationMode: navigationModeDrawer",
                   {"note.text=typed ", "ordersText.text=Orders of the last 30 days",
                    "nav.currentIndex=1", "nav.currentNavigationItem.navigationStack.depth=2"}},
                  {"tab control: root page of the other tab edited after a push there",
                   "TabControl { objectName: \"tabs\"; anchors.fill: parent",
                   {"note.text=typed ", "ordersText.text=Orders of the last 30 days",
                    "tabs.currentIndex=1", "tabs.currentTab.title=Orders",
                    "tabs.currentTab.navigationStack.depth=2"}}};
    for (const auto &setup : setups)
        QTest::newRow(setup.tag)
                << Files {{"qml/Main.qml",
                           app(QByteArray(orders).replace(navigation, setup.opening))}}
                << Files {{"qml/Main.qml",
                           app(QByteArray(ordersEdited).replace(navigation, setup.opening))}}
                << true << QStringList {"tab:Orders", "click:open", "type:note", "tab:Home"}
                << QStringList {"tab:Orders"} << setup.kept;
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
        shown << keptValues(root, kept);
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

// A save that adds a section before the one where the user pushed a page, or renames that
// section, while it edits the section's root page: the sections, the current one, its stack and
// what the user typed are those of a fresh start with the same actions. (The trees are not
// compared whole: the component library makes its tab buttons and drawer rows anew when the
// sections change, and their Behaviors make their animations only when they first animate.)
void tst_HotReloadLoaders::sectionsChangedAroundPushKept_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("saved");
    QTest::addColumn<QStringList>("history"); // what the user did before the save
    QTest::addColumn<QStringList>("input"); // what the user does after it
    QTest::addColumn<QStringList>("kept");

    const QByteArray offers = "        NavigationItem { title: \"Offers\"; icon: IconType.tag\n"
                              "            NavigationStack { Page { title: \"Offers\" } } }\n"
                              "        NavigationItem { title: \"Orders\"";
    QTest::newRow("section inserted before the one with the pushed page")
            << Files {{"qml/Main.qml", app(orders)}}
            << Files {{"qml/Main.qml",
                       app(QByteArray(ordersEdited)
                                   .replace("        NavigationItem { title: \"Orders\"", offers))}}
            << QStringList {"tab:Orders", "click:open", "type:note", "tab:Home"}
            << QStringList {"tab:Orders"}
            << QStringList {"note.text=typed ", "ordersText.text=Orders of the last 30 days",
                            "nav.currentIndex=2", "nav.currentNavigationItem.title=Orders",
                            "nav.currentNavigationItem.navigationStack.depth=2"};
    const QByteArray renamed = QByteArray(ordersEdited)
                                       .replace("NavigationItem { title: \"Orders\"",
                                                "NavigationItem { title: \"Purchases\"");
    QTest::newRow("section with the pushed page renamed")
            << Files {{"qml/Main.qml", app(orders)}} << Files {{"qml/Main.qml", app(renamed)}}
            << QStringList {"tab:#1", "click:open", "type:note", "tab:Home"}
            << QStringList {"tab:Purchases"}
            << QStringList {"note.text=typed ", "ordersText.text=Orders of the last 30 days",
                            "nav.currentIndex=1", "nav.currentNavigationItem.title=Purchases",
                            "nav.currentNavigationItem.navigationStack.depth=2"};
    QTest::newRow("chosen section with the pushed page renamed")
            << Files {{"qml/Main.qml", app(orders)}} << Files {{"qml/Main.qml", app(renamed)}}
            << QStringList {"tab:#1", "click:open", "type:note"} << QStringList()
            << QStringList {"note.text=typed ", "ordersText.text=Orders of the last 30 days",
                            "nav.currentIndex=1", "nav.currentNavigationItem.title=Purchases",
                            "nav.currentNavigationItem.navigationStack.depth=2"};
}

void tst_HotReloadLoaders::sectionsChangedAroundPushKept()
{
    using Files = HotReloadHarness::Files;
    QFETCH(Files, before);
    QFETCH(Files, saved);
    QFETCH(QStringList, history);
    QFETCH(QStringList, input);
    QFETCH(QStringList, kept);

    // What shows of the sections beside the kept values: the tabs' titles, the drawer's rows
    // and the current page's title.
    const QStringList sections = kept
            + QStringList {"nav.tabs.count", "nav.drawerListView.count",
                           "nav.currentNavigationItem.navigationStack.currentTitle"};
    HotReloadHarness harness(true);
    harness.setHistory([&history](QObject *root) { act(root, history); });
    QVERIFY(harness.load(before));
    QStringList shown; // of the running tree, then of the fresh start
    const HotReloadHarness::Result result = harness.apply(saved, [&](QObject *root) {
        act(root, input);
        QTest::qWait(600);
        QStringList titles;
        QObject *tabs = tabControl(root);
        for (const QVariant &tab : tabs->property("__tabs").toList())
            titles << tab.value<QObject *>()->property("title").toString();
        shown << keptValues(root, sections) + QLatin1String(", tabs ")
                        + titles.join(QLatin1Char(','));
    });
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(!result.log.contains(QLatin1String("Cannot use hot reload")), qPrintable(result.log));
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(1).startsWith(kept.join(QLatin1String(", "))), qPrintable(shown.at(1)));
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
// A part of a view that the view makes from a component written in place, holding a field
// whose width and button's handler use ids of the file; part is the view's property.
QByteArray viewWithPart(const QByteArray &view, const QByteArray &part)
{
    // The highlight stands at once where it goes, in both trees.
    QByteArray more = part.startsWith("section.") ? "; section.property: \"modelData\"" : "";
    if (part == "highlight")
        more += view == "ListView" ? "; highlightMoveDuration: 0; highlightResizeDuration: 0"
                                   : "; highlightMoveDuration: 0";
    if (view == "PathView")
        more += "\n        path: Path { startX: 150; startY: 100; PathLine { x: 150; y: 300 } }";
    return window(QByteArray("    VIEW { id: list; objectName: \"list\"; anchors.fill: parent\n"
                             "        model: [\"a\", \"a\", \"a\"]SECTIONS\n"
                             "        PART: Row {\n"
                             "            TextField { id: field; objectName: \"field\"; "
                             "width: list.width / 2 }\n"
                             "            Button { objectName: \"go\"; text: \"Go\"\n"
                             "                onClicked: root.title = field.text } }\n"
                             "        delegate: Text { text: \"Row \" + index; height: 40 } }")
                          .replace("VIEW", view)
                          .replace("SECTIONS", more)
                          .replace("PART", part),
                  "import QtQuick.Controls 2.12\n");
}

const QByteArray headerPage = "import QtQuick 2.12\nimport Zento 3.0\n"
                              "ListPage { id: page; objectName: \"page\"; title: \"Header\"\n"
                              "    model: 3\n"
                              "    listView.header: Row {\n"
                              "        AppTextField { id: field; objectName: \"field\"\n"
                              "            width: page.width / 2; placeholderText: \"Type\" }\n"
                              "        AppButton { objectName: \"go\"; text: \"Go\"\n"
                              "            onClicked: page.title = field.text } }\n"
                              "    delegate: SimpleRow { text: \"Row \" + index } }\n";

QQuickItem *shownItem(QObject *root, const char *name)
{
    auto *item = qobject_cast<QQuickItem *>(findNamed(root, QString::fromLatin1(name)));
    return item && item->isVisible() ? item : nullptr;
}

// Clicks the middle of the item with the mouse.
void click(QQuickItem *item)
{
    QQuickWindow *window = item->window();
    QVERIFY(window);
    // The running window and the fresh start's are both shown: the user turns to the one acted
    // on.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// The user clicks into the field and types.
void typeIntoField(QObject *root)
{
    QQuickItem *field = shownItem(root, "field");
    QVERIFY(field);
    click(field);
    QTRY_VERIFY(field->hasActiveFocus());
    for (const char key : {'a', 'b', 'c'})
        QTest::keyClick(field->window(), key);
    // On to the button: a blinking cursor would show the time the field got the focus.
    QTest::keyClick(field->window(), Qt::Key_Tab);
    QTRY_VERIFY(!field->hasActiveFocus());
}

// What the user sees of the part: the field's text and place in the window, its width against
// the view's, where the part stands among the view's content (by the objects' types, the part's
// item marked), then the title that a click on the button gives.
QString shownPart(QObject *root)
{
    QQuickItem *field = shownItem(root, "field");
    if (!field)
        return QStringLiteral("no field");
    QQuickItem *part = field->parentItem();
    QQuickItem *content = part ? part->parentItem() : nullptr;
    QQuickItem *view = content ? content->parentItem() : nullptr;
    if (!view)
        return QStringLiteral("no view");
    QStringList stacking;
    for (QQuickItem *item : content->childItems()) {
        if (item->isVisible())
            stacking << (item == part ? QStringLiteral("PART")
                                      : QString::fromLatin1(item->metaObject()->className())
                                                .section(QLatin1Char('_'), 0, 0));
    }
    const QRectF place = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
    QString shown
            = QStringLiteral("text %1, at %2,%3 %4x%5, half the view %6, stacking %7")
                      .arg(field->property("text").toString())
                      .arg(place.x())
                      .arg(place.y())
                      .arg(place.width())
                      .arg(place.height())
                      .arg(qFuzzyCompare(field->width() * 2, view->width()) ? "true" : "false")
                      .arg(stacking.join(QLatin1Char(' ')));
    QQuickItem *button = shownItem(root, "go");
    if (!button)
        return shown + QStringLiteral(", no button");
    click(button);
    // A list page holds the title; a window otherwise.
    QObject *titled = HotReloadHarness::findNamed(root, QStringLiteral("page"));
    return shown
            + QStringLiteral(", button %1 gives title %2")
                      .arg(button->property("text").toString(),
                           (titled ? titled : root)->property("title").toString());
}

// The lines of the log that tell an error, and the QML errors the running engine reports, as
// the client's log shows them.
QStringList errorLines(const QString &log, const QStringList &reported)
{
    QStringList errors;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("Error")) || line.contains(QLatin1String("error")))
            errors << line;
    }
    return errors + reported;
}

// The errors that the running engine reports in the project's files. (Reading every property
// of an item for the dumps makes the controls' own files warn, in both trees.)
void collectErrors(const HotReloadHarness &harness, QStringList *lines)
{
    const QString project = QUrl::fromLocalFile(harness.projectFolder()).toString();
    QObject::connect(harness.engine(), &ZentoLiveEngine::logErrors,
                     [lines, project](const QList<QQmlError> &errors) {
                         for (const QQmlError &error : errors) {
                             if (error.url().toString().startsWith(project))
                                 *lines << error.toString();
                         }
                     });
}
} // namespace

// A save that edits the header, footer, section label or highlight a view shows from a component
// written in place: the item the view shows is brought up to the saved text and stays what the
// user made it (the text typed), where a fresh start stacks it, with the file's ids resolving
// in its bindings and handlers, and no error in the log.
void tst_HotReloadLoaders::viewPartKept_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("saved");
    QTest::addColumn<bool>("sdk");

    const QList<QPair<QByteArray, QByteArray>> parts {
            {"ListView", "header"},    {"ListView", "footer"},   {"ListView", "section.delegate"},
            {"ListView", "highlight"}, {"GridView", "header"},   {"GridView", "footer"},
            {"GridView", "highlight"}, {"PathView", "highlight"}};
    for (const auto &part : parts) {
        const QByteArray before = viewWithPart(part.first, part.second);
        QTest::addRow("%s %s", part.first.constData(), part.second.constData())
                << Files {{"qml/Main.qml", before}}
                << Files {{"qml/Main.qml", QByteArray(before).replace("\"Go\"", "\"Set\"")}}
                << false;
    }
    const QByteArray stack = app("    NavigationStack { HeaderPage { } }");
    QTest::newRow("list page's header in its type's file")
            << Files {{"qml/Main.qml", stack}, {"qml/HeaderPage.qml", headerPage}}
            << Files {{"qml/HeaderPage.qml", QByteArray(headerPage).replace("\"Go\"", "\"Set\"")}}
            << true;
}

void tst_HotReloadLoaders::viewPartKept()
{
    using Files = HotReloadHarness::Files;
    QFETCH(Files, before);
    QFETCH(Files, saved);
    QFETCH(bool, sdk);

    HotReloadHarness harness(sdk);
    QStringList reported;
    collectErrors(harness, &reported);
    harness.setHistory(typeIntoField);
    QVERIFY(harness.load(before));
    QStringList shown; // the running tree's, then the fresh start's
    QStringList inputLog;
    const HotReloadHarness::Result result = harness.apply(saved, [&](QObject *root) {
        const LogCapture capture(&inputLog);
        shown << shownPart(root);
    });
    QVERIFY2(result.hot, qPrintable(result.log));
    const QStringList errors = errorLines(
            result.log + QLatin1Char('\n') + inputLog.join(QLatin1Char('\n')), reported);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(1).startsWith(QLatin1String("text abc, ")), qPrintable(shown.at(1)));
    QVERIFY2(shown.at(1).contains(QLatin1String("half the view true")), qPrintable(shown.at(1)));
    QVERIFY2(shown.at(1).endsWith(QLatin1String("button Set gives title abc")),
             qPrintable(shown.at(1)));
    QCOMPARE(shown.at(0), shown.at(1));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
}

// A save that gives a header an object of another type: the view makes it anew, in the context
// a fresh start gives it (the file's ids resolve, no error), where a fresh start stacks it, and
// the log tells that what the user typed in it is lost.
void tst_HotReloadLoaders::viewPartMadeAnew_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("saved");
    QTest::addColumn<bool>("sdk");
    QTest::addColumn<QString>("told"); // what the log tells, <project> for the project's folder

    const QByteArray before = viewWithPart("ListView", "header");
    QTest::newRow("list's header written in place")
            << Files {{"qml/Main.qml", before}}
            << Files {{"qml/Main.qml",
                       QByteArray(before).replace("header: Row {", "header: Column {")}}
            << false << "The header of ListView \"list\" (<project>/qml/Main.qml:10) made anew";
    QTest::newRow("list page's header in its type's file")
            << Files {{"qml/Main.qml", app("    NavigationStack { HeaderPage { } }")},
                      {"qml/HeaderPage.qml", headerPage}}
            << Files {{"qml/HeaderPage.qml",
                       QByteArray(headerPage).replace("header: Row {", "header: Column {")}}
            << true << "The header of ListPage \"page\" (<project>/qml/HeaderPage.qml:5) made anew";
}

void tst_HotReloadLoaders::viewPartMadeAnew()
{
    using Files = HotReloadHarness::Files;
    QFETCH(Files, before);
    QFETCH(Files, saved);
    QFETCH(bool, sdk);
    QFETCH(QString, told);

    HotReloadHarness harness(sdk);
    QStringList reported;
    collectErrors(harness, &reported);
    harness.setHistory(typeIntoField);
    QVERIFY(harness.load(before));
    QStringList shown;
    QStringList inputLog;
    const HotReloadHarness::Result result = harness.apply(saved, [&](QObject *root) {
        const LogCapture capture(&inputLog);
        QQuickItem *field = shownItem(root, "field");
        const QString kept = field ? field->property("text").toString() : QString();
        // The user types again what is lost.
        if (field && kept.isEmpty())
            typeIntoField(root);
        shown << kept + QLatin1String(" | ") + shownPart(root);
    });
    QVERIFY2(result.hot, qPrintable(result.log));
    const QStringList errors = errorLines(
            result.log + QLatin1Char('\n') + inputLog.join(QLatin1Char('\n')), reported);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // Named by the project's file and line.
    told.replace(QLatin1String("<project>"), harness.projectFolder());
    QVERIFY2(result.log.contains(told) && result.log.contains(QLatin1String("lost")),
             qPrintable(result.log));
    QCOMPARE(shown.size(), 2);
    // The text typed before the save is gone; once typed again, the header is the fresh
    // start's.
    QVERIFY2(shown.at(0).startsWith(QLatin1String(" | text abc, ")), qPrintable(shown.at(0)));
    QVERIFY2(shown.at(1).startsWith(QLatin1String("abc | text abc, ")), qPrintable(shown.at(1)));
    QCOMPARE(shown.at(0).mid(3), shown.at(1).mid(6));
    QVERIFY2(shown.at(1).contains(QLatin1String("half the view true")), qPrintable(shown.at(1)));
    QVERIFY2(shown.at(1).endsWith(QLatin1String("button Go gives title abc")),
             qPrintable(shown.at(1)));
}

// A view given a component made from the saved text makes its items in the context of the file
// that writes it, and an error their bindings raise names the line of the file it stands on, as
// at a fresh start.
void tst_HotReloadLoaders::componentErrorsNameTheirLines_data()
{
    using Files = HotReloadHarness::Files;
    QTest::addColumn<Files>("before");
    QTest::addColumn<Files>("saved");
    QTest::addColumn<QString>("file"); // where the error stands

    const QByteArray list
            = "    ListView { objectName: \"list\"; width: 300; height: 400; model: 2\n"
              "        delegate: Text { height: 40\n"
              "            text: \"Row \" + missing } }";
    QTest::newRow("delegate in the main file")
            << Files {{"qml/Main.qml", window(list)}}
            << Files {{"qml/Main.qml",
                       window(QByteArray(list).replace("height: 40", "height: 30"))}}
            << "qml/Main.qml";
    const QByteArray rows = "import QtQuick 2.12\n\n"
                            "ListView { id: rows; objectName: \"rows\"; model: 2\n"
                            "    delegate: Text { height: 40\n"
                            "        text: rows.objectName + missing } }\n";
    QTest::newRow("delegate of the root of a type's file, using its id")
            << Files {{"qml/Main.qml", window("    Rows { width: 300; height: 400 }")},
                      {"qml/Rows.qml", rows}}
            << Files {{"qml/Rows.qml", QByteArray(rows).replace("height: 40", "height: 30")}}
            << "qml/Rows.qml";
}

void tst_HotReloadLoaders::componentErrorsNameTheirLines()
{
    using Files = HotReloadHarness::Files;
    QFETCH(Files, before);
    QFETCH(Files, saved);
    QFETCH(QString, file);

    HotReloadHarness harness;
    QStringList reported;
    collectErrors(harness, &reported);
    QVERIFY(harness.load(before));
    reported.clear();
    const HotReloadHarness::Result result = harness.apply(saved);
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());

    const QByteArray text = saved.value(file);
    const int line = int(text.left(text.indexOf("missing")).count('\n')) + 1;
    const QString expected
            = QUrl::fromLocalFile(harness.projectFolder() + QLatin1Char('/') + file).toString()
            + QStringLiteral(":%1: ReferenceError: missing is not defined").arg(line);
    // Every error that names a line names the one the failing binding stands on. (One of the
    // reload names none.)
    const QStringList lined = reported.filter(QRegularExpression(QStringLiteral(":[1-9]\\d*: ")));
    QVERIFY(!lined.isEmpty());
    for (const QString &error : lined)
        QCOMPARE(error, expected);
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
