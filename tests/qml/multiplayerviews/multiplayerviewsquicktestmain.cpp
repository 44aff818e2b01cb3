// Entry of the multiplayer views' Qt Quick tests: SDK engines as in every Qt Quick test, the
// game network service double on 127.0.0.1 ("GameNetworkServiceDouble" of
// "ZentoTest.GameNetwork 1.0"), the matchmaking server on 127.0.0.1 (its address as
// "matchmakingServerUrl"), and "qmlWarnings", the QML and JavaScript warnings logged while the
// tests run, so that a test can tell that a screen logged none.
#include <gamenetworkservicedouble.h>
#include <matchmakingserver.h>
#include <zentoquicktestsetup.h>

#include <QtCore/qlogging.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuickTest/quicktest.h>

namespace {

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message);
QtMessageHandler previousHandler = nullptr;

// The warnings logged since the last clear(). The test framework installs its own message
// handler for every test file, so clear() puts the recording in front of it again.
class WarningLog : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QStringList messages() const { return m_messages; }
    Q_INVOKABLE void clear()
    {
        m_messages.clear();
        const QtMessageHandler current = qInstallMessageHandler(recordWarnings);
        if (current != recordWarnings)
            previousHandler = current;
    }
    void add(const QString &message) { m_messages.append(message); }

private:
    QStringList m_messages;
};

MatchmakingServer *matchmakingServer()
{
    static MatchmakingServer server;
    if (!server.port() && !server.listen())
        qFatal("the matchmaking server does not listen: %s", qPrintable(server.errorString()));
    return &server;
}

WarningLog *warningLog()
{
    static WarningLog log;
    return &log;
}

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    const QByteArray category(context.category ? context.category : "");
    const bool fromQml = category == "qml" || category == "js"
            || file.endsWith(QLatin1String(".qml")) || file.endsWith(QLatin1String(".js"))
            || message.contains(QLatin1String(".qml:")) || message.contains(QLatin1String(".js:"));
    if (type == QtWarningMsg && fromQml)
        warningLog()->add(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

class MultiplayerViewsQuickTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        static const int registered = qmlRegisterType<GameNetworkServiceDouble>(
                "ZentoTest.GameNetwork", 1, 0, "GameNetworkServiceDouble");
        Q_UNUSED(registered)
        m_setup.qmlEngineAvailable(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("qmlWarnings"), warningLog());
        engine->rootContext()->setContextProperty(QStringLiteral("matchmakingServerUrl"),
                                                  matchmakingServer()->url());
        QObject::connect(engine, &QQmlEngine::warnings, warningLog(),
                         [](const QList<QQmlError> &warnings) {
                             for (const QQmlError &warning : warnings)
                                 warningLog()->add(warning.toString());
                         });
    }
    void cleanupTestCase() { m_setup.cleanupTestCase(); }

private:
    ZentoQuickTestSetup m_setup;
};

QUICK_TEST_MAIN_WITH_SETUP(multiplayerviews, MultiplayerViewsQuickTestSetup)

#include "multiplayerviewsquicktestmain.moc"
