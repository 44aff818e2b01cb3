#include "changes/changeengine.h"

#include "changes/bindingchange.h"
#include "changes/componentchange.h"
#include "changes/functionchange.h"
#include "changes/importchange.h"
#include "changes/listmodelchange.h"
#include "changes/objectchange.h"
#include "changes/propertychange.h"
#include "changes/signalchange.h"
#include "log/hotreloadlogging.h"
#include "model/comparisonmodel.h"
#include "model/match.h"

#include <QtCore/QHash>
#include <QtCore/QVector>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <unordered_map>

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

// The reverse index of a node among its parent's default-property children; -1 for none.
int defaultIndex(const SimpleReaderNode *node)
{
    return node ? node->reverseSiblingIndex() : -1;
}

// The old parent node whose default-property children a change takes the object from, or null.
const SimpleReaderNode *leftParentOf(const ObjectChange &change)
{
    const SimpleReaderNode *left = change.match->leftNode.data();
    if (change.kind == ObjectDiff::OBJECT_ADD || defaultIndex(left) < 0)
        return nullptr;
    return left->parentNode();
}

// The parent match among whose default-property children a change puts the object, or null.
const Match *rightParentOf(const ObjectChange &change)
{
    if (change.kind == ObjectDiff::OBJECT_REMOVE
        || defaultIndex(change.match->rightNode.data()) < 0)
        return nullptr;
    return change.match->superMatch;
}

// The largest total weight of a subsequence of values that rises, and which entries make it.
QVector<bool> heaviestRisingRun(const QVector<int> &values, const QVector<int> &weights)
{
    const int size = values.size();
    // Mostly the values rise already (siblings were added or removed, none reordered): with
    // weights above zero, the run of them all is the heaviest.
    if (std::is_sorted(values.cbegin(), values.cend())
        && std::adjacent_find(values.cbegin(), values.cend()) == values.cend())
        return QVector<bool>(size, true);
    int largest = 0;
    for (int value : values)
        largest = qMax(largest, value);
    // Over the values: the heaviest run that ends at a value up to an index, and its last entry.
    QVector<QPair<qint64, int>> best(largest + 2, qMakePair(qint64(0), -1));
    QVector<int> previous(size, -1);
    QPair<qint64, int> heaviest(0, -1);
    for (int i = 0; i < size; ++i) {
        QPair<qint64, int> before(0, -1);
        for (int v = values.at(i); v > 0; v -= v & -v)
            before = qMax(before, best.at(v));
        previous[i] = before.second;
        const QPair<qint64, int> run(before.first + weights.at(i), i);
        heaviest = qMax(heaviest, run);
        for (int v = values.at(i) + 1; v < best.size(); v += v & -v)
            best[v] = qMax(best.at(v), run);
    }
    QVector<bool> inRun(size, false);
    for (int i = heaviest.second; i >= 0; i = previous.at(i))
        inRun[i] = true;
    return inRun;
}

// The default-property children of one parent, as they stand in the running tree while the
// object changes of a reload run one after the other.
class LiveSiblings
{
public:
    // The changes that put objects into the parent or take them out of it, in the order they run.
    struct Step
    {
        Turn turn;
        ObjectChange *change;
    };

    explicit LiveSiblings(const Match &parent)
        : m_parent(parent)
    {
    }

    void addStep(const Turn &turn, ObjectChange *change) { m_steps.append({turn, change}); }

