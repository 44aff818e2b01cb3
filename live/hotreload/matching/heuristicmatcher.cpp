#include "matching/heuristicmatcher.h"

#include "log/hot_reload_exception.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/autoids.h"

#include <QtCore/QVarLengthArray>

#include <algorithm>

using QQmlJS::PropertyDefinition;
using QQmlJS::SimpleReaderNode;

namespace {

// The key of a node: the key of its parent, then its bound property, ":", its type name and
// its ordinal among the siblings with the same bound property and type name.
QString childKey(const QString &parentKey, const SimpleReaderNode &node, int ordinal)
{
    const QString name = node.name();
    // The decimal digits, written without a string of their own.
    char digits[12];
    int first = sizeof digits;
    unsigned int rest = unsigned(qMax(0, ordinal));
    do {
        digits[--first] = char('0' + rest % 10);
        rest /= 10;
    } while (rest);
    const QLatin1String number(digits + first, int(sizeof digits) - first);
    QString key;
    key.reserve(parentKey.size() + node.boundProperty.size() + name.size() + number.size() + 1);
    key.append(parentKey)
            .append(node.boundProperty)
            .append(QLatin1Char(':'))
            .append(name)
            .append(number);
    return key;
}

// The name a State is written with, when written as a string; else empty.
QString stateName(const SimpleReaderNode &node)
{
    if (!node.isOfType(QLatin1String("State")))
        return QString();
    const PropertyDefinition &name = node.property(QStringLiteral("name"));
    return name.isBinding || name.value.userType() != QMetaType::QString ? QString()
                                                                         : name.value.toString();
}

void collectStateNames(const SimpleReaderNode &node, QSet<QString> *names)
{
    const QString name = stateName(node);
    if (!name.isEmpty())
        names->insert(name);
    for (const SimpleReaderNode::Ptr &child : node.children())
        collectStateNames(*child, names);
}

// The keys of a node's children, in order, given the node's own key. A State with a name that
// both texts give a State, once among its siblings, is keyed by that name: the user means the
// state of that name, wherever it stands among the others. byName, when given, tells which.
QStringList childKeys(const SimpleReaderNode &node, const QString &key,
                      const QSet<QString> &pairedStateNames, QVector<bool> *byName = nullptr)
{
    struct Ordinal
    {
        const SimpleReaderNode *first;
        int count;
    };
    QVarLengthArray<Ordinal, 16> ordinals;
    QStringList keys;
    const SimpleReaderNode::List children = node.children();
    keys.reserve(children.size());
    // The names of the children, when paired and once among the siblings.
    QStringList names;
    if (!pairedStateNames.isEmpty()) {
        for (const SimpleReaderNode::Ptr &child : children) {
            const QString name = stateName(*child);
            names << (pairedStateNames.contains(name)
                              ? child->boundProperty + QLatin1Char(':') + name
                              : QString());
        }
        for (QString &name : names) {
            if (!name.isEmpty() && names.count(name) > 1)
                name.clear();
        }
    }
    if (byName)
        byName->fill(false, children.size());
    for (int i = 0; i < children.size(); ++i) {
        const SimpleReaderNode::Ptr &child = children.at(i);
        if (!names.value(i).isEmpty()) {
            if (byName)
                (*byName)[i] = true;
            keys.append(childKey(key, *child, 0) + QLatin1Char('\'') + stateName(*child)
                        + QLatin1Char('\''));
            continue;
        }
        auto ordinal = std::find_if(ordinals.begin(), ordinals.end(), [&](const Ordinal &o) {
            return o.first->name() == child->name()
                    && o.first->boundProperty == child->boundProperty;
        });
        if (ordinal == ordinals.end()) {
            ordinals.append(Ordinal {child.data(), 0});
            ordinal = ordinals.end() - 1;
        }
        keys.append(childKey(key, *child, ++ordinal->count));
    }
    return keys;
}

} // namespace

HeuristicMatcher::HeuristicMatcher(const QUrl &url, const SimpleReaderNode::Ptr &oldRoot,
                                   const SimpleReaderNode::Ptr &newRoot, ComparisonModel *model,
                                   QList<QPair<QString, QString>> *replacements)
    : m_url(url)
    , m_replacements(replacements)
    , m_oldRoot(oldRoot)
    , m_newRoot(newRoot)
    , m_model(model)
{
}

