/*
 * Holds waiting objects in two maps that mirror each other, object to tops and top to objects, so
 * either side can be dropped without a search. Objects enter through wait and leave through
 * stopWaiting, which both take methods go through. A list of recent tops lets a look test only
 * those; its stale entries are dropped at the next look.
 */
#include "runtime/waitingobjects_p.h"

#include "runtime/runtimelookup.h"

#include <QtQuick/QQuickItem>
#include <QtWidgets/QGraphicsObject>

namespace {
// How many batches a top is looked at in after it came, before only looks at all tops do.
constexpr int YoungBatches = 8;
} // namespace

// An object that already waits must be stopped first: the insert replaces its tops, and the former
// ones would still list it.
void WaitingObjects::wait(QObject *object, const Tops &tops)
{
    m_tops.insert(object, tops);
    for (QObject *top : tops) {
        auto waiting = m_under.find(top);
        if (waiting == m_under.end()) {
            waiting = m_under.insert(top, {{}, topKind(top)});
            m_youngTops.append({top, YoungBatches});
        }
        waiting.value().members.insert(object);
    }
}

void WaitingObjects::stopWaiting(QObject *object)
{
    const auto waiting = m_tops.find(object);
    if (waiting == m_tops.end())
        return;
    for (QObject *top : waiting.value()) {
        const auto under = m_under.find(top);
        if (under == m_under.end())
            continue;
        under.value().members.remove(object);
        if (under.value().members.isEmpty())
            m_under.erase(under);
    }
    m_tops.erase(waiting);
}

QVector<QObject *> WaitingObjects::takeUnder(QObject *top)
{
    QVector<QObject *> taken;
    const auto waiting = m_under.constFind(top);
    if (waiting == m_under.cend())
        return taken;
    // A copy, because stopWaiting removes from this set and erases the entry with its last member.
    const QSet<QObject *> members = waiting.value().members;
    for (QObject *member : members) {
        stopWaiting(member);
        taken.append(member);
    }
    m_under.remove(top);
    return taken;
}

QVector<QObject *> WaitingObjects::takePlaced(Look look, const IsPlaced &isPlaced)
{
    QVector<QObject *> placed;
    if (look == Look::All) {
        for (auto it = m_under.cbegin(); it != m_under.cend(); ++it) {
            if (isPlaced(it.key(), it.value().kind))
                placed.append(it.key());
        }
    }
    // The young ones that wait on stay young, fewer batches on when aging; those gone or taken
    // leave.
    int young = 0;
    for (int i = 0; i < m_youngTops.size(); ++i) {
        QPair<QObject *, int> top = m_youngTops.at(i);
        const auto waiting = m_under.constFind(top.first);
        if (waiting == m_under.cend())
            continue;
        if (look != Look::All && isPlaced(top.first, waiting.value().kind)) {
            placed.append(top.first);
            continue;
        }
        // The test above comes before the count: a top starts at 8, seven aging looks bring it to
        // 1, and the eighth still tests it before dropping it.
        if (look == Look::YoungAging && --top.second == 0)
            continue;
        m_youngTops[young++] = top;
    }
    m_youngTops.resize(young);
    // Taken only now, since takeUnder erases from the map that the loops above iterate. An object
    // under two placed tops is returned once.
    QVector<QObject *> taken;
    for (QObject *top : qAsConst(placed))
        taken += takeUnder(top);
    return taken;
}

int WaitingObjects::entries() const
{
    // One object under two new tops gives 1 + 2 + (1 + 1) + (1 + 1) = 7.
    int entries = m_tops.size() + m_youngTops.size();
    for (const Waiting &waiting : m_under)
        entries += 1 + waiting.members.size();
    return entries;
}

WaitingObjects::TopKind WaitingObjects::topKind(QObject *top)
{
    if (RuntimeLookUp::nativeCast<QQuickItem>(top))
        return TopKind::Item;
    return RuntimeLookUp::nativeCast<QGraphicsObject>(top) ? TopKind::Graphics : TopKind::Object;
}
