#include "runtime/runtimeindex_p.h"

#include "engine/contextidnames.h"
#include "engine/madecontexts.h"
#include "engine/qmltypes.h"
#include "engine/walkedproperties.h"
#include "runtime/indexbatches_p.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"
#include "runtime/waitingobjects_p.h"

#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QGraphicsObject>

#include <algorithm>

namespace {
thread_local RuntimeIndex *t_current = nullptr;
thread_local RuntimeIndex *t_kept = nullptr;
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
    if (root)
        walkRoot();
}

RuntimeIndex::RuntimeIndex(const QString &directory)
    : m_directory(directory)
    , m_kept(true)
    , m_outerKept(t_kept)
    , m_following(&RuntimeIndex::objectCreated, &RuntimeIndex::objectDestroyed)
{
    t_kept = this;
}

RuntimeIndex::~RuntimeIndex()
{
    if (!m_kept) {
        t_current = m_outer;
        return;
    }
    Q_ASSERT(!m_entered);
    RuntimeIndex **link = &t_kept;
    while (*link && *link != this)
        link = &(*link)->m_outerKept;
    if (*link)
        *link = m_outerKept;
}

void RuntimeIndex::walkRoot()
{
    // Sized for the tree the last index of this thread walked, which mostly is this one as the
    // last reload left it: the tables are not grown step by step during the walk.
    static thread_local int lastTreeSize = 0;
    m_visited.reserve(lastTreeSize);
    m_objectsById.reserve(2 * lastTreeSize);
    m_serials.reserve(lastTreeSize);
    m_treeOrder.reserve(lastTreeSize);
    m_treeRoots.insert(m_root);
    // Nothing changes the tree during the walk: the contexts' ids are read once for it.
    ContextIdNames names;
    const WalkedProperties walkedProperties;
    ++t_treeWalks;
    RuntimeLookUp::iterateObjectTree(
            m_root,
            [this, &names](QObject *object) {
                m_treeOrder.append(object);
                addIdentities(object, &names);
                // Asked here, while the object's data is at hand: asked of the whole tree
                // again later, the class of each object costs a trip to memory.
                listKind(object);
            },
            m_visited);
    lastTreeSize = m_treeOrder.size();
}

void RuntimeIndex::setRoot(QObject *root)
{
    Q_ASSERT(m_kept && !m_root);
    if (!root)
        return;
    m_root = root;
    {
        // Made once the root is: the creation it follows makes the root first.
        const CreationsOutsideTree outsideTree;
        m_batches.reset(new IndexBatches(this));
    }
    walkRoot();
    // What the creation made outside the root's tree (the objects its code made without a
    // holder) is looked at now.
    addCreatedObjects(WaitingObjects::Look::All);
}

RuntimeIndex *RuntimeIndex::kept(QObject *root, const QString &directory)
{
    for (RuntimeIndex *index = t_kept; index; index = index->m_outerKept) {
        if (index->covers(root, directory))
            return index;
    }
    return nullptr;
}

RuntimeIndex *RuntimeIndex::kept(QObject *root)
{
    for (RuntimeIndex *index = t_kept; index; index = index->m_outerKept) {
        if (root && index->m_root == root)
            return index;
    }
    return nullptr;
}

QVector<QObject *> RuntimeIndex::madeComponents()
{
    if (m_root)
        addCreatedObjects();
    if (m_componentsLeft)
        pruneComponents();
    return m_components;
}

void RuntimeIndex::noteComponent(QObject *object)
{
    // Components that code made (Qt.createComponent) have no holder: they are noted wherever
    // they are, as the script may keep them anywhere.
    if (m_kept && RuntimeLookUp::kindOf(object) == RuntimeLookUp::Kind::Component
        && m_componentSet.insert(object))
        m_components.append(object);
}

void RuntimeIndex::pruneComponents()
{
    m_components.erase(std::remove_if(m_components.begin(), m_components.end(),
                                      [this](QObject *component) {
                                          return !m_componentSet.contains(component);
                                      }),
                       m_components.end());
    m_componentsLeft = false;
}

