// The two real programs on loopback: a page that a navigation shows from the component written
// in its item keeps what the user did in it when a save edits inside it; what a save adds
// stands among the file's objects, before those the project's code made at run time.
#include "liveloopfixture.h"

#include <processguard.h>

#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

class tst_LiveLoopComponents : public QObject
{
    Q_OBJECT
private slots:
    void navigationPageKeepsWhatTheUserDid();
    void savedObjectsStandBeforeThoseMadeAtRunTime_data();
    void savedObjectsStandBeforeThoseMadeAtRunTime();
};

namespace {
// The commonest shape of an app: sections of a navigation, each a stack of pages. A timer of
// the root acts as the user once, some time after the start: it types a name and opens the
// contacts page. Another one shows the title of the profile stack's current page, the typed
// name, the button's text and how often it ran, which a full reload starts again from 1.
QByteArray profileApp(const QByteArray &buttonText)
{
    return "import QtQuick 2.12\nimport Zento 3.0\n"
           "App {\n"
           "    id: app\n"
           "    property int ticks: 0\n"
           "    function find(item, name) {\n"
           "        if (!item) return null\n"
           "        if (item.objectName === name) return item\n"
           "        for (var i = 0; i < item.children.length; ++i) {\n"
           "            var found = find(item.children[i], name)\n"
           "            if (found) return found\n"
           "        }\n"
           "        return null\n"
           "    }\n"
           "    Navigation {\n"
           "        NavigationItem { title: \"Profile\"; icon: IconType.user\n"
           "            NavigationStack {\n"
           "                Page { objectName: \"profilePage\"; title: \"Profile\"\n"
           "                    Column {\n"
           "                        AppTextField { objectName: \"name\"; "
           "placeholderText: \"Display name\" }\n"
           "                        AppButton { objectName: \"contacts\"; text: \""
            + buttonText
            + "\"\n"
              "                            onClicked: navigationStack.push(contactsPage) } } } } "
              "}\n"
              "        NavigationItem { title: \"Settings\"; icon: IconType.gear\n"
              "            NavigationStack { Page { title: \"Settings\" } } } }\n"
              "    Component { id: contactsPage; Page { title: \"Contacts\" } }\n"
              "    Timer {\n"
              "        interval: 1500; running: true\n"
              "        onTriggered: {\n"
              "            app.find(app.contentItem, \"name\").text = \"Ann\"\n"
              "            app.find(app.contentItem, \"contacts\").clicked()\n"
              "        }\n"
              "    }\n"
              "    Timer {\n"
              "        interval: 100; running: true; repeat: true\n"
              "        onTriggered: {\n"
              "            var page = app.find(app.contentItem, \"profilePage\")\n"
              "            var stack = page ? page.navigationStack : null\n"
              "            var name = app.find(app.contentItem, \"name\")\n"
              "            var button = app.find(app.contentItem, \"contacts\")\n"
              "            console.log(\"SHOW \" + (stack && stack.currentPage ? "
              "stack.currentPage.title : \"-\") + \" [\"\n"
              "                        + (name ? name.text : \"-\") + \"] \"\n"
              "                        + (button ? button.text : \"-\") + \" \" + (++app.ticks) "
              "+ \" .\")\n"
              "        }\n"
              "    }\n"
              "}\n";
}
} // namespace

// The user typed a name and opened the contacts page; the file is saved with the button's text
// edited. The client shows the contacts page on top of the profile and the typed name,
// as a fresh start on which the user did the same, without a full reload.
void tst_LiveLoopComponents::navigationPageKeepsWhatTheUserDid()
{
    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", profileApp("Contacts")}}));

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor([&] { return output.count("SHOW Contacts [Ann] Contacts ") >= 3; },
                             60000),
             output.right(3000).constData());

    const int saveAt = output.size();
    const int ticksBefore
            = lastTicks(output, QStringLiteral("SHOW Contacts \\[Ann\\] Contacts (\\d+) \\."));
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", profileApp("People")}}));
    QVERIFY2(QTest::qWaitFor([&] { return output.indexOf(" People ", saveAt) >= 0; }, 30000),
             output.mid(saveAt).constData());
    // A few reports later: what shows stays so.
    const int shownAt = output.indexOf(" People ", saveAt);
    QVERIFY(QTest::qWaitFor([&] { return output.mid(shownAt).count("SHOW") >= 4; }, 30000));
    const QByteArray after = output.mid(saveAt);
    QVERIFY2(!after.contains("SHOW Profile ") && !after.contains("[] People"), after.constData());
    QVERIFY2(after.contains("SHOW Contacts [Ann] People "), after.constData());
    // The timers ran on: the project was not started again.
    QVERIFY2(lastTicks(after, QStringLiteral("SHOW Contacts \\[Ann\\] People (\\d+) \\."))
                     > ticksBefore,
             after.constData());
    for (const char *error : {"Error", "Cannot use hot reload", "TypeError", "ReferenceError"})
        QVERIFY2(!after.contains(error), after.constData());

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

namespace {
// The project's root (id root), a declared holder whose last children the project's code makes
// once it is complete, and what shows the holder's children in order, reported with how often
// the report ran (a full reload starts it again from 1). At the start the user switches hot
// reload on in the client's menu when it is off (the server starts games with it off), which
// the project logs as "USER hot reload on".
struct MadeAtRunTime
{
    QByteArray head; // up to the holder's declared children
    QByteArray tail; // after them
    QByteArray shown; // the names of the holder's children, joined by commas

