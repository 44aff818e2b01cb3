#ifndef SYSTEM_H
#define SYSTEM_H

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>

class QQmlEngine;

// App configuration and platform facts; published as "system".
// Incomplete: configuration reading and the facts engine setup and the live client read.
class System : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString appIdentifier READ appIdentifier CONSTANT)
    Q_PROPERTY(QString UDID READ udid CONSTANT)
    Q_PROPERTY(QString orvixVersion READ orvixVersion CONSTANT)
    Q_PROPERTY(bool desktopPlatform READ desktopPlatform CONSTANT)
    Q_PROPERTY(bool publishBuild READ publishBuild CONSTANT)
    Q_PROPERTY(bool debugBuild READ debugBuild CONSTANT)
public:
    explicit System(QQmlEngine *engine, QObject *parent = nullptr);

    static QVariant getConfigValue(const QString &key);

    QString appIdentifier() const;
    QString udid() const;
    static QString orvixVersion();
    bool desktopPlatform() const { return true; }
    static bool publishBuild();
    static bool debugBuild();
};

#endif // SYSTEM_H
