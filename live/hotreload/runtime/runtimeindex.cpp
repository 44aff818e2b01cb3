#include "runtime/runtimeindex_p.h"

#include "engine/contextidnames.h"
#include "engine/qmltypes.h"
#include "engine/walkedproperties.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QGraphicsObject>

#include <algorithm>

namespace {
thread_local RuntimeIndex *t_current = nullptr;
thread_local bool t_creationsOutsideTree = false;
thread_local int t_treeWalks = 0;
} // namespace

RuntimeIndex::RuntimeIndex(QObject *root, const QString &directory)
    : m_root(root)
    , m_directory(directory)
    , m_outer(t_current)
    , m_following(&RuntimeIndex::objectCreated, &RuntimeIndex::objectDestroyed)
{
    t_current = this;
    if (root) {
        // Sized for the tree the last index of this thread walked, which mostly is this one
        // as the last reload left it: the tables are not grown step by step during the walk.
        static thread_local int lastTreeSize = 0;
        m_visited.reserve(lastTreeSize);
        m_objectsById.reserve(2 * lastTreeSize);
        m_treeOrder.reserve(lastTreeSize);
        m_treeRoots.insert(root);
        // Nothing changes the tree during the walk: the contexts' ids are read once for it.
        ContextIdNames names;
        const WalkedProperties walkedProperties;
        ++t_treeWalks;
        RuntimeLookUp::iterateObjectTree(
                root,
                [this, &names](QObject *object) {
                    m_treeOrder.append(object);
                    addIdentities(object, false, &names);
                    // Asked here, while the object's data is at hand: asked of the whole tree
                    // again later, the class of each object costs a trip to memory.
                    listKind(object);
                },
                m_visited);
        lastTreeSize = m_treeOrder.size();
    }
}

RuntimeIndex::~RuntimeIndex()
{
    t_current = m_outer;
}

RuntimeIndex *RuntimeIndex::current()
{
    return t_current;
}

int RuntimeIndex::treeWalks()
{
    return t_treeWalks;
}

void RuntimeIndex::objectCreated(QObject *object)
{
    if (t_creationsOutsideTree)
        return;
    // Only noted here: the object is not made yet. The next look-up looks at it once.
    for (RuntimeIndex *index = t_current; index; index = index->m_outer) {
        index->m_created.append(object);
        index->m_createdAlive.insert(object);
    }
}

RuntimeIndex::CreationsOutsideTree::CreationsOutsideTree()
    : m_outer(t_creationsOutsideTree)
{
    t_creationsOutsideTree = true;
}

RuntimeIndex::CreationsOutsideTree::~CreationsOutsideTree()
{
    t_creationsOutsideTree = m_outer;
}

void RuntimeIndex::objectDestroyed(QObject *object)
{
    for (RuntimeIndex *index = t_current; index; index = index->m_outer) {
        index->m_createdAlive.remove(object);
        index->m_pending.remove(object);
        // The objects waiting under it are looked at anew: they may hang elsewhere by now.
        if (!index->m_pendingUnder.isEmpty()) {
            const auto waiting = index->m_pendingUnder.find(object);
            if (waiting != index->m_pendingUnder.end()) {
                for (QObject *member : qAsConst(waiting.value().members)) {
                    if (index->m_pending.remove(member) && index->m_createdAlive.insert(member))
                        index->m_created.append(member);
                }
                index->m_pendingUnder.erase(waiting);
            }
        }
        if (index->m_visited.remove(object)) {
            index->m_unchanged = false;
            index->m_leftSinceListed = true;
            index->m_identitiesChanged.insert(object);
            if (index->m_kindListed.remove(object))
                index->m_kindLeft = true;
        }
        index->m_treeRoots.remove(object);
        // Its identities stay listed; lookups skip objects that are no longer visited.
    }
}

bool RuntimeIndex::covers(QObject *root, const QString &directory) const
{
    // Asked by every look-up, mostly with the very text the index was made with.
    return root && root == m_root
            && (directory.isSharedWith(m_directory) || directory == m_directory);
}