void RuntimeIndex::enter()
{
    Q_ASSERT(m_kept && !m_entered);
    m_entered = true;
    m_outer = t_current;
    t_current = this;
    // Whatever the app placed since the last batch is found by the save.
    if (m_root)
        addCreatedObjects(WaitingObjects::Look::All);
}

void RuntimeIndex::leave()
{
    Q_ASSERT(m_entered && t_current == this);
    t_current = m_outer;
    m_outer = nullptr;
    m_entered = false;
    listChangedAnew();
}

void RuntimeIndex::listChangedAnew()
{
    // A save reports an auto id changed before it writes the new one, and its lookups go by the
    // ids the objects had when it began: the saves after it find the objects by their new ones.
    for (QObject *object : qAsConst(m_changedOrder)) {
        if (m_identitiesChanged.remove(object) && m_visited.contains(object))
            addIdentities(object);
    }
    m_changedOrder.clear();
}

int RuntimeIndex::heldEntries() const
{
    int entries = m_visited.size() + m_serials.size() + m_identitiesChanged.size()
            + m_created.size() + m_createdAlive.size() + m_waiting.entries() + m_looseRoots.size()
            + m_looseOrder.size() + m_treeRoots.size() + m_kindListed.size() + m_componentSet.size()
            + m_components.size() + m_changedOrder.size();
    for (const auto &listings : m_objectsById)
        entries += listings.size();
    for (const QVector<QObject *> &listed : m_kinds)
        entries += listed.size();
    return entries;
}

RuntimeIndex *RuntimeIndex::current()
{
    return t_current;
}

int RuntimeIndex::treeWalks()
{
    return t_treeWalks;
}

template<typename Visit>
void RuntimeIndex::forEachFollowing(Visit visit)
{
    for (RuntimeIndex *index = t_current; index; index = index->m_outer)
        visit(index);
    for (RuntimeIndex *index = t_kept; index; index = index->m_outerKept) {
        if (!index->m_entered)
            visit(index);
    }
}

void RuntimeIndex::objectCreated(QObject *object)
{
    if (t_creationsOutsideTree)
        return;
    // Only noted here: the object is not made yet. The next look-up or batch looks at it once.
    forEachFollowing([object](RuntimeIndex *index) { index->noteCreated(object); });
}

void RuntimeIndex::noteCreated(QObject *object)
{
    if (m_kept && m_root && !m_batchPosted) {
        m_batchPosted = true;
        m_batches->post();
    }
    // Code that makes and destroys many objects before the next batch leaves the gone ones
    // behind, which are dropped as they grow past those alive.
    if (m_created.size() >= m_compactAt) {
        m_created.erase(
                std::remove_if(m_created.begin(), m_created.end(),
                               [this](QObject *made) { return !m_createdAlive.contains(made); }),
                m_created.end());
        m_compactAt = qMax(1024, 2 * m_created.size());
    }
    m_created.append(object);
    m_createdAlive.insert(object);
}

void RuntimeIndex::indexBatch()
{
    m_batchPosted = false;
    if (m_root)
        addCreatedObjects(WaitingObjects::Look::YoungAging);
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
    forEachFollowing([object](RuntimeIndex *index) { index->forget(object); });
}

void RuntimeIndex::forget(QObject *object)
{
    // Nothing of the object stays: a new object may take its address.
    m_createdAlive.remove(object);
    m_waiting.stopWaiting(object);
    // The objects waiting under it are looked at anew: they may hang elsewhere by now.
    if (!m_waiting.isEmpty()) {
        for (QObject *member : m_waiting.takeUnder(object)) {
            if (m_createdAlive.insert(member))
                m_created.append(member);
        }
    }
    if (m_visited.remove(object)) {
        m_unchanged = false;
        m_leftSinceListed = true;
        if (m_kindListed.remove(object))
            m_kindLeft = true;
    }
    unlist(object);
    m_identitiesChanged.remove(object);
    if (m_componentSet.remove(object))
        m_componentsLeft = true;
    m_treeRoots.remove(object);
    // Dropped from their order by the next batch, before it adds any.
    m_looseRoots.remove(object);
}

