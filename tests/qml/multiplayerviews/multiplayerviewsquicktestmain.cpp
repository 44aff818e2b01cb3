// Entry of the multiplayer views' Qt Quick tests: SDK engines with the game network service
// double on 127.0.0.1 and "qmlWarnings", as in the game network's Qt Quick tests, and the
// matchmaking server on 127.0.0.1 (its address as "matchmakingServerUrl").
#include <gamenetworkquicktestsetup.h>
#include <matchmakingserver.h>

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

class MultiplayerViewsQuickTestSetup : public GameNetworkQuickTestSetup
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        GameNetworkQuickTestSetup::qmlEngineAvailable(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("matchmakingServerUrl"),
                                                  matchmakingServer()->url());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(multiplayerviews, MultiplayerViewsQuickTestSetup)

#include "multiplayerviewsquicktestmain.moc"
