#include "changeengine.h"

#include "bindingchange.h"
#include "comparisonmodel.h"
#include "componentchange.h"
#include "functionchange.h"
#include "hotreloadlogging.h"
#include "importchange.h"
#include "listmodelchange.h"
#include "match.h"
#include "objectchange.h"
#include "propertychange.h"
#include "signalchange.h"

#include <QtCore/QHash>
#include <QtCore/QVector>

#include <algorithm>
#include <climits>
#include <memory>

using QQmlJS::SimpleReaderNode;

namespace {

// The ids of the parents of objects, as the matches of the parents give them. Siblings follow
// each other in the diff list: their parent's ids are taken once for the run of them.
class ParentIds
{
public:
    const QStringList &of(const Match *match, const SimpleReaderNode &node)
    {
        SimpleReaderNode *parent = node.parentNode();
        const Match *parentMatch = match->superMatch ? match->superMatch : match;
        if (m_taken == 0 || parent != m_parent || parentMatch != m_parentMatch) {
            m_ids = parent ? parentMatch->ids(parent) : QStringList();
            m_parent = parent;
            m_parentMatch = parentMatch;
            ++m_taken;
        }
        return m_ids;
    }
    // Tells the ids of one parent from those of the next: the count of parents taken.
    quint64 taken() const { return m_taken; }

private:
    const SimpleReaderNode *m_parent = nullptr;
    const Match *m_parentMatch = nullptr;
    QStringList m_ids;
    quint64 m_taken = 0;
};

// Whether the ids of the old parents differ from those of the new parents, compared once for
// each pair of parents in turn.
class ParentsDiffer
{
public:
    bool operator()(ParentIds *oldParents, const Match *match, const SimpleReaderNode &left,
                    const ParentIds &newParents, const QStringList &newIds)
    {
        const QStringList &oldIds = oldParents->of(match, left);
        if (oldParents->taken() != m_old || newParents.taken() != m_new) {
            m_differ = oldIds != newIds;
            m_old = oldParents->taken();
            m_new = newParents.taken();
        }
        return m_differ;
    }

private:
    quint64 m_old = 0;
    quint64 m_new = 0;
    bool m_differ = false;
};

// Whether the parent was added or removed in the same reload: its change carries the object.
bool parentCarriesObject(const ObjectDiff &diff)
{
    if (diff.kind != ObjectDiff::OBJECT_ADD && diff.kind != ObjectDiff::OBJECT_REMOVE)
        return false;
    const Match *parent = diff.match ? diff.match->superMatch : nullptr;
    return parent && parent->objectDiff.kind == diff.kind;
}

// When a change runs: changes run by falling priority, those of equal priority in the order of
// the change list.
struct Turn
{
    int priority = INT_MIN; // a change that is not made never runs
    int position = INT_MAX;

