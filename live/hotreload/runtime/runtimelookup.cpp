/*
 * Walks the running QML object tree depth first and finds live objects by their identities. Tree
 * walks, kind walks and name lookups ask the current RuntimeIndex first and fall back to a walk of
 * their own when there is none or it does not answer. The overloads that take a visited collection
 * go straight to the walk, so one collection can join several walks into one. Identities come from
 * two auto ids and a key made of file name and QML id, and the name lookup compares these with the
 * wanted names. SharedWalk and LoadedTree hold the indexes for the time they are needed.
 */
#include "runtime/runtimelookup.h"

#include "engine/contextidnames.h"
#include "engine/madecontexts.h"
#include "engine/objectlookup.h"
#include "engine/qmltypes.h"
#include "runtime/objectset_p.h"
#include "runtime/runtimeindex_p.h"
#include "runtime/utils.h"

#include <QtCore/QUrl>
#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QGraphicsObject>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>
#include <typeinfo>

namespace {
// The caller's set decides what is skipped, so walks that share one set visit an object once
// between them. It is a template because the set may be a QSet or an ObjectSet; contains and
// insert are what it needs from either.
template<typename Set>
void walk(QObject *root, const RuntimeLookUp::ObjectVisitor &visitor, Set &visited,
          QList<QObject *> *visitedList)
{
    if (!root || visited.contains(root))
        return;
    // Marked before the visitor and the descent run: an item is often both a child item and a
    // QObject child of the same parent, and the second arrival has to stop at the check above.
    visited.insert(root);
    if (visitedList)
        visitedList->append(root);
    // The children are read after this call, so those the visitor adds to root are walked too. The
    // visitor must leave root itself alive.
    visitor(root);

    if (auto *item = RuntimeLookUp::nativeCast<QQuickItem>(root)) {
        // Views keep their delegates under a content item that is no child item of theirs.
        // Most items have no such property: the empty value is not converted.
        const QVariant content
                = ObjectLookup::readProperty(root, ObjectLookup::WalkedName::ContentItem);
        if (auto *contentItem = content.isValid() ? content.value<QQuickItem *>() : nullptr) {
            walk(contentItem, visitor, visited, visitedList);
            // When the content item was visited earlier, the call above returns at once, and its
            // child items are still tried from here.
            const QList<QQuickItem *> contentChildren = contentItem->childItems();
            for (QQuickItem *child : contentChildren)
                walk(child, visitor, visited, visitedList);
        }
        const QList<QQuickItem *> childItems = item->childItems();
        for (QQuickItem *child : childItems)
            walk(child, visitor, visited, visitedList);
    }

    if (auto *window = RuntimeLookUp::nativeCast<QQuickWindow>(root)) {
        QQuickItem *contentItem = window->contentItem();
        walk(contentItem, visitor, visited, visitedList);
        if (contentItem) {
            const QList<QQuickItem *> contentChildren = contentItem->childItems();
            for (QQuickItem *child : contentChildren)
                walk(child, visitor, visited, visitedList);
        }
    }

    // A copy of the list, so a visitor that adds or moves children does not disturb the loop. It
    // holds plain pointers: a visitor must not delete a sibling that is still to come.
    const QObjectList children = root->children();
    for (QObject *child : children)
        walk(child, visitor, visited, visitedList);

    // A chart view draws its chart in a graphics scene of its own, and the chart takes the
    // series the view is given, with the slices, sets and points written in them: they are no
    // QObject descendants of any item, but of the chart, a top-level object of the scene.
    if (auto *scene = RuntimeLookUp::nativeCast<QGraphicsScene>(root)) {
        const QList<QGraphicsItem *> items = scene->items(Qt::AscendingOrder);
        for (QGraphicsItem *graphicsItem : items) {
            // Only objects with neither a parent item nor a QObject parent start a walk here.
            // toGraphicsObject() gives null for a plain graphics item, which is no QObject and
            // cannot be visited.
            QGraphicsObject *object
                    = graphicsItem->parentItem() ? nullptr : graphicsItem->toGraphicsObject();
            if (object && !object->parent())
                walk(object, visitor, visited, visitedList);
        }
    }
}
} // namespace

