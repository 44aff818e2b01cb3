#ifndef ZENTOQUICKTESTCONTEXT_H
#define ZENTOQUICKTESTCONTEXT_H

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

class QQmlEngine;

// Published to Qt Quick Test files as "zentoTest": swaps root-context services for stand-ins
// (nativeUtils, system, ...) and tells where the engine keeps its offline storage.
class ZentoQuickTestContext : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString offlineStoragePath READ offlineStoragePath CONSTANT)
public:
    explicit ZentoQuickTestContext(QQmlEngine *engine);

    QString offlineStoragePath() const;

    // Publishes the value under the root-context name; the first replacement keeps the
    // original for restoreContextProperty().
    Q_INVOKABLE void replaceContextProperty(const QString &name, const QVariant &value);
    Q_INVOKABLE void restoreContextProperty(const QString &name);
    // Shorthands for the native utilities: null restores the SDK's own object.
    Q_INVOKABLE void setNativeUtils(QObject *standIn);
    // The QML warnings logged since the last clearWarnings(), for tests that check that
    // something logged none.
    Q_INVOKABLE void clearWarnings();
    Q_INVOKABLE QStringList warnings() const;

private:
    QPointer<QQmlEngine> m_engine;
    QHash<QString, QVariant> m_originals;
};

#endif // ZENTOQUICKTESTCONTEXT_H
