#ifndef RUNTIMEINDEX_P_H
#define RUNTIMEINDEX_P_H

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVector>

#include "engine/objecthooks.h"
#include "runtime/objectset_p.h"
#include "runtime/runtimelookup.h"
#include "runtime/waitingobjects_p.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>

class ContextIdNames;
class IndexBatches;
class QObject;

// The live objects of a running tree and of the project's singletons by identity. Made for the
// lookups of one reload from a walk of the tree, or kept for a loaded project from its creation
// on, so that a save finds what it changes without walking what the app holds. Objects created on
// the indexing thread are noted as they are made and added once they hang in the tree, each
// looked at once: at the next lookup, and for a kept index in a batch soon after their making;
// destroyed ones leave it. The Loaders and views among the objects added are listed as they are
// added: they are walked in their lists without a walk of the tree.
class RuntimeIndex
{
public:
    RuntimeIndex(QObject *root, const QString &directory);
    // Kept for a project whose root is being made now: follows what its thread makes and
    // destroys from here on, and indexes it once setRoot() gives the root.
    explicit RuntimeIndex(const QString &directory);
    ~RuntimeIndex();

    // Indexes the root's tree and what was made since the index began: the made root of a
    // kept index.
    void setRoot(QObject *root);
    // The kept index of this thread that covers root and directory, if any.
    static RuntimeIndex *kept(QObject *root, const QString &directory);
    // The kept index of this thread for root, whatever its directory.
    static RuntimeIndex *kept(QObject *root);
    // The live components a kept index has seen made since its root began, in the tree or not,
    // in the order it saw them.
    QVector<QObject *> madeComponents();
    // While entered, the kept index answers the lookups of its thread.
    void enter();
    void leave();
    // How many objects, listings and noted creations the index holds, for tests: it follows
    // the objects alive, not those ever made.
    int heldEntries() const;

    // Whether lookups for this root and directory can be answered here.
    bool covers(QObject *root, const QString &directory) const;
    // The objects that carry any of the names as an identity.
    QSet<QObject *> find(const QStringList &names);
    // The same, each once, in the order find() puts them into its set.
    QVarLengthArray<QObject *, 4> findInOrder(const QStringList &names);
    // Whether find(names) lists the object.
    bool lists(QObject *object, const QStringList &names);
    // Indexes the object again: its QML id changed.
    void identitiesChanged(QObject *object);
    // Calls the visitor for the objects of root's tree in the order a walk of it finds them:
    // that of the last walk while nothing has entered or left the tree since, else of a walk
    // made now, which the next calls take in turn. False (nothing called) for another root.
    bool visitTree(QObject *root, const std::function<void(QObject *)> &visitor);
    // The same for the tree's objects of one kind (see RuntimeLookUp::kindOf).
    bool visitKind(QObject *root, RuntimeLookUp::Kind kind,
                   const std::function<void(QObject *)> &visitor);

    // The index that answers the lookups of this thread, if any.
    static RuntimeIndex *current();
    // How many walks over a whole tree the indexes of this thread have made so far.
    static int treeWalks();

    // While one lives, the objects created on its thread are none of the tree's: the indexes
    // do not follow them.
    class CreationsOutsideTree
    {
    public:
        CreationsOutsideTree();
        ~CreationsOutsideTree();

    private:
        Q_DISABLE_COPY(CreationsOutsideTree)
        bool m_outer;
    };

private:
    friend class IndexBatches;

    static void objectCreated(QObject *object);
    static void objectDestroyed(QObject *object);
    // Calls visit for each index of this thread that follows what is made and destroyed: the
    // indexes in use, and the kept ones that no shared walk has entered (it follows for them).
    template<typename Visit>
    static void forEachFollowing(Visit visit);
    void noteCreated(QObject *object);
    void forget(QObject *object);
    // Adds what was made since the last batch or lookup.
    void indexBatch();
    void walkRoot();

    // An object listed under an identity, and whether that identity is one of its auto ids.
    // The serial tells the object's present listings from those of an earlier listing of it, or
    // of an object gone whose address it took: only the present ones count.
    struct Listing
    {
        QObject *object;
        quint32 serial;
        bool byAutoId;
    };

    // What is listed under the names of a lookup. Kept for the next lookup of the same names
    // until something is listed anew: the moves among one parent's children ask in turn
    // whether their parent is listed under its names.
    struct Candidates
    {
        QStringList names;
        quint64 version = 0; // of the listings they were taken from
        bool taken = false;
        QVarLengthArray<QPair<Listing, int>, 4> listings; // each with the index of its name
    };

