/*
 * Builds a QML engine set up by the SDK, creates an object tree in it from a string and finds
 * objects there by objectName.
 */
#include "gameitemscene.h"

#include "orvixscheduler.h"
#include "sdkengine.h"
#include "zentoapplication.h"

#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

GameItemScene::GameItemScene()
    : m_engine(new QQmlEngine)
{
    m_application = initializeSdkEngine(m_engine);
}

GameItemScene::~GameItemScene()
{
    // The root goes before the engine that created it, and the application goes last.
    delete m_root;
    delete m_engine;
    delete m_application;
}

QObject *GameItemScene::load(const QByteArray &body, const QUrl &url)
{
    QQmlComponent component(m_engine);
    component.setData("import QtQuick 2.15\nimport Zento 3.0\n" + body, url);
    m_root = component.create();
    if (!m_root)
        qWarning() << component.errors();
    return m_root;
}

QObject *GameItemScene::findObject(const char *objectName) const
{
    if (!m_root)
        return nullptr;
    // findChild searches descendants only, so the root is compared first.
    if (m_root->objectName() == QLatin1String(objectName))
        return m_root;
    return m_root->findChild<QObject *>(QLatin1String(objectName));
}

OrvixScheduler *GameItemScene::scheduler() const
{
    return qobject_cast<OrvixScheduler *>(
            m_engine->rootContext()
                    ->contextProperty(QStringLiteral("orvixScheduler"))
                    .value<QObject *>());
}
