#include "runtime/childitempositions.h"

#include "engine/objectlookup.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QVector>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
bool isDelegate(QQuickItem *item)
{
    QQmlContext *context = qmlContext(item);
    return context && context->contextProperty(QStringLiteral("modelData")).isValid();
}

// The children looked at so far on this thread, as their places are counted.
thread_local quint64 t_visited = 0;

// Whether an item was declared in a project document: those carry an element auto id. An item
// put over the project's items by the client (its project overlay) carries none.
bool isDeclared(QQuickItem *item)
{
    return ObjectLookup::declaresElementAutoId(item);
}

// The objects that a reload made from a file's text. Each is watched, so that an object made
// later where a deleted one stood is not taken for it; those deleted are let go as the set
// grows. Kept beside the objects: a property of their own would make the engine build their
// meta-objects.
class MadeFromFile
{
public:
    void mark(QObject *object)
    {
        m_objects.insert(object, object);
        if (m_objects.size() <= m_letGoPast)
            return;
        for (auto it = m_objects.begin(); it != m_objects.end();)
            it = it.value() ? std::next(it) : m_objects.erase(it);
        m_letGoPast = qMax(minimumKept, 2 * m_objects.size());
    }

    bool contains(const QObject *object) const
    {
        const auto found = m_objects.constFind(object);
        return found != m_objects.constEnd() && found.value() == object;
    }

private:
    static constexpr int minimumKept = 64;
    QHash<const QObject *, QPointer<QObject>> m_objects;
    int m_letGoPast = minimumKept;
};

MadeFromFile &madeFromFile()
{
    static thread_local MadeFromFile made;
    return made;
}

// Whether an item was made on its own once the documents' objects were made: the root of what
// a component made when code, a Loader, a view or an entity manager asked it to (a fresh start
// puts those after the objects declared beside them). Such an item is the object of the
// context it was made in; an item that a document declares is not, its context's object is
// the document's root. Items a reload adds are made the same way: they are marked.
bool isMadeAtRunTime(QQuickItem *item)
{
    return ObjectLookup::isOuterContextObject(item) && !madeFromFile().contains(item);
}

// The index of the first of the items that follow the last declared child, when some child is
// declared; children.size() otherwise (nothing is put over declared items).
int firstPutOver(const QList<QQuickItem *> &children, int skipped)
{
    for (int index = children.size() - 1; index >= 0; --index) {
        if (index != skipped && isDeclared(children.at(index)))
            return index + 1;
    }
    return children.size();
}

// The index of the first of the items put over the declared ones, children.size() when the last
// child (but the skipped one) is declared.
int putOverFrom(const QList<QQuickItem *> &children, int skipped)
{
    int last = children.size() - 1;
    if (last == skipped)
        --last;
    return last >= 0 && !isDeclared(children.at(last)) ? firstPutOver(children, skipped)
                                                       : children.size();
}

// Calls counted(index, passed) for the children from the last to the first, until it returns
// false; passed tells a child that is passed over without counting: a delegate, an item made
// at run time, or one of the items put over the declared ones (after the last of them,
// declared by no document). Siblings made by one document share its context: it is asked once
// for a run of them.
template<typename Visitor>
void visitFromEnd(const QList<QQuickItem *> &children, int skipped, Visitor counted)
{
    QQmlContextData *lastContext = nullptr;
    bool lastContextIsDelegate = false;
    const int putOver = putOverFrom(children, skipped);
    for (int index = children.size() - 1; index >= 0; --index) {
        if (index == skipped)
            continue;
        ++t_visited;
        QQuickItem *sibling = children.at(index);
        QQmlContextData *context = ObjectLookup::creationContext(sibling);
        if (!context || context != lastContext) {
            lastContext = context;
            lastContextIsDelegate = isDelegate(sibling);
        }
        if (!counted(index, lastContextIsDelegate || index >= putOver || isMadeAtRunTime(sibling)))
            return;
    }
}

// Whether the count items of a from index from stand in b from index to. A list of pointers
// keeps them side by side.
bool sameItems(const QList<QQuickItem *> &a, int from, const QList<QQuickItem *> &b, int to,
               int count)
{
    return count <= 0
            || std::memcmp(&a.at(from), &b.at(to), size_t(count) * sizeof(QQuickItem *)) == 0;
}

// What was learnt of the children of the parent asked last. The copy of the list keeps its
// data alive: while the parent's list shares it, the parent's children have not changed.
struct Positions
{
    QPointer<QQuickItem> parent;
    QList<QQuickItem *> children;
    QVector<int> countedAfter; // counted siblings after each child
    QVector<bool> passed; // whether each child is passed over without counting
    int putOver = 0; // the first of the children put over the declared ones
    // The place found last: a reload asks for the children of a parent mostly in their order.
    int found = -1;
    // Every child's place, made when the children are asked for out of order.
    QHash<QQuickItem *, int> indexes;

    bool holds(QQuickItem *item, const QList<QQuickItem *> &current) const
    {
        return parent == item && children.size() == current.size()
                && (current.isEmpty() || &children.at(0) == &current.at(0));
    }

    // Whether current is what was learnt with one more child appended.
    bool holdsAllBut(QQuickItem *item, const QList<QQuickItem *> &current) const
    {
        return parent == item && children.size() + 1 == current.size()
                && sameItems(children, 0, current, 0, children.size());
    }