void RuntimeIndex::unlist(QObject *object)
{
    if (!m_serials.remove(object))
        return;
    ++m_listingsVersion;
    ++m_staleObjects;
    dropStaleListings();
}

bool RuntimeIndex::isPresent(const Listing &listing) const
{
    const auto serial = m_serials.constFind(listing.object);
    return serial != m_serials.cend() && serial.value() == listing.serial;
}

void RuntimeIndex::dropStaleListings()
{
    // Left in place as objects go, so that an object that many share an identity with (the rows
    // of a view) leaves without a search of the others; dropped in one pass now and then.
    if (m_staleObjects <= qMax(1024, m_serials.size()))
        return;
    ++m_listingsVersion;
    for (auto it = m_objectsById.begin(); it != m_objectsById.end();) {
        auto &listings = it.value();
        listings.erase(
                std::remove_if(listings.begin(), listings.end(),
                               [this](const Listing &listing) { return !isPresent(listing); }),
                listings.end());
        it = listings.isEmpty() ? m_objectsById.erase(it) : std::next(it);
    }
    m_staleObjects = 0;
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
                addIdentities(object, &names);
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
    if (m_kindLeft)
        pruneKinds();
    m_kinds[size_t(kind)].append(object);
    m_kindListed.insert(object);
}

void RuntimeIndex::addIdentities(QObject *object, ContextIdNames *names)
{
    noteComponent(object);
    ++m_listingsVersion;
    int autoIds = 0;
    const RuntimeLookUp::Identities ids = RuntimeLookUp::identities(object, names, &autoIds);
    if (ids.isEmpty()) {
        unlist(object);
        return;
    }
    const quint32 serial = ++m_lastSerial;
    const auto listed = m_serials.find(object);
    if (listed == m_serials.end()) {
        m_serials.insert(object, serial);
    } else {
        listed.value() = serial;
        ++m_staleObjects;
    }
    for (int i = 0; i < ids.size(); ++i)
        m_objectsById[ids.at(i)].append({object, serial, i < autoIds});
    dropStaleListings();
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
    // So are the objects its code made without a holder: a kept index finds them as they are
    // made.
    if (m_kept)
        return;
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
        if (!holder && !parentItem) {
            if (m_looseRoots.contains(object)) {
                if (reached)
                    *reached = object;
                return true;
            }
            if (tops && !tops->contains(object))
                tops->append(object);
        }
        object = holder;
    }
    return false;
}

