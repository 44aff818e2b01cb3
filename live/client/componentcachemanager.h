#ifndef COMPONENTCACHEMANAGER_H
#define COMPONENTCACHEMANAGER_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

#include <QtQml/qqmlengine.h>

// Lets QML clear or trim the engine's component cache; published as "componentCacheManager".
class ComponentCacheManager : public QObject
{
    Q_OBJECT
public:
    explicit ComponentCacheManager(QQmlEngine *engine, QObject *parent = nullptr);

    Q_INVOKABLE void clearCache();
    Q_INVOKABLE void trimCache();

private:
    QPointer<QQmlEngine> m_engine;
};

#endif // COMPONENTCACHEMANAGER_H