void RuntimeIndex::addTree(QObject *root, bool inRootTree)
{
    // The walk visits each object once, so it is listed once under each of its identities.
    // Nothing changes the tree during the walk: the contexts' ids are read once for it.
    ContextIdNames names;
    const WalkedProperties walkedProperties;
    RuntimeLookUp::iterateObjectTree(
            root,
            [this, &names, inRootTree](QObject *object) {
                addIdentities(object, false, &names);
                if (inRootTree)
                    listKind(object);
            },
            m_visited);
}

void RuntimeIndex::listKind(QObject *object)
{
    const RuntimeLookUp::Kind kind = RuntimeLookUp::kindOf(object);
    if (kind == All)
        return;
    // Lists that lost objects since their last walk drop them first: a new object may have
    // taken the address of one of them.
    if (m_kindLeft) {
        const auto gone = [this](QObject *listed) { return !m_kindListed.contains(listed); };
        for (QVector<QObject *> &listed : m_kinds)
            listed.erase(std::remove_if(listed.begin(), listed.end(), gone), listed.end());
        m_kindLeft = false;
    }
    m_kinds[size_t(kind)].append(object);
    m_kindListed.insert(object);
}

void RuntimeIndex::addIdentities(QObject *object, bool listedBefore, ContextIdNames *names)
{
    ++m_listingsVersion;
    int autoIds = 0;
    const RuntimeLookUp::Identities ids = RuntimeLookUp::identities(object, names, &autoIds);
    for (int i = 0; i < ids.size(); ++i) {
        QVarLengthArray<Listing, 1> &listings = m_objectsById[ids.at(i)];
        if (listedBefore
            && std::any_of(listings.cbegin(), listings.cend(),
                           [object](const Listing &listing) { return listing.object == object; }))
            continue;
        listings.append({object, i < autoIds});
    }
}

void RuntimeIndex::addSingletons()
{
    QQmlEngine *engine = m_root ? qmlEngine(m_root) : nullptr;
    if (!engine)
        return;
    const QList<QmlTypes::SingletonType> singletons = QmlTypes::singletonTypes();
    for (const QmlTypes::SingletonType &type : singletons) {
        if (!Utils::isInsideDirectory(type.sourceUrl, m_directory))
            continue;
        QObject *instance = engine->singletonInstance<QJSValue>(type.typeId).toQObject();
        if (instance && !m_visited.contains(instance)) {
            m_treeRoots.insert(instance);
            addTree(instance, false);
        }
    }
    // So are the objects its code made without a holder.
    for (QObject *loose : RuntimeLookUp::looseObjects(m_root)) {
        if (!m_visited.contains(loose)) {
            m_treeRoots.insert(loose);
            addTree(loose, false);
        }
    }
}

bool RuntimeIndex::isInTree(QObject *object, int depth, Tops *tops, QObject **reached) const
{
    // The walk reaches an object through its parent item (or the item whose content item it
    // is), the content item of its window, its QObject parent, or the scene of a graphics
    // object that has no parent.
    for (; object && depth < 1000; ++depth) {
        if (m_treeRoots.contains(object)) {
            if (reached)
                *reached = object;
            return true;
        }
        auto *item = RuntimeLookUp::nativeCast<QQuickItem>(object);
        QObject *parentItem = item ? item->parentItem() : nullptr;
        if (parentItem && parentItem != object->parent()
            && isInTree(parentItem, depth + 1, tops, reached))
            return true;
        QObject *holder = RuntimeLookUp::holderOf(object);
        if (!holder && !parentItem && tops && !tops->contains(object))
            tops->append(object);
        object = holder;
    }
    return false;
}

RuntimeIndex::TopKind RuntimeIndex::topKind(QObject *top)
{
    if (RuntimeLookUp::nativeCast<QQuickItem>(top))
        return TopKind::Item;
    return RuntimeLookUp::nativeCast<QGraphicsObject>(top) ? TopKind::Graphics : TopKind::Object;
}

bool RuntimeIndex::isPlacedTop(QObject *top, TopKind kind) const
{
    // Placed by a holder (its QObject parent, or for a graphics object its scene), as a tree
    // root, or by a parent item.
    if (top->parent() || m_treeRoots.contains(top))
        return true;
    switch (kind) {
    case TopKind::Item:
        return static_cast<QQuickItem *>(top)->parentItem();
    case TopKind::Graphics:
        return static_cast<QGraphicsObject *>(top)->scene();
    case TopKind::Object:
        break;
    }
    return false;
}