    void prepareLookup();
    bool isFoundAs(const Listing &listing, const QString &name) const;
    // Calls visit(listing, index of its name) for what is listed under each of the names.
    template<typename Visitor>
    void visitListings(const QStringList &names, Visitor visit) const;
    Candidates &candidates(const QStringList &names, Candidates &kept);
    void addSingletons();
    // Adds the objects of root's tree; they are listed by kind when inRootTree (it hangs in the
    // tree of the index's root).
    void addTree(QObject *root, bool inRootTree);
    void listKind(QObject *object);
    // Lists the object under its present identities; what it was listed under before no longer
    // counts.
    void addIdentities(QObject *object, ContextIdNames *names = nullptr);
    // Adds what was made since, and what waited under the tops the look looks at and is placed
    // by now (an index for one reload looks at all of them).
    void addCreatedObjects(WaitingObjects::Look look = WaitingObjects::Look::Young);
    void placeCreatedObject(QObject *object);
    // Adds the tops that the project's code made without a holder as trees of their own;
    // whether it added any.
    bool addLooseTops(const WaitingObjects::Tops &tops);
    // Loose tops given a holder or a parent item since: trees of their own no more.
    void checkLooseRoots();
    void unlist(QObject *object);
    bool isPresent(const Listing &listing) const;
    // Drops the listings that no longer count, once they are as many as the objects listed.
    void dropStaleListings();
    void pruneKinds();
    void noteComponent(QObject *object);
    // Lists the objects whose identities a save changed under those they have now.
    void listChangedAnew();
    void pruneComponents();
    // What a walk in order visits: all the objects, or those of one kind.
    using Visited = RuntimeLookUp::Kind;
    static constexpr Visited All = RuntimeLookUp::Kind::Other;
    bool visitInOrder(QObject *root, Visited visited,
                      const std::function<void(QObject *)> &visitor);
    void walkAnew(const std::function<void(QObject *)> &visitor, Visited visited);
    // The tree's objects of each kind, in the order of the walk; Other's list stays empty.
    using KindLists = std::array<QVector<QObject *>, size_t(RuntimeLookUp::Kind::Other) + 1>;
    // Whether the walk reaches the object, and from which of the tree roots (into reached); if
    // not, the objects without holder or parent item at which the way up ended are added to
    // tops.
    using Tops = WaitingObjects::Tops;
    bool isInTree(QObject *object, int depth, Tops *tops = nullptr,
                  QObject **reached = nullptr) const;
    bool isPlacedTop(QObject *top, WaitingObjects::TopKind kind) const;

    QPointer<QObject> m_root;
    QString m_directory;
    ObjectSet m_treeRoots; // the root and the singletons' instances
    ObjectSet m_visited; // kept free of destroyed objects
    // Mostly one object under an identity: kept in the node, without a list of its own.
    QHash<QString, QVarLengthArray<Listing, 1>> m_objectsById;
    // The serial of each listed object's present listings, and how many objects' listings no
    // longer count (gone, or listed anew since).
    QHash<const QObject *, quint32> m_serials;
    quint32 m_lastSerial = 0;
    int m_staleObjects = 0;
    // Objects whose identities were reported changed since they were listed, and in which order
    // (the order may hold objects gone since): a kept index lists them anew after the save.
    ObjectSet m_identitiesChanged;
    QVector<QObject *> m_changedOrder;
    // Objects created since the last look-up, each looked at once by the next one; those of
    // them still alive.
    QVector<QObject *> m_created;
    ObjectSet m_createdAlive;
    int m_compactAt = 1024; // the size at which m_created drops its destroyed objects
    // Created objects the walk does not reach yet.
    WaitingObjects m_waiting;
    // Tops that the project's code made without a holder: trees of their own while they have
    // none.
    ObjectSet m_looseRoots;
    QVector<QObject *> m_looseOrder; // the same, to go over
    // The live components of a kept index, in the tree or not; whether any left since the list
    // was pruned.
    ObjectSet m_componentSet;
    QVector<QObject *> m_components;
    bool m_componentsLeft = false;
    QVector<QObject *> m_treeOrder; // root's tree as the first walk visited it
    KindLists m_kinds; // those among them of each kind, in the same order
    // The objects listed by kind, and whether any of them was destroyed since.
    ObjectSet m_kindListed;
    bool m_kindLeft = false;
    bool m_leftSinceListed = false; // objects left the tree since the lists were walked
    quint64 m_listingsVersion = 0; // counts the calls that may have listed something
    Candidates m_lastListed; // of lists()
    bool m_singletonsAdded = false;
    bool m_unchanged = true; // no object has entered or left the tree since that walk
    // Kept for a loaded project (not for one reload), and whether it answers lookups now.
    const bool m_kept = false;
    bool m_entered = false;
    bool m_batchPosted = false;
    RuntimeIndex *m_outer = nullptr; // the index that answered before this one
    RuntimeIndex *m_outerKept = nullptr; // the kept index made before this one
    // Receives the batches a kept index posts itself.
    std::unique_ptr<IndexBatches> m_batches;
    // Keeps the object hooks calling objectCreated and objectDestroyed while the index lives.
    ObjectHooks::Following m_following;
};

#endif // RUNTIMEINDEX_P_H
