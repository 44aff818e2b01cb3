// Entry of the game network views' Qt Quick tests: SDK engines as in every Qt Quick test, the
// game network service double on 127.0.0.1 as "GameNetworkServiceDouble" of
// "ZentoTest.GameNetwork 1.0", and the QML warnings of the run as the context property
// "qmlWarnings" (recording from its start()), so that a test can check that a screen showed
// without any.
#include <gamenetworkservicedouble.h>
#include <zentoquicktestsetup.h>

#include <QtCore/qmutex.h>
#include <QtCore/qstringlist.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuickTest/quicktest.h>

namespace {

QMutex warningMutex;
QStringList recordedWarnings;
QtMessageHandler previousHandler = nullptr;

// Warnings that come from QML documents or scripts name their file.
bool isQmlWarning(const QMessageLogContext &context, const QString &message)
{
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    const auto fromQml = [](const QString &text) {
        return text.contains(QLatin1String(".qml")) || text.contains(QLatin1String(".js:"));
    };
    return fromQml(file) || fromQml(message);
}

void recordingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && isQmlWarning(context, message)) {
        QMutexLocker locker(&warningMutex);
        recordedWarnings.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

class QmlWarningLog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts recording, in front of the test framework's own handler (which it installs once
    // the tests run).
    Q_INVOKABLE void start()
    {
        const QtMessageHandler current = qInstallMessageHandler(recordingHandler);
        if (current != recordingHandler)
            previousHandler = current;
    }
    Q_INVOKABLE QStringList warnings() const
    {
        QMutexLocker locker(&warningMutex);
        return recordedWarnings;
    }
    Q_INVOKABLE void clear()
    {
        QMutexLocker locker(&warningMutex);
        recordedWarnings.clear();
    }
};

class GameNetworkViewsTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        static const int registered = qmlRegisterType<GameNetworkServiceDouble>(
                "ZentoTest.GameNetwork", 1, 0, "GameNetworkServiceDouble");
        Q_UNUSED(registered)
        m_setup.qmlEngineAvailable(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("qmlWarnings"),
                                                  new QmlWarningLog(engine));
    }
    void cleanupTestCase() { m_setup.cleanupTestCase(); }

private:
    ZentoQuickTestSetup m_setup;
};

QUICK_TEST_MAIN_WITH_SETUP(orvixgamenetworkviews, GameNetworkViewsTestSetup)

#include "gamenetworkviewstestmain.moc"
