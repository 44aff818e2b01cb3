#ifndef COMPONENTMAP_H
#define COMPONENTMAP_H

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMultiMap>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>

// The live components of a running project: by auto id, and by the project files whose types
// the objects they make use (directly or through those types' own object trees), so that a save
// of a file finds the components that make its objects. Built anew before each reload.
class ComponentMap
{
public:
    // Maps the components of the tree under liveRoot; only files inside documentDirectory count
    // as project files.
    void build(QObject *liveRoot, const QString &documentDirectory);

    QQmlComponent *getComponentWithAutoId(const QString &autoId) const;
    // Whether the last map of the live tree holds any component.
    bool hasComponents() const { return !m_componentsByAutoId.isEmpty(); }
    QList<QPointer<QQmlComponent>> getDependentComponents(const QUrl &fileUrl) const;
    // Whether a live component of the file makes objects of the inline component of that name
    // that the file declares.
    bool makesInlineComponent(const QUrl &fileUrl, const QString &name) const;

private:
    void addDependentComponents(QQmlComponent *component, const QString &documentDirectory);

    QMap<QString, QPointer<QQmlComponent>> m_componentsByAutoId;
    QMultiMap<QUrl, QPointer<QQmlComponent>> m_dependentComponents;
    // By file and inline component name, the components of that file that use it.
    QMultiMap<QPair<QUrl, QString>, QPointer<QQmlComponent>> m_inlineDependentComponents;
};

#endif // COMPONENTMAP_H
