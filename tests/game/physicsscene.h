#ifndef PHYSICSSCENE_H
#define PHYSICSSCENE_H

#include <QtCore/qbytearray.h>
#include <QtCore/qobject.h>
#include <QtCore/qscopedpointer.h>

class Box2DWorld;
class QQmlEngine;
class ZentoApplication;

// A QML scene of physics items on an engine set up by the SDK, stepped by hand.
class PhysicsScene
{
public:
    PhysicsScene();
    ~PhysicsScene();

    // Loads a document whose imports are added here; returns the root object or null.
    QObject *load(const QByteArray &body);
    QObject *root() const { return m_root; }
    QObject *find(const char *objectName) const;
    Box2DWorld *world(const char *objectName = "world") const;
    void step(int count, const char *worldName = "world");
    QQmlEngine *engine() const { return m_engine; }

private:
    QQmlEngine *m_engine;
    ZentoApplication *m_application;
    QObject *m_root = nullptr;
};

#endif // PHYSICSSCENE_H