    bool isBefore(const Turn &other) const
    {
        return priority > other.priority
                || (priority == other.priority && position < other.position);
    }
};

// A sibling that is in the parent for some of the changes only: an added or moved-in one once
// its change ran, a removed one until its change runs.
struct PassingSibling
{
    int reverseIndex; // in the new text for arriving ones, in the old text for leaving ones
    Turn turn;
};

// Whether the object stands in the same parent in the old and the new text: then it is no
// passing sibling there, and the only parent whose siblings it is.
bool staysInItsParent(const Match &match)
{
    const Match *parent = match.superMatch;
    return parent && match.leftNode && match.rightNode && parent->leftNode
            && match.leftNode->parentNode() == parent->leftNode.data();
}

// The turns of the object changes of a reload that pass their parent, by match; the last
// change of a match counts.
class Turns
{
public:
    void add(const Match *match, const Turn &turn) { m_turns.append({match, turn}); }
    void sort()
    {
        std::stable_sort(m_turns.begin(), m_turns.end(), [](const auto &left, const auto &right) {
            return left.first < right.first;
        });
    }
    // A match without change never runs.
    Turn of(const Match *match) const
    {
        const auto after = std::upper_bound(
                m_turns.cbegin(), m_turns.cend(), match,
                [](const Match *key, const auto &entry) { return key < entry.first; });
        if (after == m_turns.cbegin() || (after - 1)->first != match)
            return Turn();
        return (after - 1)->second;
    }

private:
    QVector<QPair<const Match *, Turn>> m_turns;
};

// Counts of marked reverse indexes below an index, as marks are added.
class IndexCounter
{
public:
    explicit IndexCounter(int size)
        : m_counts(size + 1, 0)
    {
    }
    void mark(int index)
    {
        for (int i = index + 1; i < m_counts.size(); i += i & -i)
            ++m_counts[i];
    }
    // The marks at indexes below the index.
    int countBelow(int index) const
    {
        int count = 0;
        for (int i = qMin(index, m_counts.size() - 1); i > 0; i -= i & -i)
            count += m_counts.at(i);
        return count;
    }

private:
    QVector<int> m_counts;
};

// Lists that are mostly in order already are only gone through.
template<typename T, typename Less>
void sortIfNeeded(QVector<T> *list, Less isLess)
{
    if (!std::is_sorted(list->cbegin(), list->cend(), isLess))
        std::sort(list->begin(), list->end(), isLess);
}

bool isBeforeInTurn(const PassingSibling &left, const PassingSibling &right)
{
    return left.turn.isBefore(right.turn);
}

// For each move, the passing siblings that stand after it when it runs: arriving ones below its
// new index whose change ran before it, leaving ones below its old index whose change did not.
// The moves and the siblings are taken in the order of their turns, so that each sibling is
// counted as ran once, when the first move after it comes.
void countPassingSiblings(QVector<PassingSibling> arriving, QVector<PassingSibling> leaving,
                          const QVector<ObjectChange *> &moves, const QVector<Turn> &moveTurns,
                          const QVector<int> &oldIndexes, QVector<int> *counts)
{
    sortIfNeeded(&arriving, isBeforeInTurn);
    sortIfNeeded(&leaving, isBeforeInTurn);
    int largestIndex = 0;
    for (const PassingSibling &sibling : qAsConst(arriving))
        largestIndex = qMax(largestIndex, sibling.reverseIndex);
    for (const PassingSibling &sibling : qAsConst(leaving))
        largestIndex = qMax(largestIndex, sibling.reverseIndex);
    IndexCounter arrived(largestIndex + 1);
    IndexCounter left(largestIndex + 1);
    IndexCounter allLeaving(largestIndex + 1);
    for (const PassingSibling &sibling : qAsConst(leaving))
        allLeaving.mark(sibling.reverseIndex);

    // No two changes have the same turn. Moves made in document order run in that order: their
    // turns fall with their reverse indexes.
    QVector<QPair<Turn, int>> order(moves.size());
    for (int k = 0; k < moves.size(); ++k)
        order[k] = qMakePair(moveTurns.at(k), k);
    sortIfNeeded(&order, [](const auto &a, const auto &b) { return a.first.isBefore(b.first); });
    int nextArriving = 0;
    int nextLeaving = 0;
    for (const auto &entry : qAsConst(order)) {
        const Turn &turn = entry.first;
        const int k = entry.second;
        for (; nextArriving < arriving.size() && arriving.at(nextArriving).turn.isBefore(turn);
             ++nextArriving)
            arrived.mark(arriving.at(nextArriving).reverseIndex);
        for (; nextLeaving < leaving.size() && leaving.at(nextLeaving).turn.isBefore(turn);
             ++nextLeaving)
            left.mark(leaving.at(nextLeaving).reverseIndex);
        // Most reloads only add or only remove siblings: the other count stays 0, as does the
        // count of arrived ones before the first has arrived.
        const int oldIndex = oldIndexes.at(k);
        if (nextArriving > 0)
            (*counts)[k] += arrived.countBelow(moves.at(k)->reverseSiblingIndex);
        if (!leaving.isEmpty() && oldIndex >= 0)
            (*counts)[k] += allLeaving.countBelow(oldIndex) - left.countBelow(oldIndex);
    }
}

// Gives each move in the parent of the matches its place among the siblings that are in the
// parent when it runs. Moves run before or after the additions and removals among their
// siblings, as their priorities say; a move that counted the siblings added after it, or
// left out those removed after it, would re-stack an object that already stands right.
void placeMovesIn(const Match &parent, const QVector<ObjectChange *> &moves,
                  const QVector<Turn> &moveTurns, const Turns &turns)
{
    QVector<int> keptAt; // 1 at the reverse index of a sibling that stays in the parent
    QVector<PassingSibling> arriving;
    QVector<PassingSibling> leaving;
    for (const Match *sibling : parent.subMatches) {
        const SimpleReaderNode *right = sibling->rightNode.data();
        const SimpleReaderNode *left = sibling->leftNode.data();
        if (right) {
            const int index = right->reverseSiblingIndex();
            if (index < 0)
                continue;
            if (staysInItsParent(*sibling)) {
                if (keptAt.size() <= index)
                    keptAt.resize(index + 1);
                keptAt[index] = 1;
            } else {
                arriving.append({index, turns.of(sibling)});
            }
        } else if (left) {
            const int index = left->reverseSiblingIndex();
            if (index >= 0)
                leaving.append({index, turns.of(sibling)});
        }
    }
    // keptBefore[i]: the siblings that stay, among the last i of the new text.
    QVector<int> keptBefore(keptAt.size() + 1, 0);
    for (int i = 0; i < keptAt.size(); ++i)
        keptBefore[i + 1] = keptBefore.at(i) + keptAt.at(i);

    QVector<int> counts(moves.size());
    QVector<int> oldIndexes(moves.size());
    for (int k = 0; k < moves.size(); ++k) {
        const ObjectChange *move = moves.at(k);
        counts[k] = keptBefore.value(qBound(0, move->reverseSiblingIndex, keptBefore.size() - 1));
        // Where the object stood before, when it stood in this parent.
        oldIndexes[k] = staysInItsParent(*move->match)
                ? move->match->leftNode->reverseSiblingIndex()
                : -1;
    }
    if (!arriving.isEmpty() || !leaving.isEmpty())
        countPassingSiblings(arriving, leaving, moves, moveTurns, oldIndexes, &counts);
    for (int k = 0; k < moves.size(); ++k)
        moves.at(k)->liveReverseSiblingIndex = counts.at(k);
}

} // namespace

