#ifndef GAMEITEMSCENE_H
#define GAMEITEMSCENE_H

#include <QtCore/qbytearray.h>
#include <QtCore/qobject.h>
#include <QtCore/qurl.h>

class OrvixScheduler;
class QQmlEngine;
class ZentoApplication;

// A QML document of game items on an engine set up by the SDK, as a project writes it with
// "import Zento 3.0".
class GameItemScene
{
public:
    GameItemScene();
    ~GameItemScene();

    // Loads the document (imports are added here) as if it were the file at url; returns the
    // root object or null.
    QObject *load(const QByteArray &body, const QUrl &url = QUrl(QStringLiteral("qrc:/scene.qml")));
    QObject *root() const { return m_root; }
    template<typename T>
    T *find(const char *objectName) const;
    OrvixScheduler *scheduler() const;
    QQmlEngine *engine() const { return m_engine; }

private:
    QObject *findObject(const char *objectName) const;

    QQmlEngine *m_engine;
    ZentoApplication *m_application;
    QObject *m_root = nullptr;
};

template<typename T>
T *GameItemScene::find(const char *objectName) const
{
    return qobject_cast<T *>(findObject(objectName));
}

#endif // GAMEITEMSCENE_H
