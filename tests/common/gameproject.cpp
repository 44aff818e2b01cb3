#include "gameproject.h"

#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtQml/qqmlapplicationengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

GameProject::GameProject() = default;

GameProject::~GameProject() = default;

QString GameProject::load(const QString &mainFile, const QString &offlineStoragePath)
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_app.reset(initializeSdkEngine(m_engine.get()));
    if (!offlineStoragePath.isEmpty())
        m_engine->setOfflineStoragePath(offlineStoragePath);
    m_engine->load(QUrl::fromLocalFile(mainFile));
    if (m_engine->rootObjects().isEmpty())
        return QStringLiteral("%1 did not load").arg(mainFile);
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    if (!m_window)
        return QStringLiteral("the root of %1 is no window").arg(mainFile);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        return QStringLiteral("the window was not exposed");
    return QString();
}

QQuickItem *GameProject::scene() const
{
    return m_window ? m_window->property("activeScene").value<QQuickItem *>() : nullptr;
}

QObject *GameProject::entityManagerOf(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    for (QObject *object : window->findChildren<QObject *>()) {
        if (QByteArray(object->metaObject()->className()).startsWith("EntityManager_QMLTYPE"))
            return object;
    }
    return nullptr;
}