void HeuristicMatcher::matchNodes()
{
    if (m_oldRoot && m_newRoot) {
        QSet<QString> oldNames;
        collectStateNames(*m_oldRoot, &oldNames);
        if (!oldNames.isEmpty()) {
            collectStateNames(*m_newRoot, &m_pairedStateNames);
            m_pairedStateNames.intersect(oldNames);
        }
    }
    if (m_oldRoot && m_newRoot)
        pairChildren(*m_oldRoot, *m_newRoot, QStringLiteral("ROOT"));
    matchRight(m_newRoot, nullptr);
    matchLeft(m_oldRoot, nullptr);
}

// Gives the children of a new object that replaces an old one the keys of the old children
// they pair with, within each group of siblings of the same bound property and type, and keys
// of their own to the others. States keyed by their names keep those keys.
void HeuristicMatcher::pairChildren(const SimpleReaderNode &oldNode,
                                    const SimpleReaderNode &newNode, const QString &key)
{
    QVector<bool> oldByName;
    QVector<bool> newByName;
    const QStringList oldKeys = childKeys(oldNode, key, m_pairedStateNames, &oldByName);
    QStringList newKeys = childKeys(newNode, key, m_pairedStateNames, &newByName);
    const SimpleReaderNode::List oldChildren = oldNode.children();
    const SimpleReaderNode::List newChildren = newNode.children();

    struct Group
    {
        const SimpleReaderNode *first;
        QVector<int> oldIndexes;
        QVector<int> newIndexes;
    };
    QVector<Group> groups;
    const auto groupOf = [&groups](const SimpleReaderNode &child) -> Group & {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group &g) {
            return g.first->name() == child.name() && g.first->boundProperty == child.boundProperty;
        });
        if (group != groups.end())
            return *group;
        groups.append(Group {&child, {}, {}});
        return groups.last();
    };
    // For each new child, the old child it pairs with, or -1.
    QVector<int> oldIndexes(newChildren.size(), -1);
    QHash<QString, int> oldByNameKey;
    for (int i = 0; i < oldChildren.size(); ++i) {
        if (oldByName.at(i))
            oldByNameKey.insert(oldKeys.at(i), i);
        else
            groupOf(*oldChildren.at(i)).oldIndexes.append(i);
    }
    for (int i = 0; i < newChildren.size(); ++i) {
        if (newByName.at(i)) {
            oldIndexes[i] = oldByNameKey.value(newKeys.at(i), -1);
        } else {
            groupOf(*newChildren.at(i)).newIndexes.append(i);
        }
    }

    for (const Group &group : qAsConst(groups)) {
        if (group.newIndexes.isEmpty())
            continue;
        SiblingPairing::Nodes oldSiblings;
        SiblingPairing::Nodes newSiblings;
        for (int i : group.oldIndexes)
            oldSiblings.append(oldChildren.at(i).data());
        for (int i : group.newIndexes)
            newSiblings.append(newChildren.at(i).data());
        QVector<int> unsure;
        const QVector<int> pairs = group.oldIndexes.isEmpty()
                ? QVector<int>(newSiblings.size(), -1)
                : m_pairing.pair(oldSiblings, newSiblings, &unsure);
        // Made anew, it would lose what the user did on it, or take what the user did on another.
        if (!unsure.isEmpty()) {
            const SimpleReaderNode *node = newSiblings.at(unsure.first());
            throw hot_reload_exception(
                    QStringLiteral("cannot tell which of the objects of type %1 named alike the "
                                   "save moved and edited; reloading in full")
                            .arg(node->name()),
                    m_url, int(node->line));
        }
        int unpaired = 0;
        for (int n = 0; n < pairs.size(); ++n) {
            const int newIndex = group.newIndexes.at(n);
            if (pairs.at(n) < 0) {
                // No old key has a plus sign: the new object stays apart from every old one.
                newKeys[newIndex] = key + group.first->boundProperty + QLatin1Char(':')
                        + group.first->name() + QLatin1Char('+') + QString::number(++unpaired);
                continue;
            }
            const int oldIndex = group.oldIndexes.at(pairs.at(n));
            newKeys[newIndex] = oldKeys.at(oldIndex);
            oldIndexes[newIndex] = oldIndex;
        }
    }
    for (int i = 0; i < newChildren.size(); ++i) {
        if (oldIndexes.at(i) >= 0)
            pairChildren(*oldChildren.at(oldIndexes.at(i)), *newChildren.at(i), newKeys.at(i));
    }
    m_newChildKeys.insert(&newNode, newKeys);
    m_oldChildKeys.insert(&oldNode, oldKeys);
}