ChangeEngine::ChangeEngine(ComparisonModel *model)
    : m_model(model)
{
}

void ChangeEngine::calculateChange()
{
    qCInfo(logHR) << "Calculate changes for" << m_model->objectDiffs.size() << "object diffs,"
                  << m_model->importDiffs.size() << "import diffs," << m_model->propertyDiffs.size()
                  << "property diffs," << m_model->signalDiffs.size() << "signal diffs,"
                  << m_model->componentDiffs.size() << "component diffs and"
                  << m_model->functionDiffs.size() << "function diffs.";

    calculateObjectChanges();
    calculatePropertyChanges();
    calculateSignalChanges();
    calculateComponentChanges();
    calculateImportChanges();
    calculateFunctionChanges();
    calculateListModelChanges();
}

void ChangeEngine::calculateObjectChanges()
{
    const int first = m_model->changes.size();
    ParentIds newParents;
    ParentIds oldParents;
    ParentsDiffer parentsDiffer;
    for (const ObjectDiff &diff : qAsConst(m_model->objectDiffs)) {
        Match *match = diff.match;
        if (!match || diff.kind == ObjectDiff::UNKNOWN || parentCarriesObject(diff))
            continue;
        const SimpleReaderNode *left = match->leftNode.data();
        const SimpleReaderNode *right = match->rightNode.data();

        auto change = std::make_unique<ObjectChange>(match);
        change->kind = diff.kind;
        switch (diff.kind) {
        case ObjectDiff::OBJECT_ADD:
            if (!right)
                continue;
            change->boundProperty = right->boundProperty;
            change->inlineComponentName = right->inlineComponentName;
            change->parentIds = newParents.of(match, *right);
            change->ids = match->ids(match->rightNode.data());
            change->reverseSiblingIndex = right->reverseSiblingIndex();
            break;
        case ObjectDiff::OBJECT_REMOVE:
            if (!left)
                continue;
            change->parentIds = oldParents.of(match, *left);
            change->boundProperty = left->boundProperty;
            change->inlineComponentName = left->inlineComponentName;
            change->ids = match->ids(match->leftNode.data());
            break;
        case ObjectDiff::OBJECT_MOVED:
            if (!left || !right)
                continue;
            change->ids = match->ids(match->leftNode.data());
            change->parentIds = newParents.of(match, *right);
            if (left->parentNode()) {
                change->parentChanged
                        = parentsDiffer(&oldParents, match, *left, newParents, change->parentIds);
            }
            change->reverseSiblingIndex = right->reverseSiblingIndex();
            break;
        case ObjectDiff::OBJECT_TYPE_CHANGED:
            change->ids = match->ids(match->leftNode.data());
            break;
        case ObjectDiff::UNKNOWN:
            continue;
        }
        m_model->changes.append(change.release());
    }
    placeMovesAmongLiveSiblings(first);
}

