/*
 * Declares a shared object that QML can query for facts about the running application and its
 * device, with two free functions for C++ callers. Values are read when asked for, so application
 * names and versions must be set beforehand.
 */
#ifndef RTPLATFORMUTILS_H
#define RTPLATFORMUTILS_H

#include <QtCore/qatomic.h>
#include <QtCore/qobject.h>

// Platform, application and device facts that usage events carry.
class RTPlatformUtils : public QObject
{
    Q_OBJECT
public:
    static RTPlatformUtils *instance();

    Q_INVOKABLE QString appId() const;
    Q_INVOKABLE QString appTitle() const;
    Q_INVOKABLE QString appVersionCode() const;
    Q_INVOKABLE QString appVersionName() const;
    Q_INVOKABLE QString platform() const;
    Q_INVOKABLE QString userAgent() const;
    Q_INVOKABLE QString deviceUuid() const;
    Q_INVOKABLE QString screenResolution() const;
    Q_INVOKABLE QString screenColors() const;
    Q_INVOKABLE QString userLanguage() const;

    QString platformPrettyString() const;
    QString getSimplePlatform() const;

    // Depends on its arguments alone, so other systems' strings can be produced on any machine.
    static QString platformPrettyString(const QString &productType, const QString &productVersion,
                                        const QString &cpuArchitecture);
    static QString simplePlatform(const QString &cpuArchitecture);

private:
    // Private, so that instance() stays the way to get an object.
    RTPlatformUtils() = default;

    static QAtomicPointer<RTPlatformUtils> m_Instance;
};

QString getBundleIdentifier();
QString getPlatform();

#endif // RTPLATFORMUTILS_H