QString HeuristicMatcher::idForNode(const SimpleReaderNode::Ptr &node,
                                    const QSet<QString> &pairedStateNames)
{
    if (!node)
        return QString();
    const SimpleReaderNode::Ptr parent = node->parent().toStrongRef();
    if (!parent)
        return QStringLiteral("ROOT");
    const SimpleReaderNode::List siblings = parent->children();
    return childKeys(*parent, idForNode(parent, pairedStateNames), pairedStateNames)
            .value(int(siblings.indexOf(node)));
}

void HeuristicMatcher::matchRight(const SimpleReaderNode::Ptr &node, Match *superMatch)
{
    if (node)
        matchRight(node, idForNode(node, m_pairedStateNames), superMatch);
}

void HeuristicMatcher::matchLeft(const SimpleReaderNode::Ptr &node, Match *superMatch)
{
    if (node)
        matchLeft(node, idForNode(node, m_pairedStateNames), superMatch);
}

// The walks hand the keys down instead of counting siblings again for every object.
void HeuristicMatcher::matchRight(const SimpleReaderNode::Ptr &node, const QString &key,
                                  Match *superMatch)
{
    Match *match = createMatch(superMatch);
    match->rightNode = node;
    if (!superMatch)
        m_newRootMatch = match;
    m_matchesByKey.insert(key, match);

    const SimpleReaderNode::List children = node->children();
    // Under an object paired with an old one, the children have the keys of their old
    // counterparts.
    const auto paired = m_newChildKeys.constFind(node.data());
    const QStringList keys = paired != m_newChildKeys.constEnd()
            ? *paired
            : childKeys(*node, key, m_pairedStateNames);
    for (int i = 0; i < children.size(); ++i)
        matchRight(children.at(i), keys.at(i), match);
}

void HeuristicMatcher::matchLeft(const SimpleReaderNode::Ptr &node, const QString &key,
                                 Match *superMatch)
{
    Match *match = m_matchesByKey.value(key);
    if (match) {
        if (const SimpleReaderNode::Ptr right = match->rightNode) {
            const auto carry = [&](const QString &name, const QVariant &oldValue,
                                   const QVariant &newValue) {
                if (!oldValue.isValid() || !newValue.isValid() || newValue == oldValue)
                    return;
                m_replacements->append(qMakePair(newValue.toString(), oldValue.toString()));
                // Where the value stands in the new text stays.
                PropertyDefinition carried = right->property(name);
                carried.value = oldValue;
                right->setProperty(name, carried);
            };
            // Asked of the nodes as the identities of the objects will be asked of them.
            carry(AutoIds::ELEMENT, node->elementAutoId(), right->elementAutoId());
            carry(AutoIds::COMPONENT, node->componentAutoId(), right->componentAutoId());
        }
    } else {
        match = createMatch(superMatch);
        m_matchesByKey.insert(key, match);
    }
    match->leftNode = node;

    const SimpleReaderNode::List children = node->children();
    const auto paired = m_oldChildKeys.constFind(node.data());
    const QStringList keys = paired != m_oldChildKeys.constEnd()
            ? *paired
            : childKeys(*node, key, m_pairedStateNames);
    for (int i = 0; i < children.size(); ++i)
        matchLeft(children.at(i), keys.at(i), match);
}

void HeuristicMatcher::indexAutoIds()
{
    if (m_newRootMatch)
        indexAutoIds(m_newRootMatch);
}

void HeuristicMatcher::indexAutoIds(Match *match)
{
    m_model->matchesByAutoId.insert(match->rightNode->elementAutoId().toString(), match);
    for (Match *subMatch : qAsConst(match->subMatches)) {
        if (subMatch->rightNode)
            indexAutoIds(subMatch);
    }
}

Match *HeuristicMatcher::createMatch(Match *superMatch)
{
    auto *match = new Match(m_url, m_model);
    match->setSuperMatch(superMatch);
    // The map puts a value in front of those with the same key; the hint spares the search.
    m_fileMatches = m_hasFileMatches ? m_model->matchesByFile.insert(m_fileMatches, m_url, match)
                                     : m_model->matchesByFile.insert(m_url, match);
    m_hasFileMatches = true;
    m_model->changedMatches.insert(match);
    return match;
}