void RuntimeIndex::placeCreatedObject(QObject *object)
{
    // The engine makes the handle of an object's context without a parent when the context is
    // first asked for: it never joins the tree.
    if (m_visited.contains(object) || (!object->parent() && qobject_cast<QQmlContext *>(object)))
        return;
    Tops tops;
    QObject *reached = nullptr;
    if (isInTree(object, 0, &tops, &reached)) {
        // Indexed here, once: the walks of the Loaders and views that follow take the new
        // ones from their lists, and do not walk the tree again for them.
        addTree(object, reached == m_root);
        m_unchanged = false;
        return;
    }
    // Not in the tree yet: it may be placed later, which takes placing one of its tops.
    m_pending.insert(object);
    for (QObject *top : qAsConst(tops)) {
        auto waiting = m_pendingUnder.find(top);
        if (waiting == m_pendingUnder.end())
            waiting = m_pendingUnder.insert(top, {{}, topKind(top)});
        waiting.value().members.append(object);
    }
}

void RuntimeIndex::addCreatedObjects()
{
    // Asked before every look-up: each created object is looked at once, and after that only
    // the tops that the waiting ones hang under, not the objects below them.
    if (!m_pendingUnder.isEmpty()) {
        for (auto it = m_pendingUnder.begin(); it != m_pendingUnder.end();) {
            if (!isPlacedTop(it.key(), it.value().kind)) {
                ++it;
                continue;
            }
            for (QObject *member : qAsConst(it.value().members)) {
                if (m_pending.remove(member) && m_createdAlive.insert(member))
                    m_created.append(member);
            }
            it = m_pendingUnder.erase(it);
        }
    }
    if (m_created.isEmpty())
        return;
    const QVector<QObject *> created = std::exchange(m_created, {});
    for (QObject *object : created) {
        // Gone, or seen already under the same address.
        if (m_createdAlive.remove(object))
            placeCreatedObject(object);
    }
}

void RuntimeIndex::identitiesChanged(QObject *object)
{
    if (object && m_visited.contains(object)) {
        m_identitiesChanged.insert(object);
        addIdentities(object, true);
    }
}

bool RuntimeIndex::visitTree(QObject *root, const std::function<void(QObject *)> &visitor)
{
    return visitInOrder(root, All, visitor);
}

bool RuntimeIndex::visitKind(QObject *root, RuntimeLookUp::Kind kind,
                             const std::function<void(QObject *)> &visitor)
{
    return visitInOrder(root, kind, visitor);
}

bool RuntimeIndex::visitInOrder(QObject *root, Visited visited,
                                const std::function<void(QObject *)> &visitor)
{
    if (!root || root != m_root)
        return false;
    addCreatedObjects();
    if (!m_unchanged && visited == All) {
        walkAnew(visitor, visited);
        return true;
    }
    // A visitor that changes the tree and walks it again has that walk's order taken in place
    // of this one: this walk goes on over its own, which its copy keeps.
    const QVector<QObject *> objects = visited == All ? m_treeOrder : m_kinds[size_t(visited)];
    // Since objects left the tree, one that hung below them may hang nowhere now.
    const bool leftSinceListed = m_leftSinceListed && visited != All;
    for (QObject *object : objects) {
        if (!m_visited.contains(object))
            continue;
        QObject *reached = nullptr;
        if (leftSinceListed && !(isInTree(object, 0, nullptr, &reached) && reached == m_root))
            continue;
        visitor(object);
    }
    return true;
}

