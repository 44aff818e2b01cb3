// The program starts the SDK's engine as every SDK program does and hands QML the native sales
// model ("salesModel") before loading the main page. Charts need the widgets application.
#include "salesmodel.h"

#include <system.h>
#include <zentoapplication.h>

#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtWidgets/qapplication.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    System::setConfigurationFile(QStringLiteral(":/qml/config.json"));

    ZentoApplication zento;
    QQmlApplicationEngine engine;
    zento.initialize(&engine);

    SalesModel salesModel;
    engine.rootContext()->setContextProperty(QStringLiteral("salesModel"), &salesModel);

    zento.setMainQmlFileName(QStringLiteral("qrc:/qml/Main.qml"));
    engine.load(QUrl(zento.mainQmlFileName()));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