    // Gives each object put into the parent its place: just before the first object that
    // follows it in the new text and stands where it belongs already. Objects placed so stand
    // in the order of the new text among each other, whatever runs in between and whatever
    // order the changes run in; the others are placed later or leave. Of the objects that stay
    // in the parent, the most that already stand in the order of the new text keep their
    // places.
    void place()
    {
        std::stable_sort(m_steps.begin(), m_steps.end(),
                         [](const Step &a, const Step &b) { return a.turn.isBefore(b.turn); });
        // The new text's order, first to last, and the old one.
        int newCount = 0;
        for (const Match *sibling : m_parent.subMatches)
            newCount = qMax(newCount, defaultIndex(sibling->rightNode.data()) + 1);
        m_newOrder.fill(nullptr, newCount);
        m_settled.fill(false, newCount);
        QVector<QPair<int, const Match *>> old; // old reverse index, sibling
        for (const Match *sibling : m_parent.subMatches) {
            const int index = defaultIndex(sibling->rightNode.data());
            if (index >= 0)
                m_newOrder[newCount - 1 - index] = sibling;
            if (m_parent.leftNode && sibling->leftNode
                && sibling->leftNode->parentNode() == m_parent.leftNode.data()
                && defaultIndex(sibling->leftNode.data()) >= 0)
                old.append({defaultIndex(sibling->leftNode.data()), sibling});
        }
        // Those that leave for another parent are known by their old nodes.
        for (const Step &step : qAsConst(m_steps)) {
            if (step.change->match->superMatch != &m_parent)
                old.append({defaultIndex(step.change->match->leftNode.data()), step.change->match});
        }
        std::sort(old.begin(), old.end(),
                  [](const auto &a, const auto &b) { return a.first > b.first; });
        // Every sibling is numbered once; what is known of it is kept by its number.
        numberAll(old);
        m_live.reserve(old.size() + newCount);
        for (const auto &entry : qAsConst(old)) {
            const int number = numberOf(entry.second);
            if (m_index.at(number) < 0) {
                m_index[number] = m_live.size();
                m_live.append(number);
            }
        }
        QVector<int> newNumbers(newCount, -1); // by place in the new text
        for (int n = 0; n < newCount; ++n) {
            if (const Match *sibling = m_newOrder.at(n))
                newNumbers[n] = numberOf(sibling);
        }
        QVector<int> stepNumbers;
        stepNumbers.reserve(m_steps.size());
        for (const Step &step : qAsConst(m_steps))
            stepNumbers.append(numberOf(step.change->match));
        // By number: the change that puts the sibling into the parent.
        QVector<ObjectChange *> placed(m_index.size(), nullptr);
        for (int i = 0; i < m_steps.size(); ++i) {
            if (rightParentOf(*m_steps.at(i).change) == &m_parent)
                placed[stepNumbers.at(i)] = m_steps.at(i).change;
        }

        // The siblings that stay keep their places when they stand in the new order: all those
        // that do not move, and as many of the moved ones as can be.
        QVector<int> oldPlaces;
        QVector<int> weights;
        QVector<int> newPlaces;
        for (int n = 0; n < newCount; ++n) {
            const int number = newNumbers.at(n);
            const int oldPlace = number >= 0 ? m_index.at(number) : -1;
            ObjectChange *change = oldPlace >= 0 ? placed.at(number) : nullptr;
            if (oldPlace < 0 || (change && change->kind != ObjectDiff::OBJECT_MOVED))
                continue;
            oldPlaces.append(oldPlace);
            weights.append(change ? 1 : newCount + 1);
            newPlaces.append(n);
        }
        const QVector<bool> stays = heaviestRisingRun(oldPlaces, weights);
        QVector<bool> staying(m_index.size(), false); // by number
        for (int i = 0; i < stays.size(); ++i) {
            if (stays.at(i)) {
                m_settled[newPlaces.at(i)] = true;
                staying[newNumbers.at(newPlaces.at(i))] = true;
            }
        }

        for (int i = 0; i < m_steps.size(); ++i) {
            ObjectChange *change = m_steps.at(i).change;
            const int number = stepNumbers.at(i);
            const int current = m_index.at(number);
            if (rightParentOf(*change) != &m_parent) {
                if (current >= 0)
                    removeAt(current);
                continue;
            }
            if (current >= 0 && staying.at(number)) {
                change->liveReverseSiblingIndex = m_live.size() - 1 - current;
                change->staysInPlace
                        = change->kind == ObjectDiff::OBJECT_MOVED && !change->parentChanged;
                continue;
            }
            if (current >= 0)
                removeAt(current);
            const int place = newCount - 1 - change->match->rightNode->reverseSiblingIndex();
            const int after = countFrom(newNumbers, place + 1);
            insertAt(m_live.size() - after, number);
            m_settled[place] = true;
            change->liveReverseSiblingIndex = after;
        }
    }

private:
    // The objects from the first settled one at or after the place in the new text to the end.
    int countFrom(const QVector<int> &newNumbers, int place) const
    {
        for (int n = place; n < m_newOrder.size(); ++n) {
            if (m_settled.at(n))
                return m_live.size() - m_index.at(newNumbers.at(n));
        }
        return 0;
    }