void RuntimeLookUp::iterateObjectTree(QObject *root, const ObjectVisitor &visitor)
{
    // Within a shared walk the tree is not walked again while it is as that walk found it.
    if (RuntimeIndex *index = RuntimeIndex::current()) {
        // A false result means the index did not serve this root, and the tree is then walked
        // afresh below.
        if (index->visitTree(root, visitor))
            return;
    }
    QSet<QObject *> visited;
    walk(root, visitor, visited, nullptr);
}

RuntimeLookUp::Kind RuntimeLookUp::kindOf(const QObject *object)
{
    // Needed before the typeid below, which throws when it is applied to a dereferenced null
    // pointer.
    if (!object)
        return Kind::Other;
    struct Answer
    {
        // Null in an unused slot, which equals no type's address, so an empty slot is never taken
        // for an answer.
        const std::type_info *type = nullptr;
        Kind kind = Kind::Other;
    };
    static thread_local Answer answers[32];
    const std::type_info &type = typeid(*object);
    // The slot comes from the address of the type: 0x1230 shifted by 4 is 291, and 291 % 32 gives
    // slot 3. Two types may share a slot; the later one replaces the earlier, which costs a new
    // lookup but no wrong answer, since the stored address is compared.
    Answer &answer = answers[(quintptr(&type) >> 4) % 32];
    if (answer.type == &type)
        return answer.kind;
    Kind kind = Kind::Other;
    // The first match wins, so an object has exactly one kind, and a class that met two of the
    // tests would be listed under the earlier one.
    if (inheritsNative(object, "QQuickLoader"))
        kind = Kind::Loader;
    else if (isView(object))
        kind = Kind::View;
    else if (inheritsNative(object, "QQuickAbstractAnimation"))
        kind = Kind::Animation;
    else if (isKeyedModel(object))
        kind = Kind::KeyedModel;
    else if (inheritsNative(object, "QQmlComponent"))
        kind = Kind::Component;
    else if (inheritsNative(object, "QQuickComboBox") || inheritsNative(object, "QQuickTumbler"))
        kind = Kind::Choice;
    else if (inheritsNative(object, "QQuickState"))
        kind = Kind::State;
    // Kept, as inheritsNative keeps its answers, from objects that QML made.
    if (QmlTypes::propertyCache(object))
        answer = Answer {&type, kind};
    return kind;
}

void RuntimeLookUp::iterateKind(QObject *root, Kind kind, const ObjectVisitor &visitor)
{
    if (RuntimeIndex *index = RuntimeIndex::current()) {
        if (index->visitKind(root, kind, visitor))
            return;
    }
    QSet<QObject *> visited;
    // The whole tree is still visited: an object of another kind is not passed on, but the walk
    // goes on below it, so nested matches are found as well.
    walk(
            root,
            [kind, &visitor](QObject *object) {
                if (kindOf(object) == kind)
                    visitor(object);
            },
            visited, nullptr);
}

void RuntimeLookUp::iterateLoaders(QObject *root, const ObjectVisitor &visitor)
{
    iterateKind(root, Kind::Loader, visitor);
}

void RuntimeLookUp::iterateViews(QObject *root, const ObjectVisitor &visitor)
{
    iterateKind(root, Kind::View, visitor);
}

void RuntimeLookUp::iterateObjectTree(QObject *root, const ObjectVisitor &visitor,
                                      QList<QObject *> &visited)
{
    // Membership is tested in a set built once from the list, as searching the list for every
    // object would grow with its length. The list itself is only appended to, in visiting order.
    QSet<QObject *> seen(visited.cbegin(), visited.cend());
    walk(root, visitor, seen, &visited);
}

// Works on the caller's set directly. findChildrenWithName relies on this to pass one set through
// the tree, the loose objects and the singletons without visiting an object twice.
void RuntimeLookUp::iterateObjectTree(QObject *root, const ObjectVisitor &visitor,
                                      QSet<QObject *> &visited)
{
    walk(root, visitor, visited, nullptr);
}

void RuntimeLookUp::iterateObjectTree(QObject *root, const ObjectVisitor &visitor,
                                      ObjectSet &visited)
{
    walk(root, visitor, visited, nullptr);
}

