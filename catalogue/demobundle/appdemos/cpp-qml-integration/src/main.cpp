// The program starts the SDK's engine as every SDK program does, then hands QML a native
// object ("backend") and a native type ("WordStatistics") before loading the main page.
#include "counterbackend.h"
#include "wordstatistics.h"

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

    CounterBackend backend;
    engine.rootContext()->setContextProperty(QStringLiteral("backend"), &backend);
    qmlRegisterType<WordStatistics>("Demo.Native", 1, 0, "WordStatistics");

    zento.setMainQmlFileName(QStringLiteral("qrc:/qml/Main.qml"));
    engine.load(QUrl(zento.mainQmlFileName()));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
