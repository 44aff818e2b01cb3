// Entry of the client screens' Qt Quick Test: SDK engines with the client's resources and its
// own QML types.
#include <networkinfo.h>
#include <zentoquicktestsetup.h>

#include <QtQml/qqml.h>
#include <QtQuickTest/quicktest.h>

class ClientQuickTestSetup : public ZentoQuickTestSetup
{
    Q_OBJECT
public:
    ClientQuickTestSetup()
    {
        Q_INIT_RESOURCE(resources_liveclient);
        qmlRegisterType<NetworkInfo>("NetworkInfo", 1, 0, "NetworkInfo");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(clientscreens, ClientQuickTestSetup)

#include "clientquicktestmain.moc"