void RuntimeLookUp::iterateCompiledObjectTree(QV4::ExecutableCompilationUnit *unit,
                                              const QV4::CompiledData::Object *object,
                                              const CompiledObjectVisitor &visitor, int depth)
{
    QmlTypes::iterateCompiledObjectTree(unit, object, visitor, depth);
}

const QMetaObject *RuntimeLookUp::nativeMetaObject(const QObject *object)
{
    return QmlTypes::nativeMetaObject(object);
}

QObject *RuntimeLookUp::holderOf(QObject *object)
{
    if (!object)
        return nullptr;
    if (QObject *parent = object->parent())
        return parent;
    // A graphics object that is in no scene has a null scene, so it ends up without a holder.
    auto *graphicsObject = nativeCast<QGraphicsObject>(object);
    return graphicsObject ? graphicsObject->scene() : nullptr;
}

QQmlProperty RuntimeLookUp::liveProperty(QObject *object, const QString &name, QQmlContext *context)
{
    QQmlProperty property(object, name, context);
    // The target is tried only when the Connections object has no such property itself.
    // isInstanceOf is false for null, so object can be dereferenced in the block. Without a target
    // the invalid property is returned, and callers have to check isValid().
    if (!property.isValid() && name.startsWith(QLatin1String("on"))
        && Utils::isInstanceOf(object, QStringLiteral("QQmlConnections"))) {
        if (QObject *target = object->property("target").value<QObject *>())
            property = QQmlProperty(target, name, context);
    }
    return property;
}

QList<QObject *> RuntimeLookUp::looseObjects(QObject *root)
{
    QList<QObject *> loose;
    for (QObject *object : MadeContexts::objectsBelow(root)) {
        if (object == root || holderOf(object) || isReleased(object))
            continue;
        // An item may have a visual parent and no QObject parent. The walk reaches it through
        // childItems(), so it is not loose.
        auto *item = nativeCast<QQuickItem>(object);
        if (!(item && item->parentItem()))
            loose.append(object);
    }
    return loose;
}

QList<QQuickItem *> RuntimeLookUp::repeatedItems(QObject *object)
{
    QList<QQuickItem *> items;
    if (!inheritsNative(object, "QQuickRepeater"))
        return items;
    const int count = object->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        // Reset for each index, because a failed call leaves it as it is. Indexes without an item
        // are left out: with a count of 3 and nothing at index 1 the list holds the items of 0 and
        // 2, so positions in it need not be model indexes.
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(object, "itemAt", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, i));
        if (item)
            items << item;
    }
    return items;
}

bool RuntimeLookUp::inheritsNative(const QObject *object, const char *className)
{
    if (!object)
        return false;
    // Walks ask the same few classes of every object: the answer is kept by the object's C++
    // type and the class name (callers pass literals, which keep their address and text), as
    // nativeMetaObject() keeps the meta-object, from objects that QML made.
    struct Answer
    {
        const std::type_info *type = nullptr;
        const char *className = nullptr;
        bool inherits = false;
    };
    static thread_local Answer answers[64];
    const std::type_info &type = typeid(*object);
    // Type and class name both choose the slot, which spreads the questions asked about one type.
    // A type at 0x100 and a name at 0x14 give 16 xor 5, slot 21. The same text at another address
    // is a separate entry with the same answer.
    Answer &answer = answers[((quintptr(&type) >> 4) ^ (quintptr(className) >> 2)) % 64];
    if (answer.type == &type && answer.className == className)
        return answer.inherits;
    bool inherits = false;
    // The full class name has to match, at the object's own C++ class or at a base of it.
    // QQuickItem therefore does not match a class merely because its name begins that way, unlike
    // Utils::isInstanceOf.
    for (const QMetaObject *meta = nativeMetaObject(object); meta && !inherits;
         meta = meta->superClass())
        inherits = qstrcmp(meta->className(), className) == 0;
    if (QmlTypes::propertyCache(object))
        answer = Answer {&type, className, inherits};
    return inherits;
}

bool RuntimeLookUp::isView(const QObject *object)
{
    return inheritsNative(object, "QQuickRepeater") || inheritsNative(object, "QQuickItemView")
            || inheritsNative(object, "QQuickPathView")
            || inheritsNative(object, "QQuickTableView");
}

