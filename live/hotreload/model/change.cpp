/*
 * Gives the kinds of change their shared defaults: position among the matches, priority, source
 * line and the search for live objects. Both searches hand the ids and the document directory of
 * the match's model to RuntimeLookUp. Ordering goes through the virtual priority(), so a kind that
 * overrides it also moves in the sorted list.
 */
#include "model/change.h"

#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QVector>

#include <algorithm>

Change::Change(Match *match)
    : match(match)
{
}

Change::~Change() = default;

bool Change::isRootChange() const
{
    // Exactly one match stands above: a child of the root passes, the root and deeper objects do
    // not.
    return match && match->superMatch && !match->superMatch->superMatch;
}

bool Change::isMatchOfRoot() const
{
    return match && !match->superMatch;
}

int Change::priority() const
{
    return 100;
}

QDebug Change::debug(QDebug debug) const
{
    debug.nospace() << '(' << priority() << ')';
    debug.space(); // writes the space after the priority
    return debug;
}

int Change::sourceLine() const
{
    if (!match)
        return 0;
    if (match->rightNode)
        return int(match->rightNode->line);
    if (match->superMatch && match->superMatch->rightNode)
        return int(match->superMatch->rightNode->line);
    return 0;
}

QSet<QObject *> Change::objectsForChange(QObject *liveRoot) const
{
    const QString directory = match && match->model ? match->model->documentDirectory : QString();
    return RuntimeLookUp::findChildrenWithName(liveRoot, ids, directory);
}

RuntimeLookUp::FoundObjects Change::objectsForChangeInOrder(QObject *liveRoot) const
{
    const QString directory = match && match->model ? match->model->documentDirectory : QString();
    return RuntimeLookUp::childrenWithName(liveRoot, ids, directory);
}

QDebug operator<<(QDebug debug, const Change *change)
{
    if (!change)
        return debug << "Change(nullptr)";
    return change->debug(debug);
}

bool operator<(const Change &left, const Change &right)
{
    // Turned round: 105 counts as less than 100, so an ascending sort puts it first.
    return left.priority() > right.priority();
}

void sortForApplying(QList<Change *> *changes)
{
    QVector<QPair<int, Change *>> ordered;
    ordered.reserve(changes->size());
    for (Change *change : qAsConst(*changes))
        ordered.append({change->priority(), change});
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QPair<int, Change *> &left, const QPair<int, Change *> &right) {
                         // Strict, so equal priorities are ties that the stable sort leaves alone:
                         // 100, 105, 100 becomes 105, 100, 100, the two 100s in their old order.
                         return left.first > right.first;
                     });
    for (int i = 0; i < ordered.size(); ++i)
        (*changes)[i] = ordered.at(i).second;
}