void ChangeEngine::placeMovesAmongLiveSiblings(int firstObjectChange)
{
    // The moves of each parent with their turns; a match has one object change at most.
    QHash<const Match *, QPair<QVector<ObjectChange *>, QVector<Turn>>> movesByParent;
    Turns turns;
    for (int i = firstObjectChange; i < m_model->changes.size(); ++i) {
        auto *change = static_cast<ObjectChange *>(m_model->changes.at(i));
        const Turn turn {change->priority(), i};
        const Match *parent = change->match->superMatch;
        if (change->kind == ObjectDiff::OBJECT_MOVED && parent) {
            auto &moves = movesByParent[parent];
            moves.first.append(change);
            moves.second.append(turn);
        }
        if (!staysInItsParent(*change->match))
            turns.add(change->match, turn);
    }
    if (movesByParent.isEmpty())
        return;
    turns.sort();
    for (auto it = movesByParent.cbegin(); it != movesByParent.cend(); ++it)
        placeMovesIn(*it.key(), it->first, it->second, turns);
}

void ChangeEngine::calculatePropertyChanges()
{
    const auto fill = [](auto *change, const PropertyDiff &diff, const QStringList &ids) {
        change->name = diff.name;
        change->oldDefinition = diff.oldDefinition;
        change->newDefinition = diff.newDefinition;
        change->ids = ids;
    };

    for (const PropertyDiff &diff : qAsConst(m_model->propertyDiffs)) {
        Match *match = diff.match;
        if (!match)
            continue;
        const QStringList ids = match->ids(match->leftNode.data());

        if (diff.newDefinition.isBinding) {
            auto binding = std::make_unique<BindingChange>(match);
            fill(binding.get(), diff, ids);
            binding->kind = BindingChange::ADD;
            m_model->changes.append(binding.release());
            continue;
        }

        // A binding that became a literal is removed before the literal is written; a
        // removed binding is only removed.
        if (!diff.oldDefinition.isBinding || diff.newDefinition.value.isValid()) {
            auto property = std::make_unique<PropertyChange>(match);
            fill(property.get(), diff, ids);
            m_model->changes.append(property.release());
        }
        if (diff.oldDefinition.isBinding) {
            auto binding = std::make_unique<BindingChange>(match);
            fill(binding.get(), diff, ids);
            binding->kind = BindingChange::REMOVE;
            m_model->changes.append(binding.release());
        }
    }
}

void ChangeEngine::calculateSignalChanges()
{
    for (const SignalDiff &diff : qAsConst(m_model->signalDiffs)) {
        Match *match = diff.match;
        if (!match)
            continue;
        auto change = std::make_unique<SignalChange>(match);
        change->name = diff.name;
        change->oldSignal = diff.oldDefinition;
        change->newSignal = diff.newDefinition;
        // A signal with other parameters is added again.
        change->kind = diff.newDefinition.name.isEmpty() ? SignalChange::REMOVE : SignalChange::ADD;
        change->ids = match->ids(match->leftNode.data());
        m_model->changes.append(change.release());
    }
}

void ChangeEngine::calculateComponentChanges()
{
    for (const ComponentDiff &diff : qAsConst(m_model->componentDiffs)) {
        Match *match = diff.match;
        if (!match || !match->rightNode)
            continue;
        auto change = std::make_unique<ComponentChange>(match);
        change->source = diff.source;
        change->boundProperty = diff.boundProperty;
        change->ids = match->ids(match->rightNode.data());
        m_model->changes.append(change.release());
    }
}

void ChangeEngine::calculateImportChanges()
{
    for (const ImportDiff &diff : qAsConst(m_model->importDiffs)) {
        Match *match = diff.match;
        if (!match || !match->rightNode)
            continue;
        auto change = std::make_unique<ImportChange>(match);
        change->kind = diff.kind;
        change->import = diff.import;
        change->ids = match->ids(match->rightNode.data());
        m_model->changes.append(change.release());
    }
}

void ChangeEngine::calculateFunctionChanges()
{
    for (const FunctionDiff &diff : qAsConst(m_model->functionDiffs)) {
        Match *match = diff.match;
        if (!match)
            continue;
        auto change = std::make_unique<FunctionChange>(match);
        change->kind = diff.kind;
        change->name = diff.definition.name;
        change->source = diff.definition.body;
        change->line = int(diff.definition.line);
        change->column = int(diff.definition.column);
        change->ids
                = match->ids(match->leftNode ? match->leftNode.data() : match->rightNode.data());
        m_model->changes.append(change.release());
    }
}

void ChangeEngine::calculateListModelChanges()
{
    for (Match *match : qAsConst(m_model->listModelDiffs)) {
        auto change = std::make_unique<ListModelChange>(match);
        change->ids = match->ids(match->leftNode.data());
        m_model->changes.append(change.release());
    }
}
