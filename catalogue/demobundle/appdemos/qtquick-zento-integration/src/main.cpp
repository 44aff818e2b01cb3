// A Qt Quick program as it was before the SDK, with the lines that add the SDK marked: the SDK
// application object turns the program's engine into an SDK engine, and the game window lives
// as an item inside the program's own window.
#include <system.h>
#include <zentoapplication.h>

#include <QtQml/qqmlapplicationengine.h>
#include <QtWidgets/qapplication.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;

    // Added for the SDK.
    System::setConfigurationFile(QStringLiteral(":/qml/config.json"));
    ZentoApplication zento;
    zento.setGameWindowIsItem();
    zento.initialize(&engine);

    engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
