#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qsettings.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include "fakeliveserver.h"
#include "zentoliveclient.h"

using namespace LiveProtocol;

// The client controller with its receiver and live engine against a fake server: the path of
// a desktop client that a local server started.
class tst_LiveClientConnection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void desktopClientSession();
};

void tst_LiveClientConnection::desktopClientSession()
{
    QQmlApplicationEngine engine;
    ZentoLiveClient client(&engine);
    // Nothing left from an earlier run.
    QSettings().remove(QStringLiteral("projectHistory"));
    QDir(client.cacheDirectory() + QStringLiteral("/Proj")).removeRecursively();
    QCOMPARE(client.liveEngine()->activeDocument(), QUrl(client.welcomeQmlFile()));

    FakeLiveServer server;
    QVERIFY(server.listen());
    FakeLiveServer::Project project;
    project.name = QStringLiteral("Proj");
    project.mainFile = QStringLiteral("qml/Main.qml");
    project.files = {{QStringLiteral("qml/Main.qml"),
                      "import QtQuick 2.12\nimport QtQuick.Window 2.12\nWindow { width: 10; "
                      "height: 10 }\n"}};
    server.setProjectOnConnect(project);

    QSignalSpy connected(&client, &ZentoLiveClient::webReceiverConnected);
    client.connectAsLocalDesktopClient(server.url());
    QTRY_COMPARE(connected.count(), 1);
    QTRY_VERIFY(client.liveEngine()->liveObject() != nullptr);

    const LiveMessage connect = server.received().constFirst();
    QCOMPARE(connect.kind(), LiveMessage::Connect);
    QCOMPARE(connect.text(UserIdKey), QStringLiteral("Desktop"));
    QCOMPARE(connect.text(DeviceIdKey), QStringLiteral("Desktop"));
    QCOMPARE(connect.text(UdidKey), QStringLiteral("OrvixLiveClientDesktop"));

    // The project is stored in the cache, running, and in the history.
    const QString main = client.cacheDirectory() + QStringLiteral("/Proj/qml/Main.qml");
    // Stored on the engine's worker thread, then loaded after it.
    QTRY_VERIFY(QFile::exists(main));
    QTRY_COMPARE(client.liveEngine()->activeDocument(), QUrl::fromLocalFile(main));
    QVERIFY(QSettings().value(QStringLiteral("projectHistory")).toString().contains("Proj"));

    // Each toggle reports the value that now holds.
    client.toggleSendLogsEnabled();
    client.toggleAutoClearEnabled();
    client.toggleHotReloadEnabled();
    client.toggleStayOnTop();
    QTRY_COMPARE(server.receivedMethods(WindowOnTopMethod).size(), 1);
    QCOMPARE(server.receivedMethods(SendLogsEnabledMethod)
                     .constFirst()
                     .object()
                     .value(QLatin1String(SendLogsEnabledKey)),
             QJsonValue(false));
    QCOMPARE(server.receivedMethods(AutoClearEnabledMethod)
                     .constFirst()
                     .object()
                     .value(QLatin1String(AutoClearEnabledKey)),
             QJsonValue(true));
    QCOMPARE(server.receivedMethods(HotReloadEnabledMethod)
                     .constFirst()
                     .object()
                     .value(QLatin1String(HotReloadEnabledKey)),
             QJsonValue(false));
    QCOMPARE(server.receivedMethods(WindowOnTopMethod)
                     .constFirst()
                     .object()
                     .value(QLatin1String(WindowOnTopKey)),
             QJsonValue(false));

    // Clearing the cache from the server removes the project and ends the session.
    server.triggerClearCache();
    QTRY_COMPARE(server.closeCodes(), QList<int> {1000});
    QTRY_VERIFY(!QFile::exists(main));
    QCOMPARE(client.liveEngine()->activeDocument(), QUrl(client.welcomeQmlFile()));
}

QTEST_MAIN(tst_LiveClientConnection)
#include "tst_liveclientconnection.moc"
