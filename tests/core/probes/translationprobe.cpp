// Starts an SDK application in a folder (its qml/config.json and qml/translations), renames the
// application afterwards as the live client does, optionally selects a language, and prints the
// active language and one translated text.
// Usage: translationprobe <folder> [language]
#include <orvixtranslation.h>
#include <zentoapplication.h>

#include <QtCore/qdir.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    QDir::setCurrent(args.at(1));

    ZentoApplication zento;
    QQmlApplicationEngine engine;
    zento.initialize(&engine);
    QGuiApplication::setApplicationName(QStringLiteral("RenamedAfterSetup"));

    if (args.size() > 2)
        zento.translation()->selectLanguage(args.at(2));

    QTextStream out(stdout);
    out << "ACTIVE " << zento.translation()->activeLanguage() << "\n";
    out << "TEXT " << QCoreApplication::translate("Probe", "Hello") << "\n";
    return 0;
}
