#ifndef RUNTIMELOOKUP_H
#define RUNTIMELOOKUP_H

#include "engine/qmlengineaccesshandles.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

#include <QtCore/QScopedPointer>

#include <functional>

class QQmlContext;
class QQmlProperty;
class QQuickItem;
class ContextIdNames;
class ObjectSet;
class RuntimeIndex;

// Walks over the running object tree and over compiled documents, and finds live objects by
// the identities the hot reload engine gives them.
class RuntimeLookUp
{
public:
    using ObjectVisitor = std::function<void(QObject *)>;
    using CompiledObjectVisitor = std::function<void(QV4::ExecutableCompilationUnit *,
                                                     const QV4::CompiledData::Object *)>;

    RuntimeLookUp() = delete;

    // Calls the visitor once for every object reachable from root, each object before the
    // objects below it: content items, child items, QObject children and, for a graphics
    // scene, its top-level graphics objects. Within a SharedWalk
    // over root, and while no object has entered or left the tree since it began, the objects
    // are those that walk found, in its order.
    static void iterateObjectTree(QObject *root, const ObjectVisitor &visitor);
    // The same walk; objects in visited are skipped and every visited object is appended.
    static void iterateObjectTree(QObject *root, const ObjectVisitor &visitor,
                                  QList<QObject *> &visited);
    static void iterateObjectTree(QObject *root, const ObjectVisitor &visitor,
                                  QSet<QObject *> &visited);
    static void iterateObjectTree(QObject *root, const ObjectVisitor &visitor, ObjectSet &visited);
    // The kinds of objects that the steps of a reload look for in the whole tree: a shared
    // walk keeps a list of each, so that they are not looked for among all the objects.
    enum class Kind {
        Loader, // C++ class QQuickLoader or derived
        View, // see isView
        Animation, // C++ class QQuickAbstractAnimation or derived
        KeyedModel, // see isKeyedModel
        Component, // C++ class QQmlComponent or derived
        // A control whose current index names an entry of its model: C++ class QQuickComboBox
        // or QQuickTumbler or derived.
        Choice,
        // C++ class QQuickState or derived: held by the item, or the StateGroup, whose states
        // they are.
        State,
        Other
    };
    // The kind of the object; Other when it is none of those listed. Kept by the object's C++
    // type, as inheritsNative keeps its answers: a walk asks it of every object.
    static Kind kindOf(const QObject *object);
    // Calls the visitor for the objects of the kind among those objects, in the same order;
    // within a SharedWalk as that walk found them.
    static void iterateKind(QObject *root, Kind kind, const ObjectVisitor &visitor);
    // The same for the Loaders and the views.
    static void iterateLoaders(QObject *root, const ObjectVisitor &visitor);
    static void iterateViews(QObject *root, const ObjectVisitor &visitor);

    // Calls the visitor for the object and for every object nested in it through object
    // bindings, inside one compilation unit.
    static void iterateCompiledObjectTree(QV4::ExecutableCompilationUnit *unit,
                                          const QV4::CompiledData::Object *object,
                                          const CompiledObjectVisitor &visitor, int depth);

    // The meta-object of the object's C++ class. Unlike QObject::metaObject() (and so
    // qobject_cast) it never makes the engine build the meta-object of the object's QML type,
    // which walks over a whole tree would do for every type a document declares properties in.
    static const QMetaObject *nativeMetaObject(const QObject *object);
    // Whether the object's C++ class is the named class or derives from it.
    static bool inheritsNative(const QObject *object, const char *className);
    // Whether the object makes the items it shows from components it holds, as no Loader does:
    // a Repeater, a list, grid or table view, a path view.
    static bool isView(const QObject *object);
    // Whether the object is a model that keeps its rows by a key field of the records it is
    // given as its source, and tells when that source is written.
    static bool isKeyedModel(const QObject *object);
    // The object through which a walk reaches the object from above: its QObject parent, or
    // for a graphics object without one (the chart a chart view draws), its scene.
    static QObject *holderOf(QObject *object);
    // The property of the name on the object, its names resolved in context; a handler of a
    // Connections object (onClicked) is found on the Connections' target.
    static QQmlProperty liveProperty(QObject *object, const QString &name, QQmlContext *context);
    // The objects that the code of root's tree made and left without a holder (createObject
    // without a parent, or given no object as its parent): no walk of the tree reaches them,
    // yet they are the project's objects as much as those in it. Found through the QML contexts
    // below root's.
    static QList<QObject *> looseObjects(QObject *root);
    // The items that the object made when it is a Repeater, in their order; none otherwise.
    static QList<QQuickItem *> repeatedItems(QObject *object);
    // The object if its C++ class is T or derives from it.
    template<typename T>
    static T *nativeCast(QObject *object);

