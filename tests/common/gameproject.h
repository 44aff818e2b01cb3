#ifndef GAMEPROJECT_H
#define GAMEPROJECT_H

#include <QtCore/qstring.h>

#include <memory>

class QObject;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;
class ZentoApplication;

// A catalogue game loaded as the live client runs a project: the SDK's engine setup, the main
// file in an application engine, its window shown and exposed.
class GameProject
{
public:
    GameProject();
    ~GameProject();

    // An empty text when the game runs, else what went wrong. The engine keeps its offline
    // storage under the given folder, when one is given.
    QString load(const QString &mainFile, const QString &offlineStoragePath = QString());

    QQmlApplicationEngine *engine() const { return m_engine.get(); }
    QQuickWindow *window() const { return m_window; }
    // The window's active scene.
    QQuickItem *scene() const;
    // The game's entity manager, found by its type; null when the game has none.
    QObject *entityManager() const { return entityManagerOf(m_window); }
    // The entity manager of a game in the window, however it was loaded.
    static QObject *entityManagerOf(QQuickWindow *window);

private:
    std::unique_ptr<ZentoApplication> m_app;
    // Declared after the application: the engine goes first.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

#endif // GAMEPROJECT_H
