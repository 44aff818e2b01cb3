/*
 * Builds the list of SDK types to test, taking native types from QML's registry and QML-file types
 * from the modules' qmldir resources, and parses a key back into a type. Four passes share one set
 * of keys, so the first entry under a key stands. The umbrella module Zento goes before the older
 * modules in both sources, because classes and files it already exports are then left out of
 * theirs.
 */
#include "hostilecatalogue.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qset.h>
#include <QtCore/qtextstream.h>
#include <QtQml/private/qhashedstring_p.h>
#include <QtQml/private/qqmlmetatype_p.h>

#include <algorithm>

HostileType HostileType::fromKey(const QString &key)
{
    // A key must split into exactly three parts: "Orvix 2 Button" gives module Orvix, major 2 and
    // name Button. Other strings return a default type with an empty name. The key carries no
    // creatable flag, so that keeps its default of true.
    const QStringList parts = key.split(QLatin1Char(' '));
    HostileType type;
    if (parts.size() == 3) {
        type.module = parts.at(0);
        type.major = parts.at(1).toInt();
        type.name = parts.at(2);
    }
    return type;
}

namespace {

struct QmldirEntry
{
    QString name;
    QString file; // absolute resource path, cleaned
    bool singleton = false;
    int major = 1;
};

QVector<QmldirEntry> readQmldir(const QString &module)
{
    QVector<QmldirEntry> entries;
    const QString folder = QStringLiteral(":/qml/%1").arg(module);
    QFile file(folder + QStringLiteral("/qmldir"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        QStringList words = stream.readLine().simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || words.first().startsWith(QLatin1Char('#')))
            continue;
        QmldirEntry entry;
        // The prefix is removed first, so that "singleton Theme 1.0 Theme.qml" leaves the same
        // three words as an ordinary entry.
        if (words.first() == QLatin1String("singleton")) {
            entry.singleton = true;
            words.removeFirst();
        }
        // Drops blank, module and plugin lines as well as script files: an entry needs a name, a
        // version and a .qml file.
        if (words.size() != 3 || !words.at(2).endsWith(QLatin1String(".qml")))
            continue;
        entry.name = words.at(0);
        entry.major = words.at(1).section(QLatin1Char('.'), 0, 0).toInt();
        // Cleaning makes paths comparable across modules: :/qml/Orvix/../Zento/A.qml becomes
        // :/qml/Zento/A.qml, so a file exported by both is recognised.
        entry.file = QDir::cleanPath(folder + QLatin1Char('/') + words.at(2));
        entries.append(entry);
    }
    return entries;
}

bool isSdkModule(const QString &module)
{
    return module == QLatin1String("Zento") || module == QLatin1String("Orvix")
            || module == QLatin1String("OrvixApps") || module == QLatin1String("OrvixPlugins");
}

HostileType fromRegistry(const QQmlType &type)
{
    HostileType entry;
    entry.name = type.elementName();
    entry.module = type.module();
    entry.major = type.majorVersion();
    // A singleton counts as uncreatable here whatever the registry says, because QML code cannot
    // declare an instance of it.
    entry.creatable = type.isCreatable() && !type.isSingleton();
    if (type.isSingleton())
        entry.noCreationReason = QStringLiteral("singleton");
    else if (!type.isCreatable())
        entry.noCreationReason = type.noCreationReason();
    return entry;
}

HostileType fromQmldir(const QmldirEntry &file, const QString &module)
{
    HostileType entry;
    entry.name = file.name;
    entry.module = module;
    entry.major = file.major;
    entry.composite = true;
    entry.creatable = !file.singleton;
    if (file.singleton)
        entry.noCreationReason = QStringLiteral("singleton");
    return entry;
}

} // namespace

QVector<HostileType> enumerateSdkTypes()
{
    QVector<HostileType> result;
    QSet<QString> names; // "module major name": a later registration of a name replaces it
    // Adds the entry unless its name is listed already; false when it was.
    const auto addOnce = [&](const HostileType &entry) {
        if (names.contains(entry.key()))
            return false;
        names.insert(entry.key());
        result.append(entry);
        return true;
    };

    // Native types. QML resolves a name registered twice to the latest registration.
    QList<QQmlType> registered = QQmlMetaType::qmlAllTypes();
    // Highest index first, so that addOnce() keeps the newest registration and refuses the older
    // ones.
    std::sort(registered.begin(), registered.end(),
              [](const QQmlType &a, const QQmlType &b) { return a.index() > b.index(); });
    QSet<const QMetaObject *> umbrellaClasses;
    QVector<QQmlType> older;
    for (const QQmlType &type : qAsConst(registered)) {
        // Composite types are left to the qmldir passes below.
        if (type.isComposite() || type.elementName().isEmpty() || !isSdkModule(type.module()))
            continue;
        if (type.module() == QLatin1String("Zento") && type.majorVersion() == 3) {
            if (addOnce(fromRegistry(type)))
                umbrellaClasses.insert(type.metaObject());
        } else {
            // Held back until the umbrella's own types are listed, since these are added only if
            // their class is not there yet.
            older.append(type);
        }
    }

    // QML files of the umbrella module, then those only the older modules export.
    QSet<QString> umbrellaFiles;
    for (const QmldirEntry &file : readQmldir(QStringLiteral("Zento"))) {
        umbrellaFiles.insert(file.file);
        addOnce(fromQmldir(file, QStringLiteral("Zento")));
    }

    for (const QQmlType &type : qAsConst(older)) {
        if (umbrellaClasses.contains(type.metaObject()))
            continue;
        if (addOnce(fromRegistry(type)))
            umbrellaClasses.insert(type.metaObject());
    }
    for (const QString &module :
         {QStringLiteral("Orvix"), QStringLiteral("OrvixApps"), QStringLiteral("OrvixPlugins")}) {
        for (const QmldirEntry &file : readQmldir(module)) {
            if (umbrellaFiles.contains(file.file))
                continue;
            umbrellaFiles.insert(file.file);
            addOnce(fromQmldir(file, module));
        }
    }
    return result;
}
