#ifndef KEPTCOMPONENTS_H
#define KEPTCOMPONENTS_H

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>

class QQmlComponent;
class QQmlEngine;

// The components that the running code keeps across a save: made from a project file by script
// (Qt.createComponent, kept in a property or in a registry such as the game's entity manager's)
// or declared in a document and held by script. Hot reload patches the objects that exist; the
// objects such a component makes afterwards would still come from the files as they were. Once
// renewed, each makes its objects from the saved files, as the same component does at a fresh
// start. GUI thread only.
class KeptComponents
{
public:
    // Notes the components that the engine's script values reach and whose objects use one of
    // the changed files (local paths), directly or through the project types they are made of.
    // Taken before the save's changes are applied: the components those make are not noted.
    // Those of the project whose root is given are taken from the index kept for it, when there
    // is one, instead of from all the script values of the engine.
    KeptComponents(QQmlEngine *engine, const QStringList &changedFiles, const QString &directory,
                   QObject *root = nullptr);

    // Gives every noted component that still lives the compiled saved file that declares its
    // object. Throws hot_reload_exception, told at the component's file and line, when the saved
    // file does not compile, or no longer makes the object of a component that script made.
    void renew() const;

    // Whether the component makes its objects from a unit that uses one of the files.
    static bool dependsOn(QQmlComponent *component, const QSet<QUrl> &files,
                          const QString &directory);

private:
    QList<QQmlComponent *> reachableComponents() const;

    QQmlEngine *m_engine;
    QObject *m_root;
    QList<QPointer<QQmlComponent>> m_components;
};

#endif // KEPTCOMPONENTS_H
