#include "runtime/childitempositions.h"

#include "engine/objectlookup.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QVector>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>

namespace {
bool isDelegate(QQuickItem *item)
{
    QQmlContext *context = qmlContext(item);
    return context && context->contextProperty(QStringLiteral("modelData")).isValid();
}

// Whether an item was declared in a project document: those carry an element auto id. An item
// put over the project's items by the client (its project overlay) carries none.
bool isDeclared(QQuickItem *item)
{
    return ObjectLookup::declaresElementAutoId(item);
}

// Marks the objects that a reload made from a file's text (a dynamic property: a walk of the
// tree that reads properties never meets it).
const char madeFromFile[] = "__zento_live_added";

// Whether an item was made on its own once the documents' objects were made: the root of what
// a component made when code, a Loader, a view or an entity manager asked it to (a fresh start
// puts those after the objects declared beside them). Such an item is the object of the
// context it was made in; an item that a document declares is not, its context's object is
// the document's root. Items a reload adds are made the same way: they are marked.
bool isMadeAtRunTime(QQuickItem *item)
{
    return ObjectLookup::isOuterContextObject(item)
            && !item->dynamicPropertyNames().contains(madeFromFile);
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
    int last = children.size() - 1;
    if (last == skipped)
        --last;
    const int putOver = last >= 0 && !isDeclared(children.at(last))
            ? firstPutOver(children, skipped)
            : children.size();
    for (int index = children.size() - 1; index >= 0; --index) {
        if (index == skipped)
            continue;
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

// What was learnt of the children of the parent asked last. The copy of the list keeps its
// data alive: while the parent's list shares it, the parent's children have not changed.
struct Positions
{
    QPointer<QQuickItem> parent;
    QList<QQuickItem *> children;
    QVector<int> countedAfter; // counted siblings after each child
    QVector<bool> delegateBefore; // whether the sibling before each child is a delegate
    // The place found last: a reload asks for the children of a parent mostly in their order.
    int found = -1;
    // Every child's place, made when the children are asked for out of order.
    QHash<QQuickItem *, int> indexes;

    bool holds(QQuickItem *item, const QList<QQuickItem *> &current) const
    {
        return parent == item && children.size() == current.size()
                && (current.isEmpty() || &children.at(0) == &current.at(0));
    }

    void learn(QQuickItem *item, const QList<QQuickItem *> &current)
    {
        parent = item;
        children = current;
        found = -1;
        indexes.clear();
        const int size = current.size();
        countedAfter.fill(0, size);
        delegateBefore.fill(false, size);
        int counted = 0;
        visitFromEnd(current, -1, [&](int index, bool delegate) {
            countedAfter[index] = counted;
            if (index + 1 < size)
                delegateBefore[index + 1] = delegate;
            if (!delegate)
                ++counted;
            return true;
        });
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

Positions &learnt(QQuickItem *parent, const QList<QQuickItem *> &children)
{
    static thread_local Positions positions;
    if (!positions.holds(parent, children))
        positions.learn(parent, children);
    return positions;
}
} // namespace

void ChildItemPositions::markMadeFromFile(QObject *object)
{
    if (object)
        object->setProperty(madeFromFile, true);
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
    return after == reverseIndex && !positions.delegateBefore.at(current);
}
