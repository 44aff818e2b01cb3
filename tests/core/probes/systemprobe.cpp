// Runs one System in a process of its own, for tests of the process-wide configuration,
// the message handler and quit(). The working folder holds the fixture "qml/config.json".

#include "json.h"
#include "system.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdebug.h>
#include <QtCore/qsettings.h>
#include <QtQml/qqmlengine.h>

#include <cstdio>

namespace {
void print(const QString &name, const QVariant &value)
{
    // An invalid value becomes an empty string, so it prints as the name and a bare equals sign.
    const QString line = name + QLatin1Char('=') + value.toString() + QLatin1Char('\n');
    std::fputs(line.toUtf8().constData(), stdout);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // QSettings without arguments finds its storage by these two names, so they are set before the
    // quit mode creates one.
    QCoreApplication::setOrganizationName(QStringLiteral("ZentoTest"));
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    // Without an argument the mode is empty, no branch below runs and the process ends with 0.
    const QString mode = app.arguments().value(1);

    QQmlEngine engine;
    System system(&engine);

    if (mode == QLatin1String("facts")) {
        for (const char *name : {"appIdentifier", "appVersionCode", "appVersionName",
                                 "screenOrientation", "publishBuild", "logOutputEnabled"})
            print(QLatin1String(name), system.property(name));
        print(QStringLiteral("title"), System::getConfigValue(QStringLiteral("title")));
        print(QStringLiteral("custom"),
              QtJson::Json::serialize(System::getConfigValue(QStringLiteral("custom"))));
        // Prints the validity, since a missing value and an empty one would print alike.
        print(QStringLiteral("missingValid"),
              System::getConfigValue(QStringLiteral("missing")).isValid());
    } else if (mode == QLatin1String("log")) {
        // One message of each level, so the output shows which levels get through.
        qDebug("probe-debug");
        qInfo("probe-info");
        qWarning("probe-warning");
        qCritical("probe-critical");
    } else if (mode == QLatin1String("quit")) {
        QSettings settings;
        // There is no explicit sync before quit().
        settings.setValue(QStringLiteral("key"), QStringLiteral("kept"));
        QMetaObject::invokeMethod(&system, "quit");
        // This line and exit code 3 appear only if quit() returns to its caller.
        std::fputs("after-quit\n", stdout);
        return 3;
    }
    std::fflush(stdout);
    return 0;
}