bool RuntimeLookUp::isKeyedModel(const QObject *object)
{
    // What makes a model keyed: records in a list, a key field, and fields that, when given,
    // are its roles. Asked of the C++ class, of every object a walk finds: most are told apart
    // by their class, whose answer inheritsNative keeps.
    if (!inheritsNative(object, "QAbstractItemModel"))
        return false;
    // The lookups include inherited members but not properties declared in QML, as this is the
    // meta-object of the C++ class. The signal is looked up by its signature, so a sourceChanged
    // with a parameter does not count.
    const QMetaObject *type = nativeMetaObject(object);
    return type->indexOfProperty("source") >= 0 && type->indexOfProperty("keyField") >= 0
            && type->indexOfProperty("fields") >= 0 && type->indexOfSignal("sourceChanged()") >= 0;
}

bool RuntimeLookUp::isReleased(const QObject *object)
{
    return ObjectLookup::isReleased(object);
}

QSet<QString> RuntimeLookUp::idsForObject(QObject *object)
{
    const Identities ids = identities(object);
    return QSet<QString>(ids.cbegin(), ids.cend());
}

RuntimeLookUp::Identities RuntimeLookUp::identities(QObject *object, ContextIdNames *names,
                                                    int *autoIds)
{
    Identities ids;
    if (!object || isReleased(object))
        return ids;

    // Keeps the ids distinct while preserving their order. A linear search is enough for at most
    // three entries.
    const auto add = [&ids](const QString &id) {
        if (std::find(ids.cbegin(), ids.cend(), id) == ids.cend())
            ids.append(id);
    };
    QString autoId;
    for (const auto name :
         {ObjectLookup::WalkedName::ElementAutoId, ObjectLookup::WalkedName::ComponentAutoId}) {
        if (ObjectLookup::readAutoId(object, name, &autoId))
            add(autoId);
    }
    // Taken before the key is added, so the first *autoIds entries are the auto ids: two different
    // ones and a key give 2 of 3, two equal ones and a key give 1 of 2. The early return above
    // does not write it, so callers initialize it.
    if (autoIds)
        *autoIds = ids.size();
    const QString key = idKey(object, names);
    if (!key.isEmpty())
        add(key);
    return ids;
}

bool RuntimeLookUp::hasIdentity(QObject *object, const QString &identity)
{
    if (!object || isReleased(object))
        return false;
    QString autoId;
    for (const auto name :
         {ObjectLookup::WalkedName::ElementAutoId, ObjectLookup::WalkedName::ComponentAutoId}) {
        if (ObjectLookup::readAutoId(object, name, &autoId) && autoId == identity)
            return true;
    }
    // The key is built only when no auto id matched, since it may mean climbing the chain of
    // contexts.
    return idKey(object) == identity;
}