    // Whether the object is on its way out with its QML context already invalidated: a view
    // that released its delegate leaves it in place until its deletion, which is pending. No
    // change may reach it; it has no identities.
    static bool isReleased(const QObject *object);
    // The element auto id, the component auto id, and the file name followed by the QML id.
    static QSet<QString> idsForObject(QObject *object);
    // The same ids, each once, without building a set.
    // A walk over a tree that does not change meanwhile may read the contexts' ids once, into
    // names.
    // autoIds, when given, receives how many of the ids, from the first, are auto ids.
    using Identities = QVarLengthArray<QString, 3>;
    static Identities identities(QObject *object, ContextIdNames *names = nullptr,
                                 int *autoIds = nullptr);
    // Whether identity is one of idsForObject(object); the ids are read until one matches.
    static bool hasIdentity(QObject *object, const QString &identity);

    // The live objects under root and in the project's QML singletons (those whose file lies
    // in directory) that carry any of the names as an identity.
    // While a SharedWalk for the same root and directory is open, the tree is walked once and
    // the lookups answer from that walk.
    static QSet<QObject *> findChildrenWithName(QObject *root, QStringList names,
                                                const QString &directory);
    // The same objects in the order of that set, which is made only when there are several:
    // a change applied to each object it finds mostly finds one.
    using FoundObjects = QVarLengthArray<QObject *, 4>;
    static FoundObjects childrenWithName(QObject *root, const QStringList &names,
                                         const QString &directory);
    // Whether a shared walk for root and directory is open and findChildrenWithName would
    // list the object; false when it would not or no such walk answers.
    static bool isListedInSharedWalk(QObject *root, QObject *object, const QStringList &names,
                                     const QString &directory);

    // The lookups and walks of one reload share one walk of the tree: objects that the reload
    // creates are added as they are placed, destroyed ones leave. Where the index of a
    // LoadedTree covers the root, they share that, and nothing is walked. Lives on the GUI
    // thread, for the length of the reload.
    class SharedWalk
    {
    public:
        SharedWalk(QObject *root, const QString &directory);
        ~SharedWalk();

    private:
        Q_DISABLE_COPY(SharedWalk)
        QScopedPointer<RuntimeIndex> m_index;
        RuntimeIndex *m_entered = nullptr; // the kept index answering, when one covers the root
    };

    // The index of a loaded project, kept from the creation of its root until the root goes:
    // the objects are indexed once, as they are made (those of the load right after it, those
    // the app makes later soon after their making), and the shared walks of the saves over the
    // root answer from it without a walk of their own. Made on the GUI thread right before the
    // root is created; lives there.
    class LoadedTree
    {
    public:
        explicit LoadedTree(const QString &directory);
        ~LoadedTree();
        // The created root, whose tree and what was made meanwhile are indexed now.
        void setRoot(QObject *root);

    private:
        Q_DISABLE_COPY(LoadedTree)
        QScopedPointer<RuntimeIndex> m_index;
    };

    // The object's QML id changed (its identities with it).
    static void identitiesChanged(QObject *object);
    // The live components made since root's project loaded, in its tree or not (those code made
    // have no holder), when an index is kept for it (see LoadedTree); false when none is.
    static bool madeComponents(QObject *root, QList<QObject *> *components);

private:
    // The file name of the object's context followed by its QML id; empty without an id.
    static QString idKey(QObject *object, ContextIdNames *names = nullptr);
};

template<typename T>
T *RuntimeLookUp::nativeCast(QObject *object)
{
    const QMetaObject *meta = nativeMetaObject(object);
    return meta && meta->inherits(&T::staticMetaObject) ? static_cast<T *>(object) : nullptr;
}

#endif // RUNTIMELOOKUP_H