    QByteArray operator()(const QByteArray &declared) const
    {
        return head + declared + tail
                + "    Timer {\n"
                  "        interval: 300; running: true\n"
                  "        onTriggered: {\n"
                  "            var menus = root.menuBar ? root.menuBar.menus : []\n"
                  "            for (var i = 0; i < menus.length; ++i) {\n"
                  "                for (var j = 0; j < menus[i].items.length; ++j) {\n"
                  "                    var item = menus[i].items[j]\n"
                  "                    if (item.objectName !== \"hotReloadItem\") continue\n"
                  "                    if (!item.checked) item.trigger()\n"
                  "                    console.log(\"USER hot reload \" + (item.checked ? "
                  "\"on\" : \"off\"))\n"
                  "                }\n"
                  "            }\n"
                  "        }\n"
                  "    }\n"
                  "    property int ticks: 0\n"
                  "    Timer {\n"
                  "        interval: 100; running: true; repeat: true\n"
                  "        onTriggered: console.log(\"SHOW \" + "
                + shown
                + " + \" \" + (++ticks) + \" .\")\n"
                  "    }\n"
                  "}\n";
    }
};
} // namespace

void tst_LiveLoopComponents::savedObjectsStandBeforeThoseMadeAtRunTime_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("shownBefore");
    QTest::addColumn<QByteArray>("shownAfter");

    // A shopping list whose rows the page's column makes once it is complete.
    const MadeAtRunTime list {
            "import QtQuick 2.12\nimport Zento 3.0\n"
            "App { id: root\n"
            "    Component { id: row; AppText {} }\n"
            "    NavigationStack { Page { Column { id: list\n"
            "        Component.onCompleted: { row.createObject(list, { text: \"Milk\" }); "
            "row.createObject(list, { text: \"Bread\" }) }\n",
            "    } } }\n",
            "Array.prototype.map.call(list.children, function(c) { return c.text }).join(\",\")"};
    const QByteArray heading = "        AppText { text: \"Shopping list\" }\n";
    QTest::newRow("text added to a page")
            << list(heading) << list(heading + "        AppText { text: \"Tap an item\" }\n")
            << QByteArray("SHOW Shopping list,Milk,Bread ")
            << QByteArray("SHOW Shopping list,Tap an item,Milk,Bread ");

    // A game's scene, two coins of which the entity manager made at the start.
    const MadeAtRunTime scene {
            "import QtQuick 2.12\nimport Zento 3.0\n"
            "GameWindow { id: root\n"
            "    EntityManager { id: entityManager; entityContainer: scene }\n"
            "    Component { id: coin; EntityBase { entityType: \"coin\"; width: 10; height: 10 "
            "} }\n"
            "    Scene { id: scene\n"
            "        Component.onCompleted: { "
            "entityManager.createEntityFromComponentWithProperties(coin, { x: 10 }); "
            "entityManager.createEntityFromComponentWithProperties(coin, { x: 30 }) }\n",
            "    }\n",
            "Array.prototype.filter.call(scene.children, function(c) { return c.entityType "
            "|| c.objectName })\n"
            "            .map(function(c) { return c.entityType || c.objectName }).join(\",\")"};
    const QByteArray ground = "        Rectangle { objectName: \"ground\"; y: 280; width: 480; "
                              "height: 40 }\n";
    const QByteArray hud = "        Text { objectName: \"hud\"; text: \"Coins\" }\n";
    QTest::newRow("platform added to a game's scene")
            << scene(ground + hud)
            << scene(ground
                     + "        Rectangle { objectName: \"platform\"; y: 200; width: 80; "
                       "height: 10 }\n"
                     + hud)
            << QByteArray("SHOW ground,hud,coin,coin ")
            << QByteArray("SHOW ground,platform,hud,coin,coin ");
}

// The project's code made the last children of a holder at its start; a save adds an object
// among the holder's declared ones. The client shows the holder's children in the order a fresh
// start gives them, without a full reload.
void tst_LiveLoopComponents::savedObjectsStandBeforeThoseMadeAtRunTime()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, shownBefore);
    QFETCH(QByteArray, shownAfter);

    QTemporaryDir home;
    QTemporaryDir project;
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", before}}));

    QByteArray output;
    QProcess server;
    ProcessGuard guard(&server);
    startServer(&server, home, project.path(), &output);
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const int on = output.indexOf("USER hot reload on");
                         return on >= 0 && output.mid(on).count(shownBefore) >= 3;
                     },
                     60000),
             output.right(3000).constData());

    const int saveAt = output.size();
    const QString pattern = QRegularExpression::escape(QString::fromLatin1(shownBefore))
            + QStringLiteral("(\\d+) \\.");
    const int ticksBefore = lastTicks(output, pattern);
    QVERIFY(writeFiles(project.path(), {{"qml/Main.qml", after}}));
    // The first report after the save, and a few more: what shows stays so.
    QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const int shownAt = output.indexOf(shownAfter, saveAt);
                         return shownAt >= 0 && output.mid(shownAt).count("SHOW") >= 4;
                     },
                     30000),
             output.mid(saveAt).constData());
    const QByteArray reports = output.mid(output.indexOf(shownAfter, saveAt));
    QCOMPARE(reports.count("SHOW"), reports.count(shownAfter));
    // The timer ran on from where it was: the project was not started again.
    auto report = QRegularExpression(QStringLiteral("SHOW .* (\\d+) \\."))
                          .globalMatch(QString::fromUtf8(output.mid(saveAt)));
    while (report.hasNext())
        QVERIFY2(report.next().captured(1).toInt() > ticksBefore, output.mid(saveAt).constData());
    for (const char *problem : {"Error", "Cannot use hot reload", "in full"})
        QVERIFY2(!output.mid(saveAt).contains(problem), output.mid(saveAt).constData());

    server.terminate();
    QVERIFY(server.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(tst_LiveLoopComponents)
#include "tst_liveloopcomponents.moc"
