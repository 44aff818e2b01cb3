/*
 * Walks live objects and compiled objects depth first, handing each one to a visitor before what
 * lies below it. The name search is built on the live walk: its visitor computes the identities of
 * each object reached and compares them with the wanted names. One list of visited objects serves
 * both the root's tree and the singletons' trees, so an object reachable from several of them is
 * examined once.
 */
#include "runtimelookup.h"

#include "match.h"
#include "utils.h"

#include <QtCore/QUrl>
#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

// Qt 5.15 private QML engine API.
#include <private/qqmlmetatype_p.h>
#include <private/qv4executablecompilationunit_p.h>

void RuntimeLookUp::iterateObjectTree(QObject *root, const ObjectVisitor &visitor)
{
    QList<QObject *> visited;
    iterateObjectTree(root, visitor, visited);
}

// The routes overlap, as an item is often both a child item and a QObject child of the same
// parent. The visited check keeps the visitor to one call per object and ends the recursion on
// cycles. The visitor must not delete the object it is given, because the walk goes on reading it
// afterwards.
void RuntimeLookUp::iterateObjectTree(QObject *root, const ObjectVisitor &visitor,
                                      QList<QObject *> &visited)
{
    if (!root || visited.contains(root))
        return;
    visited.append(root);
    visitor(root);

    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        // Views keep their delegates under a content item that is no child item of theirs.
        if (auto *contentItem = root->property("contentItem").value<QQuickItem *>()) {
            iterateObjectTree(contentItem, visitor, visited);
            const QList<QQuickItem *> contentChildren = contentItem->childItems();
            for (QQuickItem *child : contentChildren)
                iterateObjectTree(child, visitor, visited);
        }
        const QList<QQuickItem *> childItems = item->childItems();
        for (QQuickItem *child : childItems)
            iterateObjectTree(child, visitor, visited);
    }

    if (auto *window = qobject_cast<QQuickWindow *>(root)) {
        QQuickItem *contentItem = window->contentItem();
        iterateObjectTree(contentItem, visitor, visited);
        if (contentItem) {
            const QList<QQuickItem *> contentChildren = contentItem->childItems();
            for (QQuickItem *child : contentChildren)
                iterateObjectTree(child, visitor, visited);
        }
    }

    const QObjectList children = root->children();
    for (QObject *child : children)
        iterateObjectTree(child, visitor, visited);
}

void RuntimeLookUp::iterateCompiledObjectTree(QV4::ExecutableCompilationUnit *unit,
                                              const QV4::CompiledData::Object *object,
                                              const CompiledObjectVisitor &visitor, int depth)
{
    if (!unit || !object)
        return;
    visitor(unit, object);

    const QV4::CompiledData::Binding *binding = object->bindingTable();
    for (quint32 i = 0; i < object->nBindings; ++i, ++binding) {
        // Grouped properties also refer to an object by index but have a binding type of their
        // own, so the walk does not enter them.
        if (binding->type != QV4::CompiledData::Binding::Type_Object)
            continue;
        iterateCompiledObjectTree(unit, unit->objectAt(int(binding->value.objectIndex)), visitor,
                                  depth + 1);
    }
}

QSet<QString> RuntimeLookUp::idsForObject(QObject *object)
{
    QSet<QString> ids;
    if (!object)
        return ids;

    // Converted once and kept, since this runs for every object of a search and property() takes a
    // char pointer.
    static const QByteArray names[]
            = {Match::AUTO_ID_ELEMENT.toLatin1(), Match::AUTO_ID_COMPONENT.toLatin1()};
    for (const QByteArray &name : names) {
        const QVariant value = object->property(name.constData());
        if (value.isValid())
            ids.insert(value.toString());
    }

    // An object without a context borrows its parent's; without either, only the auto ids are
    // returned.
    QQmlContext *context = qmlContext(object);
    if (!context && object->parent())
        context = qmlContext(object->parent());
    if (!context)
        return ids;

    // The id may be registered in an outer context, so the search climbs until one knows the
    // object.
    QString name;
    for (QQmlContext *c = context; c && name.isEmpty(); c = c->parentContext())
        name = c->nameForObject(object);
    if (name.isEmpty())
        return ids;

    // The file name is that of the starting context, even when an outer one supplied the id. Id
    // "button" with a base URL ending in Main.qml gives "Main.qmlbutton".
    QString key = context->baseUrl().fileName(QUrl::FullyDecoded) + name;
    key.replace(QLatin1String("//"), QLatin1String("/"));
    if (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
    ids.insert(key);
    return ids;
}

QSet<QObject *> RuntimeLookUp::findChildrenWithName(QObject *root, QStringList names,
                                                    const QString &directory)
{
    // Matches pile up here over all the walks, and an object carrying two of the names is appended
    // twice; the result set removes such repeats.
    QList<QObject *> found;
    QList<QObject *> visited;
    const ObjectVisitor visitor = [&](QObject *object) {
        const QSet<QString> ids = idsForObject(object);
        for (const QString &name : qAsConst(names)) {
            if (ids.contains(name))
                found.append(object);
        }
    };

    iterateObjectTree(root, visitor, visited);
    QSet<QObject *> result(found.cbegin(), found.cend());

    // Singletons belong to an engine, so without one the search ends with the matches under root.
    // A null root ends here too, with an empty set.
    QQmlEngine *engine = root ? qmlEngine(root) : nullptr;
    if (!engine)
        return result;

    // Objects of the project's own singletons; the instances are created when missing.
    const QList<QQmlType> singletons = QQmlMetaType::qmlSingletonTypes();
    for (const QQmlType &type : singletons) {
        if (!Utils::isInsideDirectory(type.sourceUrl(), directory))
            continue;
        QObject *instance = engine->singletonInstance<QJSValue>(type.index()).toQObject();
        if (!instance)
            continue;
        iterateObjectTree(instance, visitor, visited);
        result.unite(QSet<QObject *>(found.cbegin(), found.cend()));
    }
    return result;
}
