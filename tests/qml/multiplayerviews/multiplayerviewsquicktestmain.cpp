// Entry of the multiplayer views' Qt Quick tests: SDK engines as in every Qt Quick test, the
// game network service double on 127.0.0.1 ("GameNetworkServiceDouble" of
// "ZentoTest.GameNetwork 1.0"), the matchmaking server on 127.0.0.1 (its address as
// "matchmakingServerUrl"), and "qmlWarnings", the QML and JavaScript warnings logged while the
// tests run, so that a test can tell that a screen logged none.
#include <gamenetworkservicedouble.h>
#include <matchmakingserver.h>
#include <qmlwarninglog.h>
#include <zentoquicktestsetup.h>

#include <QtQml/qqml.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuickTest/quicktest.h>

namespace {

MatchmakingServer *matchmakingServer()
{
    static MatchmakingServer server;
    if (!server.port() && !server.listen())
        qFatal("the matchmaking server does not listen: %s", qPrintable(server.errorString()));
    return &server;
}

} // namespace

class MultiplayerViewsQuickTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        GameNetworkServiceDouble::registerQmlType();
        m_setup.qmlEngineAvailable(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("qmlWarnings"),
                                                  QmlWarningLog::instance());
        QmlWarningLog::instance()->watch(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("matchmakingServerUrl"),
                                                  matchmakingServer()->url());
    }
    void cleanupTestCase() { m_setup.cleanupTestCase(); }

private:
    ZentoQuickTestSetup m_setup;
};

QUICK_TEST_MAIN_WITH_SETUP(multiplayerviews, MultiplayerViewsQuickTestSetup)

#include "multiplayerviewsquicktestmain.moc"
