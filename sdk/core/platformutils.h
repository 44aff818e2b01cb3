/*
 * Declares getters that QML can call on one shared object. The constructor is private, so
 * instance() is the way to reach it, and the pointer is atomic so that several threads may ask for
 * it at once.
 */
#ifndef PLATFORMUTILS_H
#define PLATFORMUTILS_H

#include <QtCore/qatomic.h>
#include <QtCore/qobject.h>

// Application and device facts as plain texts, for the analytics clients.
class PlatformUtils : public QObject
{
    Q_OBJECT
public:
    static PlatformUtils *instance();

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

private:
    PlatformUtils() = default;

    static QAtomicPointer<PlatformUtils> m_Instance;
};

#endif // PLATFORMUTILS_H
