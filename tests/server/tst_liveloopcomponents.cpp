// The two real programs on loopback: a page that a navigation shows from the component written
// in its item keeps what the user did in it when a save edits inside it.
#include "liveloopfixture.h"

#include <processguard.h>

#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

class tst_LiveLoopComponents : public QObject
{
    Q_OBJECT
private slots:
    void navigationPageKeepsWhatTheUserDid();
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

QTEST_GUILESS_MAIN(tst_LiveLoopComponents)
#include "tst_liveloopcomponents.moc"