void RuntimeIndex::walkAnew(const std::function<void(QObject *)> &visitor, Visited visited)
{
    // The tree has changed since the order was taken: it is walked again, and the order of this
    // walk serves the walks after it until the tree changes again. Objects it finds that no
    // look-up listed yet (taken into the tree from outside it) are listed now.
    QVector<QObject *> order;
    KindLists kinds;
    ++t_treeWalks;
    order.reserve(m_treeOrder.size());
    ObjectSet seen;
    seen.reserve(m_treeOrder.size());
    m_unchanged = true; // unless the visitor makes or destroys what the walk reaches
    RuntimeLookUp::iterateObjectTree(
            m_root,
            [&](QObject *object) {
                order.append(object);
                if (!m_visited.contains(object)) {
                    m_visited.insert(object);
                    addIdentities(object, false);
                }
                const RuntimeLookUp::Kind kind = RuntimeLookUp::kindOf(object);
                if (kind != All)
                    kinds[size_t(kind)].append(object);
                if (visited == All || visited == kind)
                    visitor(object);
            },
            seen);
    addCreatedObjects();
    if (m_unchanged) {
        m_treeOrder = std::move(order);
        m_kinds = std::move(kinds);
        m_kindListed = ObjectSet();
        for (const QVector<QObject *> &listed : m_kinds) {
            for (QObject *object : listed)
                m_kindListed.insert(object);
        }
        m_kindLeft = false;
        m_leftSinceListed = false;
    }
}

void RuntimeIndex::prepareLookup()
{
    // The project's singletons are created when missing, as a lookup does; once, since
    // their instances then exist for the rest of the reload.
    if (!m_singletonsAdded) {
        m_singletonsAdded = true;
        addSingletons();
    }
    addCreatedObjects();
}

bool RuntimeIndex::isFoundAs(const Listing &listing, const QString &name) const
{
    // Listed identities can be out of date (a destroyed object, one taken out of the tree or
    // released by its view, an id given away): the object's present place and identities
    // decide. An object keeps its auto ids through a reload, which reports a write of one: they
    // are read again only of objects reported changed.
    QObject *object = listing.object;
    return m_visited.contains(object) && isInTree(object, 0) && !RuntimeLookUp::isReleased(object)
            && ((listing.byAutoId && !m_identitiesChanged.contains(object))
                || RuntimeLookUp::hasIdentity(object, name));
}

template<typename Visitor>
void RuntimeIndex::visitListings(const QStringList &names, Visitor visit) const
{
    for (int i = 0; i < names.size(); ++i) {
        const auto it = m_objectsById.constFind(names.at(i));
        if (it == m_objectsById.constEnd())
            continue;
        for (const Listing &listing : it.value())
            visit(listing, i);
    }
}

RuntimeIndex::Candidates &RuntimeIndex::candidates(const QStringList &names, Candidates &kept)
{
    prepareLookup();
    if (kept.taken && kept.version == m_listingsVersion && kept.names == names)
        return kept;
    kept.names = names;
    kept.version = m_listingsVersion;
    kept.taken = true;
    kept.listings.clear();
    visitListings(names, [&kept](const Listing &listing, int name) {
        kept.listings.append({listing, name});
    });
    return kept;
}

QSet<QObject *> RuntimeIndex::find(const QStringList &names)
{
    const QVarLengthArray<QObject *, 4> found = findInOrder(names);
    return QSet<QObject *>(found.cbegin(), found.cend());
}

QVarLengthArray<QObject *, 4> RuntimeIndex::findInOrder(const QStringList &names)
{
    QVarLengthArray<QObject *, 4> found;
    if (!m_root)
        return found;
    prepareLookup();
    // Mostly a few objects are found, told apart by a look at them; many (the rows of many
    // views) by a set, which a look at all of them for each would cost their number squared.
    const int few = 16;
    ObjectSet many;
    visitListings(names, [&](const Listing &listing, int name) {
        QObject *object = listing.object;
        if (!isFoundAs(listing, names.at(name)))
            return;
        if (found.size() < few) {
            if (found.contains(object))
                return;
        } else {
            if (many.isEmpty()) {
                for (QObject *earlier : qAsConst(found))
                    many.insert(earlier);
            }
            if (!many.insert(object))
                return;
        }
        found.append(object);
    });
    return found;
}

bool RuntimeIndex::lists(QObject *object, const QStringList &names)
{
    if (!object || !m_root)
        return false;
    const Candidates &listed = candidates(names, m_lastListed);
    for (const auto &candidate : listed.listings) {
        if (candidate.first.object == object
            && isFoundAs(candidate.first, listed.names.at(candidate.second)))
            return true;
    }
    return false;
}