    void learn(QQuickItem *item, const QList<QQuickItem *> &current)
    {
        parent = item;
        children = current;
        found = -1;
        indexes.clear();
        const int size = current.size();
        countedAfter.fill(0, size);
        passed.fill(false, size);
        putOver = putOverFrom(current, -1);
        int counted = 0;
        visitFromEnd(current, -1, [&](int index, bool skipped) {
            countedAfter[index] = counted;
            passed[index] = skipped;
            if (!skipped)
                ++counted;
            return true;
        });
    }

    void forget()
    {
        parent = nullptr;
        children.clear();
        indexes.clear();
    }

    // Takes in the item that now stands at position among the parent's children (now), the
    // others as they stood: false when that is not so, or when the item changes what others
    // are (it becomes the last child, or the last declared one, after items put over).
    bool insert(QQuickItem *item, int position, const QList<QQuickItem *> &now)
    {
        const int size = children.size();
        if (position < 0 || position > putOver || now.size() != size + 1 || now.at(position) != item
            || !sameItems(children, 0, now, 0, position)
            || !sameItems(children, position, now, position + 1, size - position)
            || !isDeclared(item))
            return false;
        const bool skipped = isDelegate(item) || isMadeAtRunTime(item);
        const int after
                = position < size ? countedAfter.at(position) + (passed.at(position) ? 0 : 1) : 0;
        if (!skipped) {
            int *before = countedAfter.data();
            for (int index = 0; index < position; ++index)
                ++before[index];
        }
        countedAfter.insert(position, after);
        passed.insert(position, skipped);
        ++putOver;
        children = now;
        found = -1;
        indexes.clear();
        return true;
    }

    int indexOf(QQuickItem *item)
    {
        for (const int guess : {found + 1, found}) {
            if (guess >= 0 && guess < children.size() && children.at(guess) == item)
                return found = guess;
        }
        if (indexes.isEmpty()) {
            indexes.reserve(children.size());
            for (int index = 0; index < children.size(); ++index)
                indexes.insert(children.at(index), index);
        }
        const int index = indexes.value(item, -1);
        if (index >= 0)
            found = index;
        return index;
    }
};

Positions &positions()
{
    static thread_local Positions learnt;
    return learnt;
}

Positions &learnt(QQuickItem *parent, const QList<QQuickItem *> &children)
{
    Positions &known = positions();
    if (!known.holds(parent, children))
        known.learn(parent, children);
    return known;
}
} // namespace

quint64 ChildItemPositions::childrenVisited()
{
    return t_visited;
}

void ChildItemPositions::markMadeFromFile(QObject *object)
{
    if (object)
        madeFromFile().mark(object);
}

int ChildItemPositions::position(const QList<QQuickItem *> &children, int current, int reverseIndex)
{
    // Positions among the other children: those after the item's own place move up by one.
    const auto among
            = [current](int index) { return current >= 0 && index > current ? index - 1 : index; };
    int position = children.size() - (current >= 0 ? 1 : 0);
    int remaining = reverseIndex;
    visitFromEnd(children, current, [&](int index, bool delegate) {
        if (remaining == 0 && !delegate)
            return false;
        position = among(index);
        if (!delegate)
            --remaining;
        return true;
    });
    return position;
}

int ChildItemPositions::indexOf(QQuickItem *parent, const QList<QQuickItem *> &children,
                                QQuickItem *item)
{
    return learnt(parent, children).indexOf(item);
}

bool ChildItemPositions::isAt(QQuickItem *parent, QQuickItem *item, int reverseIndex)
{
    const QList<QQuickItem *> children = parent ? parent->childItems() : QList<QQuickItem *>();
    Positions &positions = learnt(parent, children);
    const int current = positions.indexOf(item);
    if (current < 0)
        return false;
    // position() passes over the counted siblings after the item and the delegates among
    // them, then stops before a counted sibling, or at the first child.
    const int after = positions.countedAfter.at(current);
    if (current == 0)
        return reverseIndex >= after;
    return after == reverseIndex && !positions.passed.at(current - 1);
}

int ChildItemPositions::appendedPosition(QQuickItem *parent, const QList<QQuickItem *> &children,
                                         int reverseIndex)
{
    Positions &known = positions();
    if (!known.holdsAllBut(parent, children))
        known.learn(parent, children.mid(0, children.size() - 1));
    // The counted siblings after each child fall from the first child to the last: the place
    // is after the first counted sibling that has reverseIndex counted siblings after it, as
    // position() finds it from the end.
    const auto first
            = std::partition_point(known.countedAfter.cbegin(), known.countedAfter.cend(),
                                   [reverseIndex](int after) { return after > reverseIndex; });
    const int index = int(first - known.countedAfter.cbegin());
    if (index < known.children.size() && known.countedAfter.at(index) == reverseIndex
        && !known.passed.at(index))
        return index + 1;
    return 0;
}

void ChildItemPositions::stacked(QQuickItem *parent, QQuickItem *item, int position)
{
    Positions &known = positions();
    if (known.parent != parent || !known.insert(item, position, parent->childItems()))
        known.forget();
}
