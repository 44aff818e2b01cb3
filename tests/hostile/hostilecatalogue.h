#ifndef HOSTILECATALOGUE_H
#define HOSTILECATALOGUE_H

#include <QtCore/qstring.h>
#include <QtCore/qvector.h>

// One QML type the SDK registers, as a project would name it.
struct HostileType
{
    QString name; // QML name
    QString module; // "Zento", "Orvix", "OrvixApps" or "OrvixPlugins"
    int major = 3;
    bool creatable = true;
    bool composite = false;
    bool window = false; // a top-level window of its own
    QString noCreationReason; // set for singletons and uncreatable types

    QString importLine() const { return QStringLiteral("import %1 %2.0").arg(module).arg(major); }
    // The key a worker is told to run: "module major name".
    QString key() const { return QStringLiteral("%1 %2 %3").arg(module).arg(major).arg(name); }
    static HostileType fromKey(const QString &key);
};

// Every type registered under Zento 3.0, then the types that only the older modules carry
// (a native class or a QML file that the umbrella module does not export). Reads the QML type
// registry and the modules' qmldir files of an engine the SDK has set up.
QVector<HostileType> enumerateSdkTypes();

#endif // HOSTILECATALOGUE_H