QString RuntimeLookUp::idKey(QObject *object, ContextIdNames *names)
{
    QString name;
    QUrl baseUrl;
    if (names) {
        name = names->nameInContexts(object, &baseUrl);
    } else {
        QQmlContext *context = qmlContext(object);
        // An object without a context of its own is looked up in the context of its parent.
        if (!context && object->parent())
            context = qmlContext(object->parent());
        if (!context)
            return QString();
        // The id may be known only to an outer context, so the search climbs until one names the
        // object. The base url below is still that of the starting context.
        for (QQmlContext *c = context; c && name.isEmpty(); c = c->parentContext())
            name = c->nameForObject(object);
        baseUrl = context->baseUrl();
    }
    if (name.isEmpty())
        return QString();

    QString key = baseUrl.fileName(QUrl::FullyDecoded) + name;
    key.replace(QLatin1String("//"), QLatin1String("/"));
    if (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
    return key;
}

bool RuntimeLookUp::isListedInSharedWalk(QObject *root, QObject *object, const QStringList &names,
                                         const QString &directory)
{
    RuntimeIndex *index = RuntimeIndex::current();
    return index && index->covers(root, directory) && index->lists(object, names);
}

RuntimeLookUp::FoundObjects RuntimeLookUp::childrenWithName(QObject *root, const QStringList &names,
                                                            const QString &directory)
{
    RuntimeIndex *index = RuntimeIndex::current();
    const bool covered = index && index->covers(root, directory);
    const FoundObjects found = covered ? index->findInOrder(names) : FoundObjects();
    if (covered && found.size() < 2)
        return found;
    const QSet<QObject *> set = covered ? QSet<QObject *>(found.cbegin(), found.cend())
                                        : findChildrenWithName(root, names, directory);
    return FoundObjects(set.cbegin(), set.cend());
}

QSet<QObject *> RuntimeLookUp::findChildrenWithName(QObject *root, QStringList names,
                                                    const QString &directory)
{
    RuntimeIndex *index = RuntimeIndex::current();
    if (index && index->covers(root, directory))
        return index->find(names);

    // An object that carries two of the names is appended twice; the set made from this list
    // removes the repeat.
    QList<QObject *> found;
    QSet<QObject *> visited;
    const ObjectVisitor visitor = [&](QObject *object) {
        const QSet<QString> ids = idsForObject(object);
        for (const QString &name : qAsConst(names)) {
            if (ids.contains(name))
                found.append(object);
        }
    };

    iterateObjectTree(root, visitor, visited);
    // Each loose object is walked like a root, because what it holds has a holder and is not in
    // the list itself.
    for (QObject *loose : looseObjects(root))
        iterateObjectTree(loose, visitor, visited);
    QSet<QObject *> result(found.cbegin(), found.cend());

    QQmlEngine *engine = root ? qmlEngine(root) : nullptr;
    if (!engine)
        return result;

    // Objects of the project's own singletons; the instances are created when missing.
    const QList<QmlTypes::SingletonType> singletons = QmlTypes::singletonTypes();
    for (const QmlTypes::SingletonType &type : singletons) {
        // Tested before the instance is asked for, so that singletons from elsewhere are not
        // created by a lookup.
        if (!Utils::isInsideDirectory(type.sourceUrl, directory))
            continue;
        // The conversion gives null when the singleton is not a QObject, and there is then no tree
        // to walk.
        QObject *instance = engine->singletonInstance<QJSValue>(type.typeId).toQObject();
        if (!instance)
            continue;
        iterateObjectTree(instance, visitor, visited);
        result.unite(QSet<QObject *>(found.cbegin(), found.cend()));
    }
    return result;
}

RuntimeLookUp::SharedWalk::SharedWalk(QObject *root, const QString &directory)
{
    // An enclosing walk over the same tree is shared as it is, and so is the index kept for a
    // loaded project.
    RuntimeIndex *current = RuntimeIndex::current();
    // Both members stay null here, so the destructor of this inner walk leaves the enclosing one
    // as it is.
    if (current && current->covers(root, directory))
        return;
    // From here one of the two members is set. A kept index is borrowed and only entered; a new
    // one is owned and is deleted with this object.
    m_entered = RuntimeIndex::kept(root, directory);
    if (m_entered)
        m_entered->enter();
    else
        m_index.reset(new RuntimeIndex(root, directory));
}

RuntimeLookUp::SharedWalk::~SharedWalk()
{
    // Pairs with the enter() in the constructor. An owned index is released by m_index after this
    // body.
    if (m_entered)
        m_entered->leave();
}

RuntimeLookUp::LoadedTree::LoadedTree(const QString &directory)
    : m_index(new RuntimeIndex(directory))
{
}

// Defined here because QScopedPointer needs the complete RuntimeIndex to delete it, and the header
// only declares the class.
RuntimeLookUp::LoadedTree::~LoadedTree() = default;

void RuntimeLookUp::LoadedTree::setRoot(QObject *root)
{
    m_index->setRoot(root);
}

void RuntimeLookUp::identitiesChanged(QObject *object)
{
    if (RuntimeIndex *index = RuntimeIndex::current())
        index->identitiesChanged(object);
}

bool RuntimeLookUp::madeComponents(QObject *root, QList<QObject *> *components)
{
    RuntimeIndex *index = RuntimeIndex::kept(root);
    // On false the caller's list is untouched; on true it is replaced, not appended to.
    if (!index)
        return false;
    const QVector<QObject *> made = index->madeComponents();
    *components = QList<QObject *>(made.cbegin(), made.cend());
    return true;
}