    // Each sibling has a number, its place among all of them by address; the live ones are kept
    // by number, with the place of each, so that finding a sibling costs the same wherever it
    // stands. Numbered in one go: those of the new text, and those that stood here before or
    // leave, which the steps' matches hold.
    void numberAll(const QVector<QPair<int, const Match *>> &old)
    {
        m_numbers.reserve(m_parent.subMatches.size() + old.size() + m_steps.size());
        for (const Match *sibling : m_parent.subMatches)
            m_numbers.append(sibling);
        // Mostly the parent's own; the others are met among the steps.
        for (const auto &entry : old) {
            if (entry.second->superMatch != &m_parent)
                m_numbers.append(entry.second);
        }
        for (const Step &step : qAsConst(m_steps)) {
            if (step.change->match->superMatch != &m_parent)
                m_numbers.append(step.change->match);
        }
        std::sort(m_numbers.begin(), m_numbers.end(), std::less<const Match *>());
        m_numbers.erase(std::unique(m_numbers.begin(), m_numbers.end()), m_numbers.end());
        m_index.fill(-1, m_numbers.size());
    }
    // Only siblings numbered by numberAll are asked for.
    int numberOf(const Match *sibling) const
    {
        const auto found = std::lower_bound(m_numbers.cbegin(), m_numbers.cend(), sibling,
                                            std::less<const Match *>());
        Q_ASSERT(found != m_numbers.cend() && *found == sibling);
        return int(found - m_numbers.cbegin());
    }
    void removeAt(int index)
    {
        m_index[m_live.at(index)] = -1;
        m_live.remove(index);
        int *places = m_index.data();
        const int *live = m_live.constData();
        for (int i = index; i < m_live.size(); ++i)
            --places[live[i]];
    }
    void insertAt(int index, int number)
    {
        m_live.insert(index, number);
        m_index[number] = index;
        int *places = m_index.data();
        const int *live = m_live.constData();
        for (int i = index + 1; i < m_live.size(); ++i)
            ++places[live[i]];
    }

    const Match &m_parent;
    QVector<Step> m_steps;
    QVector<const Match *> m_newOrder;
    QVector<bool> m_settled; // by place in the new text
    QVector<const Match *> m_numbers; // the numbered siblings, by address
    QVector<int> m_index; // by number: the place among the live siblings, or -1
    QVector<int> m_live; // the numbers of the live siblings, in their order
};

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
    placeAmongLiveSiblings(first);
}

void ChangeEngine::placeAmongLiveSiblings(int firstObjectChange)
{
    // Parents with moved children: there the additions and moves are placed together. Elsewhere
    // an addition finds its place among siblings that all stand in the new order already.
    std::unordered_map<const Match *, LiveSiblings> parents;
    for (int i = firstObjectChange; i < m_model->changes.size(); ++i) {
        auto *change = static_cast<ObjectChange *>(m_model->changes.at(i));
        if (change->kind == ObjectDiff::OBJECT_MOVED) {
            if (const Match *parent = rightParentOf(*change))
                parents.try_emplace(parent, *parent);
        }
    }
    if (parents.empty())
        return;
    QHash<const SimpleReaderNode *, const Match *> byOldNode;
    for (const auto &entry : parents) {
        if (entry.first->leftNode)
            byOldNode.insert(entry.first->leftNode.data(), entry.first);
    }
    for (int i = firstObjectChange; i < m_model->changes.size(); ++i) {
        auto *change = static_cast<ObjectChange *>(m_model->changes.at(i));
        const Turn turn {change->priority(), i};
        const Match *into = rightParentOf(*change);
        const auto target = into ? parents.find(into) : parents.end();
        if (target != parents.end())
            target->second.addStep(turn, change);
        const Match *from = byOldNode.value(leftParentOf(*change));
        if (from && from != into)
            parents.find(from)->second.addStep(turn, change);
    }
    for (auto &entry : parents)
        entry.second.place();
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
