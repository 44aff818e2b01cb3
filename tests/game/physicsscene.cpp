#include "physicsscene.h"

#include "box2dworld.h"
#include "sdkengine.h"
#include "zentoapplication.h"

#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qtest.h>

PhysicsScene::PhysicsScene()
    : m_engine(new QQmlEngine)
{
    m_application = initializeSdkEngine(m_engine);
}

PhysicsScene::~PhysicsScene()
{
    delete m_root;
    delete m_engine;
    delete m_application;
}

QObject *PhysicsScene::load(const QByteArray &body)
{
    QQmlComponent component(m_engine);
    component.setData("import QtQuick 2.15\nimport Zento 3.0\n" + body, QUrl("qrc:/scene.qml"));
    m_root = component.create();
    if (!m_root)
        qWarning() << component.errors();
    return m_root;
}

QObject *PhysicsScene::find(const char *objectName) const
{
    if (!m_root)
        return nullptr;
    if (m_root->objectName() == QLatin1String(objectName))
        return m_root;
    return m_root->findChild<QObject *>(QLatin1String(objectName));
}

Box2DWorld *PhysicsScene::world(const char *objectName) const
{
    return qobject_cast<Box2DWorld *>(find(objectName));
}

void PhysicsScene::step(int count, const char *worldName)
{
    Box2DWorld *w = world(worldName);
    QVERIFY(w);
    for (int i = 0; i < count; ++i)
        w->step(1.0f / 60.0f);
}
