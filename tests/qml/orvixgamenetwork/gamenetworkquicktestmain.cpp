// Entry of the game network's Qt Quick tests: SDK engines as in every Qt Quick test, with the
// game network service double on 127.0.0.1 as the QML type "GameNetworkServiceDouble" of
// "ZentoTest.GameNetwork 1.0".
#include <gamenetworkservicedouble.h>
#include <zentoquicktestsetup.h>

#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

class GameNetworkQuickTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        GameNetworkServiceDouble::registerQmlType();
        m_setup.qmlEngineAvailable(engine);
    }
    void cleanupTestCase() { m_setup.cleanupTestCase(); }

private:
    ZentoQuickTestSetup m_setup;
};

QUICK_TEST_MAIN_WITH_SETUP(orvixgamenetwork, GameNetworkQuickTestSetup)

#include "gamenetworkquicktestmain.moc"
