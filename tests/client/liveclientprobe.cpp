// The live client program set up as its entry sets it up, started without a server address;
// once its start screen is shown it selects "Connect Desktop" as the user would.
#include "clientstartoptions.h"
#include "zentoliveclient.h"

#include <zentoapplication.h>

#include <QtCore/qtextstream.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtWidgets/qapplication.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ZentoApplication zentoApplication;
    QQmlApplicationEngine engine;
    zentoApplication.initialize(&engine);
    QApplication::setApplicationName(QStringLiteral("ZentoLiveClient"));

    const ClientStartOptions options = ClientStartOptions::parse(QApplication::arguments(), {});
    engine.setProperty(ZentoLiveClient::StartAsDevAppProperty, options.devApp ? 1 : 0);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine,
                     [](QObject *object, const QUrl &url) {
                         if (!object || url != QUrl(QStringLiteral("qrc:/qml/Main.qml")))
                             return;
                         QTextStream(stdout) << "START SCREEN" << Qt::endl;
                         QMetaObject::invokeMethod(object, "connectDesktop", Qt::QueuedConnection);
                     });
    ZentoLiveClient client(&engine);
    return app.exec();
}
