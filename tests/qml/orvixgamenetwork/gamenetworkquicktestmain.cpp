// Entry of the game network's Qt Quick tests: SDK engines as in every Qt Quick test, with the
// game network service double on 127.0.0.1 as the QML type "GameNetworkServiceDouble" of
// "ZentoTest.GameNetwork 1.0", and the QML warnings of the run as the context property
// "qmlWarnings" (recording from its clear()), so that a view's test can check that a screen
// showed without any.
#include <gamenetworkservicedouble.h>
#include <qmlwarninglog.h>
#include <zentoquicktestsetup.h>

#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuickTest/quicktest.h>

class GameNetworkQuickTestSetup : public QObject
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
    }
    void cleanupTestCase() { m_setup.cleanupTestCase(); }

private:
    ZentoQuickTestSetup m_setup;
};

QUICK_TEST_MAIN_WITH_SETUP(orvixgamenetwork, GameNetworkQuickTestSetup)

#include "gamenetworkquicktestmain.moc"
