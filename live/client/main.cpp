#include "cataloguebundles.h"
#include "clientstartoptions.h"
#include "diskcachefactory.h"
#include "tracker.h"
#include "zentoliveclient.h"

#include <zentoapplication.h>

#include <QtCore/qpointer.h>
#include <QtCore/qsettings.h>
#include <QtGui/qicon.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtWidgets/qapplication.h>

// Reachable from code loaded into the process; does not own the controller.
Q_DECL_EXPORT QPointer<ZentoLiveClient> zentoLiveClient;

// Hands JSON input from an embedding host to the dev app.
extern "C" Q_DECL_EXPORT void updatedDevAppInput(const char *text)
{
    if (zentoLiveClient)
        zentoLiveClient->setDevAppInput(QString::fromUtf8(text));
}

int main(int argc, char *argv[])
{
    ZentoLiveClient::prepareProcess();
    QApplication app(argc, argv);
    // The demos and examples the dev app lists; unregistered when main returns.
    const CatalogueBundles catalogue;

    ZentoApplication zentoApplication;
    zentoApplication.setPreservePlatformFonts(true);

    QQmlApplicationEngine engine;
    zentoApplication.initialize(&engine);

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/ZentoLiveClient.png")));
    QApplication::setApplicationName(QStringLiteral("ZentoLiveClient"));

    // Lives until the process ends; the engine does not take it over. The resource server's
    // prefix (ending in "/resources/") is a setting without a built-in address.
    static DiskCacheFactory *cacheFactory = new DiskCacheFactory(
            62914560, QSettings().value(QStringLiteral("resourceUrlPrefix")).toString());
    engine.setNetworkAccessManagerFactory(cacheFactory);

    const ClientStartOptions options
            = ClientStartOptions::parse(QApplication::arguments(), qgetenv("ZN_LC_MODE"));
    engine.setProperty(ZentoLiveClient::StartAsDevAppProperty, options.devApp ? 1 : 0);

    ZentoLiveClient client(&engine);
    zentoLiveClient = &client;

    if (!options.serverUrl.isEmpty())
        client.connectAsLocalDesktopClient(options.serverUrl);

    const int exitCode = app.exec();
    // The exit event is still on its way when the last window has closed.
    Tracker::instance()->waitForOpenRequests();
    return exitCode;
}
