// Sets up an SDK engine in a process of its own and loads qml/Main.qml of a folder.
// Usage: zentoapp_probe <folder> [--live] [--preserve-fonts] [--main <path>]
#include <zentoapplication.h>

#include <QtCore/qdir.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qfont.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    // The configuration is found relative to the working folder first.
    QDir::setCurrent(args.at(1));
    const QFont platformFont = QGuiApplication::font();

    ZentoApplication zento;
    zento.setPreservePlatformFonts(args.contains("--preserve-fonts"));
    QQmlApplicationEngine engine;
    zento.initialize(&engine);
    if (args.contains("--live")) {
        engine.rootContext()->setContextProperty("orvixQmlLifeContextProperty",
                                                 new QObject(&engine));
    }
    const int mainIndex = args.indexOf("--main");
    if (mainIndex > 0 && mainIndex + 1 < args.size())
        zento.setMainQmlFileName(args.at(mainIndex + 1));

    QTextStream out(stdout);
    if (QGuiApplication::font() == platformFont)
        out << "FONT preserved\n";
    else
        out << "FONT " << QGuiApplication::font().pixelSize() << "\n";
    out << "APP " << QCoreApplication::applicationName() << ' '
        << QCoreApplication::organizationDomain() << ' ' << QCoreApplication::applicationVersion()
        << "\n";
    out.flush();

    engine.load(QUrl::fromLocalFile(QDir::current().filePath("qml/Main.qml")));
    return engine.rootObjects().isEmpty() ? 1 : 0;
}