bool RuntimeIndex::isPlacedTop(QObject *top, WaitingObjects::TopKind kind) const
{
    // Placed by a holder (its QObject parent, or for a graphics object its scene), as a tree
    // root, or by a parent item.
    if (top->parent() || m_treeRoots.contains(top))
        return true;
    switch (kind) {
    case WaitingObjects::TopKind::Item:
        return static_cast<QQuickItem *>(top)->parentItem();
    case WaitingObjects::TopKind::Graphics:
        return static_cast<QGraphicsObject *>(top)->scene();
    case WaitingObjects::TopKind::Object:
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
    if (isInTree(object, 0, &tops, &reached)
        || (addLooseTops(tops) && isInTree(object, 0, nullptr, &reached))) {
        // Indexed here, once: the walks of the Loaders and views that follow take the new
        // ones from their lists, and do not walk the tree again for them.
        addTree(object, reached == m_root);
        m_unchanged = false;
        return;
    }
    // Not in the tree yet: it may be placed later, which takes placing one of its tops.
    noteComponent(object);
    m_waiting.wait(object, tops);
}

bool RuntimeIndex::addLooseTops(const Tops &tops)
{
    // A kept index finds the objects that the project's code made without a holder (with
    // createObject and no parent) as they are made, instead of among all the made contexts at
    // every save: tops whose own context was made below the root's.
    if (!m_kept)
        return false;
    bool added = false;
    for (QObject *top : tops) {
        if (top == m_root || RuntimeLookUp::isReleased(top)
            || !MadeContexts::isMadeBelow(top, m_root))
            continue;
        m_looseRoots.insert(top);
        m_looseOrder.append(top);
        addTree(top, false);
        added = true;
    }
    return added;
}

void RuntimeIndex::checkLooseRoots()
{
    // One pass: the tops destroyed since the last batch leave the order, and so do those
    // given a holder or a parent item since.
    QVector<QObject *> placed;
    int kept = 0;
    for (int i = 0; i < m_looseOrder.size(); ++i) {
        QObject *top = m_looseOrder.at(i);
        if (!m_looseRoots.contains(top))
            continue;
        auto *item = RuntimeLookUp::nativeCast<QQuickItem>(top);
        if (!RuntimeLookUp::holderOf(top) && !(item && item->parentItem())) {
            m_looseOrder[kept++] = top;
            continue;
        }
        m_looseRoots.remove(top);
        placed.append(top);
    }
    m_looseOrder.resize(kept);
    // Placed by now: their objects are the tree's when the tree reaches them.
    for (QObject *top : qAsConst(placed)) {
        QObject *reached = nullptr;
        if (!isInTree(top, 0, nullptr, &reached) || reached != m_root)
            continue;
        m_unchanged = false;
        ObjectSet seen;
        RuntimeLookUp::iterateObjectTree(
                top,
                [this](QObject *object) {
                    if (!m_kindListed.contains(object))
                        listKind(object);
                },
                seen);
    }
}

void RuntimeIndex::addCreatedObjects(WaitingObjects::Look look)
{
    // Asked before every look-up: each created object is looked at once, and after that only
    // the tops that the waiting ones hang under, not the objects below them. Those of a kept
    // index are many in an app whose views keep objects without a holder beside their items:
    // a lookup looks only at the young ones (those the save made among them), a batch ages them,
    // and the start of a save looks at all.
    if (!m_looseOrder.isEmpty())
        checkLooseRoots();
    if (!m_waiting.isEmpty()) {
        const auto isPlaced = [this](QObject *top, WaitingObjects::TopKind kind) {
            return isPlacedTop(top, kind);
        };
        for (QObject *member :
             m_waiting.takePlaced(m_kept ? look : WaitingObjects::Look::All, isPlaced)) {
            if (m_createdAlive.insert(member))
                m_created.append(member);
        }
    }
    if (!m_created.isEmpty()) {
        const QVector<QObject *> created = std::exchange(m_created, {});
        m_compactAt = 1024;
        for (QObject *object : created) {
            // Gone, or seen already under the same address.
            if (m_createdAlive.remove(object))
                placeCreatedObject(object);
        }
    }
    if (m_kindLeft)
        pruneKinds();
    if (m_componentsLeft)
        pruneComponents();
}

void RuntimeIndex::pruneKinds()
{
    // Lists that lost objects since their last walk drop them: a new object may take the
    // address of one of them.
    const auto gone = [this](QObject *listed) { return !m_kindListed.contains(listed); };
    for (QVector<QObject *> &listed : m_kinds)
        listed.erase(std::remove_if(listed.begin(), listed.end(), gone), listed.end());
    m_kindLeft = false;
}

void RuntimeIndex::identitiesChanged(QObject *object)
{
    if (object && m_visited.contains(object)) {
        if (m_identitiesChanged.insert(object))
            m_changedOrder.append(object);
        // Listed under its present identities only: an index kept for the project would
        // otherwise gather every identity the object ever had.
        addIdentities(object);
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
                    addIdentities(object);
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
    return isPresent(listing) && m_visited.contains(object) && isInTree(object, 0)
            && !RuntimeLookUp::isReleased(object)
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
