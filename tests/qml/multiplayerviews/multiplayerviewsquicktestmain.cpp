// Entry of the multiplayer views' Qt Quick tests: SDK engines as in every Qt Quick test, the
// game network service double on 127.0.0.1 ("GameNetworkServiceDouble" of
// "ZentoTest.GameNetwork 1.0"), and "qmlWarnings", the QML and JavaScript warnings logged
// while the tests run, so that a test can tell that a screen logged none.
#include <gamenetworkservicedouble.h>
#include <zentoquicktestsetup.h>

#include <QtCore/qlogging.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuickTest/quicktest.h>

namespace {

class WarningLog : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QStringList messages() const { return m_messages; }
    Q_INVOKABLE void clear() { m_messages.clear(); }
    void add(const QString &message) { m_messages.append(message); }

private:
    QStringList m_messages;
};

WarningLog *warningLog()
{
    static WarningLog log;
    return &log;
}

QtMessageHandler previousHandler = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    const bool fromQml = file.endsWith(QLatin1String(".qml")) || file.endsWith(QLatin1String(".js"))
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
        QObject::connect(engine, &QQmlEngine::warnings, warningLog(),
                         [](const QList<QQmlError> &warnings) {
                             for (const QQmlError &warning : warnings)
                                 warningLog()->add(warning.toString());
                         });
        if (!previousHandler)
            previousHandler = qInstallMessageHandler(recordWarnings);
    }
    void cleanupTestCase() { m_setup.cleanupTestCase(); }

private:
    ZentoQuickTestSetup m_setup;
};

QUICK_TEST_MAIN_WITH_SETUP(multiplayerviews, MultiplayerViewsQuickTestSetup)

#include "multiplayerviewsquicktestmain.moc"
