/*
 * Pairs the objects of two parsed QML trees by a path key. The walk over the new tree makes a
 * match for each node; the walk over the old tree then looks up its keys, filling in the left node
 * on a hit and making a match with only a left node on a miss. Both walks share m_matchesByKey,
 * and their order matters: auto ids are carried to a right node that must already be there.
 * indexAutoIds() starts at the root match recorded by the first walk, so it does nothing before
 * matchNodes().
 */
#include "heuristicmatcher.h"

#include "comparisonmodel.h"
#include "match.h"
#include "matchengine.h"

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
    // The digits are filled in from the end: 42 puts '2' at index 11 and '4' at index 10, which
    // leaves first at 10 and a length of 2.
    int first = sizeof digits;
    unsigned int rest = unsigned(qMax(0, ordinal));
    // The body runs once even for 0, which gives "0" and not an empty number.
    do {
        digits[--first] = char('0' + rest % 10);
        rest /= 10;
    } while (rest);
    // Only a view of the local array, valid here because append copies the characters before the
    // function returns.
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

// The keys of a node's children, in order, given the node's own key.
QStringList childKeys(const SimpleReaderNode &node, const QString &key)
{
    struct Ordinal
    {
        // Points into a node that the local list of children keeps alive.
        const SimpleReaderNode *first;
        int count;
    };
    QVarLengthArray<Ordinal, 16> ordinals;
    QStringList keys;
    const SimpleReaderNode::List children = node.children();
    keys.reserve(children.size());
    for (const SimpleReaderNode::Ptr &child : children) {
        auto ordinal = std::find_if(ordinals.begin(), ordinals.end(), [&](const Ordinal &o) {
            return o.first->name() == child->name()
                    && o.first->boundProperty == child->boundProperty;
        });
        if (ordinal == ordinals.end()) {
            ordinals.append(Ordinal {child.data(), 0});
            // The append may move the array, so the iterator is taken afresh.
            ordinal = ordinals.end() - 1;
        }
        // Counting starts at 1: the children Rectangle, Text, Rectangle of the root, without bound
        // properties, get ROOT:Rectangle1, ROOT:Text1 and ROOT:Rectangle2.
        keys.append(childKey(key, *child, ++ordinal->count));
    }
    return keys;
}

} // namespace

HeuristicMatcher::HeuristicMatcher(const QUrl &url, const SimpleReaderNode::Ptr &oldRoot,
                                   const SimpleReaderNode::Ptr &newRoot, ComparisonModel *model,
                                   MatchEngine *engine)
    : m_url(url)
    , m_engine(engine)
    , m_oldRoot(oldRoot)
    , m_newRoot(newRoot)
    , m_model(model)
{
}

void HeuristicMatcher::matchNodes()
{
    matchRight(m_newRoot, nullptr);
    matchLeft(m_oldRoot, nullptr);
}

QString HeuristicMatcher::idForNode(const SimpleReaderNode::Ptr &node)
{
    if (!node)
        return QString();
    const SimpleReaderNode::Ptr parent = node->parent().toStrongRef();
    if (!parent)
        return QStringLiteral("ROOT");

    // Counts the node itself, so the first is 1. This must agree with childKeys(), or a walk
    // started below the root would use other keys than one that came down from it.
    int ordinal = 0;
    for (const SimpleReaderNode::Ptr &sibling : parent->children()) {
        if (sibling->boundProperty == node->boundProperty && sibling->name() == node->name())
            ++ordinal;
        if (sibling == node)
            break;
    }
    return childKey(idForNode(parent), *node, ordinal);
}

void HeuristicMatcher::matchRight(const SimpleReaderNode::Ptr &node, Match *superMatch)
{
    if (node)
        matchRight(node, idForNode(node), superMatch);
}

void HeuristicMatcher::matchLeft(const SimpleReaderNode::Ptr &node, Match *superMatch)
{
    if (node)
        matchLeft(node, idForNode(node), superMatch);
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
    const QStringList keys = childKeys(*node, key);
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
                // An id missing on either side is not carried, and equal ids need no replacement.
                if (!oldValue.isValid() || !newValue.isValid() || newValue == oldValue)
                    return;
                m_engine->replaceRightDefinition(newValue.toString(), oldValue.toString());
                // Where the value stands in the new text stays.
                PropertyDefinition carried = right->property(name);
                // The node is changed along with the queued text replacement, so that both give
                // the object the id it had before.
                carried.value = oldValue;
                right->setProperty(name, carried);
            };
            // Asked of the nodes as the identities of the objects will be asked of them.
            carry(Match::AUTO_ID_ELEMENT, node->elementAutoId(), right->elementAutoId());
            carry(Match::AUTO_ID_COMPONENT, node->componentAutoId(), right->componentAutoId());
        }
    } else {
        // An object found only in the old text hangs below the match of its old parent, which may
        // itself be paired with a new node.
        match = createMatch(superMatch);
        m_matchesByKey.insert(key, match);
    }
    match->leftNode = node;

    const SimpleReaderNode::List children = node->children();
    const QStringList keys = childKeys(*node, key);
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
    // The match must have a right node: the root match gets one in matchRight(), and the loop
    // below checks the others.
    m_model->matchesByAutoId.insert(match->rightNode->elementAutoId().toString(), match);
    for (Match *subMatch : qAsConst(match->subMatches)) {
        // Nothing new is lost by skipping a match without a right node, as matchRight() places new
        // nodes only below matches of new nodes.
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
    // The iterator is unset until the first insertion, so the flag decides whether it may serve as
    // a hint.
    m_hasFileMatches = true;
    // Paired or not, a match starts out among the changed ones.
    m_model->changedMatches.insert(match);
    return match;
}
