#include "matching/siblingpairing.h"

#include "model/match.h"
#include "reader/autoids.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <cstring>

using QQmlJS::PropertyDefinition;
using QQmlJS::SimpleReaderNode;

namespace {

// Beyond this many pairs of edited siblings to weigh, they pair by position.
constexpr int MaxWeighedPairs = 4096;

quint64 mix(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

quint64 combine(quint64 seed, quint64 value)
{
    return mix(seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2)));
}

quint64 textHash(QStringView text)
{
    return (quint64(qHash(text, 0x3c6ef372u)) << 32) | qHash(text, 0xa54ff53au);
}

quint64 valueHash(const QVariant &value)
{
    const int type = value.userType();
    quint64 hash = mix(quint64(type));
    switch (type) {
    case QMetaType::QString:
        return combine(hash, textHash(*static_cast<const QString *>(value.constData())));
    case QMetaType::Double: {
        quint64 bits;
        std::memcpy(&bits, value.constData(), sizeof bits);
        return combine(hash, bits);
    }
    case QMetaType::Bool:
        return combine(hash, quint64(*static_cast<const bool *>(value.constData())));
    case QMetaType::QVariantList:
        for (const QVariant &item : *static_cast<const QVariantList *>(value.constData()))
            hash = combine(hash, valueHash(item));
        return hash;
    default:
        return combine(hash, textHash(value.toString()));
    }
}

bool isAutoId(const QString &name)
{
    return name == AutoIds::ELEMENT || name == AutoIds::COMPONENT;
}

quint64 propertyHash(const QString &name, const PropertyDefinition &property)
{
    const quint64 flags = quint64(property.isMember) | quint64(property.isBinding) << 1
            | quint64(property.isReadonly) << 2 | quint64(property.isDefault) << 3
            | quint64(property.isRequired) << 4;
    return combine(
            combine(combine(textHash(name), valueHash(property.value)), textHash(property.type)),
            flags);
}

quint64 signalHash(const QQmlJS::SignalDefinition &signal)
{
    quint64 hash = textHash(signal.name);
    for (const QQmlJS::Parameter &parameter : signal.parameters)
        hash = combine(combine(hash, textHash(parameter.name)), textHash(parameter.type));
    return hash;
}

// Hands each part of a node that does not depend on its children to add, hashed apart; the
// hidden auto-id properties left out.
template<typename Add>
void forOwnParts(const SimpleReaderNode &node, Add add)
{
    const SimpleReaderNode::PropertyHash &properties = node.properties();
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        if (!isAutoId(it.key()))
            add(propertyHash(it.key(), it.value()));
    }
    const SimpleReaderNode::SignalHash &signalDefinitions = node.signalDefinitions();
    for (const QQmlJS::SignalDefinition &signal : signalDefinitions)
        add(mix(signalHash(signal) + 1));
    for (const QQmlJS::FunctionDefinition &function : node.functions)
        add(combine(textHash(function.name), textHash(function.body)) + 2);
    for (const QQmlJS::EnumDefinition &definition : node.enums)
        add(combine(textHash(definition.name), textHash(definition.text)) + 3);
    for (auto it = node.unreadStatements.constBegin(); it != node.unreadStatements.constEnd(); ++it)
        add(combine(textHash(it.key()), textHash(it.value())) + 4);
}

int commonCount(const QVector<quint64> &a, const QVector<quint64> &b)
{
    int count = 0;
    auto i = a.cbegin();
    auto j = b.cbegin();
    while (i != a.cend() && j != b.cend()) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++count;
            ++i;
            ++j;
        }
    }
    return count;
}

// How much of one text stays in the other: the length of their longest common subsequence, over
// their first characters only, so that long scripts cost no more than short values.
int keptLength(const QString &a, const QString &b)
{
    constexpr int Compared = 64;
    const int m = qMin(a.size(), Compared);
    const int n = qMin(b.size(), Compared);
    if (m == 0 || n == 0)
        return 0;
    QVarLengthArray<int, Compared + 1> row(n + 1);
    std::fill(row.begin(), row.end(), 0);
    for (int i = 0; i < m; ++i) {
        int diagonal = 0;
        for (int j = 0; j < n; ++j) {
            const int above = row[j + 1];
            row[j + 1] = a.at(i) == b.at(j) ? diagonal + 1 : qMax(above, row[j]);
            diagonal = above;
        }
    }
    return row[n];
}

QString writtenValue(const PropertyDefinition &property)
{
    if (property.value.userType() != QMetaType::QVariantList)
        return property.value.toString();
    QStringList items;
    for (const QVariant &item : property.value.toList())
        items.append(item.toString());
    return items.join(QLatin1Char(','));
}

// How much of the values of the properties that two objects both set stays from one to the other.
int keptText(const SimpleReaderNode &oldNode, const SimpleReaderNode &newNode)
{
    int kept = 0;
    const SimpleReaderNode::PropertyHash &newProperties = newNode.properties();
    const SimpleReaderNode::PropertyHash &oldProperties = oldNode.properties();
    for (auto it = oldProperties.constBegin(); it != oldProperties.constEnd(); ++it) {
        if (isAutoId(it.key()))
            continue;
        const auto other = newProperties.constFind(it.key());
        if (other != newProperties.constEnd())
            kept += keptLength(writtenValue(it.value()), writtenValue(other.value()));
    }
    return kept;
}

// Whether a property names its object to the user, where layout numbers do not: the text,
// placeholder, title or label it shows, the source of what it shows, or a name, id or key given
// to it (objectName, entityId, an icon's name).
bool namesObject(const QString &name)
{
    static const QLatin1String words[]
            = {QLatin1String("text"),   QLatin1String("title"), QLatin1String("label"),
               QLatin1String("source"), QLatin1String("name"),  QLatin1String("id"),
               QLatin1String("key")};
    const QString last = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    for (const QLatin1String &word : words) {
        if (last == word)
            return true;
        // The last word of a name in camel case: placeholderText, iconSource.
        const int at = last.size() - word.size();
        if (at > 0 && last.at(at) == QChar(word.at(0)).toUpper()
            && last.midRef(at + 1) == word.mid(1))
            return true;
    }
    return false;
}

QStringList wordsOf(const QString &text)
{
    static const QRegularExpression between(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return text.toCaseFolded().split(between, Qt::SkipEmptyParts);
}

// How alike two names are, from 0 to 100: the share of the words of the one with fewer words
// that the other has too (a name given more words: "Email", "Email address"), or, letter by
// letter, how much of both stays (a name whose spelling is mended).
int nameLikeness(const QString &a, const QString &b)
{
    if (a == b)
        return 100;
    const QStringList aWords = wordsOf(a);
    const QStringList bWords = wordsOf(b);
    const QStringList &fewer = aWords.size() <= bWords.size() ? aWords : bWords;
    const QStringList &more = aWords.size() <= bWords.size() ? bWords : aWords;
    int common = 0;
    for (const QString &word : fewer)
        common += more.contains(word) ? 1 : 0;
    const int byWords = fewer.isEmpty() ? 0 : 100 * common / fewer.size();
    const QString aFolded = a.toCaseFolded();
    const QString bFolded = b.toCaseFolded();
    const int compared = qMin(aFolded.size(), 64) + qMin(bFolded.size(), 64);
    const int byLetters = compared == 0 ? 0 : 200 * keptLength(aFolded, bFolded) / compared;
    return qMax(byWords, byLetters);
}

struct NameLikeness
{
    int sum = 0; // of the likeness of each name both objects are given
    int count = 0; // names both are given
};

NameLikeness namesAlike(const SimpleReaderNode &oldNode, const SimpleReaderNode &newNode)
{
    NameLikeness likeness;
    const SimpleReaderNode::PropertyHash &newProperties = newNode.properties();
    const SimpleReaderNode::PropertyHash &oldProperties = oldNode.properties();
    for (auto it = oldProperties.constBegin(); it != oldProperties.constEnd(); ++it) {
        if (isAutoId(it.key()) || !namesObject(it.key()))
            continue;
        const auto other = newProperties.constFind(it.key());
        if (other == newProperties.constEnd())
            continue;
        likeness.sum += nameLikeness(writtenValue(it.value()), writtenValue(other.value()));
        ++likeness.count;
    }
    return likeness;
}

// Two objects that the user would call the same, whatever else a save changed of them: the
// names they are both given are alike, on the whole.
constexpr int SameNameLikeness = 75;

int sameNameScore(const SimpleReaderNode &oldNode, const SimpleReaderNode &newNode)
{
    const NameLikeness likeness = namesAlike(oldNode, newNode);
    return likeness.count > 0 && likeness.sum >= SameNameLikeness * likeness.count ? likeness.sum
                                                                                   : 0;
}

// The names a developer gives an object: its id, and an object name written as a literal.
QString idOf(const SimpleReaderNode &node)
{
    const auto id = node.properties().constFind(QStringLiteral("id"));
    return id == node.properties().constEnd() ? QString() : id->value.toString();
}

QString objectNameOf(const SimpleReaderNode &node)
{
    const auto name = node.properties().constFind(QStringLiteral("objectName"));
    return name == node.properties().constEnd() || name->isBinding
                    || name->value.userType() != QMetaType::QString
            ? QString()
            : name->value.toString();
}

// Pairs the siblings not paired yet that have the same name, when no other of them on the
// same side has it.
void pairByName(QString (*nameOf)(const SimpleReaderNode &), const SiblingPairing::Nodes &olds,
                const SiblingPairing::Nodes &news, QVector<bool> *oldTaken, QVector<int> *pairs)
{
    QHash<QString, int> oldNames;
    for (int i = 0; i < olds.size(); ++i) {
        const QString name = oldTaken->at(i) ? QString() : nameOf(*olds.at(i));
        if (!name.isEmpty())
            oldNames.insert(name, oldNames.contains(name) ? -1 : i);
    }
    if (oldNames.isEmpty())
        return;
    QHash<QString, int> newNames;
    for (int i = 0; i < news.size(); ++i) {
        const QString name = pairs->at(i) >= 0 ? QString() : nameOf(*news.at(i));
        if (!name.isEmpty() && oldNames.contains(name))
            newNames.insert(name, newNames.contains(name) ? -1 : i);
    }
    for (auto it = newNames.constBegin(); it != newNames.constEnd(); ++it) {
        const int old = oldNames.value(it.key());
        if (old < 0 || it.value() < 0)
            continue;
        (*pairs)[it.value()] = old;
        (*oldTaken)[old] = true;
    }
}

// Pairs the siblings not paired yet whose names are alike (sameNameScore), wherever they stand:
// an edited object moved past others is the object it was. Each pair is the one most alike for
// both of its objects, and no other is as alike.
void pairBySameName(const SiblingPairing::Nodes &olds, const SiblingPairing::Nodes &news,
                    QVector<bool> *oldTaken, QVector<int> *pairs)
{
    QVector<int> oldLeft;
    QVector<int> newLeft;
    for (int i = 0; i < olds.size(); ++i) {
        if (!oldTaken->at(i))
            oldLeft << i;
    }
    for (int j = 0; j < news.size(); ++j) {
        if (pairs->at(j) < 0)
            newLeft << j;
    }
    const int a = oldLeft.size();
    const int b = newLeft.size();
    if (a == 0 || b == 0 || a * b > MaxWeighedPairs)
        return;
    QVector<int> scores(a * b);
    bool any = false;
    for (int i = 0; i < a; ++i) {
        for (int j = 0; j < b; ++j) {
            scores[i * b + j] = sameNameScore(*olds.at(oldLeft.at(i)), *news.at(newLeft.at(j)));
            any = any || scores.at(i * b + j) > 0;
        }
    }
    if (!any)
        return;
    // The best of a row or column, when only one has it; -1 otherwise.
    const auto bestOf = [&](int first, int step, int size) {
        int best = -1;
        int bestScore = 0;
        bool tied = false;
        for (int k = 0; k < size; ++k) {
            const int score = scores.at(first + k * step);
            if (score > bestScore) {
                best = k;
                bestScore = score;
                tied = false;
            } else if (score > 0 && score == bestScore) {
                tied = true;
            }
        }
        return tied ? -1 : best;
    };
    for (int i = 0; i < a; ++i) {
        const int j = bestOf(i * b, 1, b);
        if (j < 0 || bestOf(j, b, a) != i)
            continue;
        (*pairs)[newLeft.at(j)] = oldLeft.at(i);
        (*oldTaken)[oldLeft.at(i)] = true;
    }
}

} // namespace

quint64 SiblingPairing::content(const SimpleReaderNode *node)
{
    const auto known = m_contents.constFind(node);
    if (known != m_contents.constEnd())
        return *known;
    // The properties and declarations in any order, the children in theirs.
    quint64 own = 0;
    forOwnParts(*node, [&own](quint64 part) { own += mix(part); });
    quint64 hash = combine(textHash(node->name()), textHash(node->boundProperty));
    hash = combine(combine(hash, textHash(node->inlineComponentName)), quint64(node->isOnBinding));
    hash = combine(hash, own);
    for (const SimpleReaderNode::Ptr &child : node->children())
        hash = combine(hash, content(child.data()));
    m_contents.insert(node, hash);
    return hash;
}

QVector<quint64> SiblingPairing::parts(const SimpleReaderNode *node)
{
    QVector<quint64> parts;
    forOwnParts(*node, [&parts](quint64 part) { parts.append(part); });
    for (const SimpleReaderNode::Ptr &child : node->children())
        parts.append(content(child.data()));
    std::sort(parts.begin(), parts.end());
    return parts;
}

QVector<int> SiblingPairing::pair(const Nodes &oldSiblings, const Nodes &newSiblings,
                                  QVector<int> *unsure)
{
    QVector<int> pairs(newSiblings.size(), -1);
    // Mostly nothing of the group changed.
    if (oldSiblings.size() == newSiblings.size()) {
        bool same = true;
        for (int i = 0; i < newSiblings.size() && same; ++i)
            same = content(oldSiblings.at(i)) == content(newSiblings.at(i));
        if (same) {
            for (int i = 0; i < newSiblings.size(); ++i)
                pairs[i] = i;
            return pairs;
        }
    }

    QVector<bool> oldTaken(oldSiblings.size(), false);
    pairByName(idOf, oldSiblings, newSiblings, &oldTaken, &pairs);
    pairByName(objectNameOf, oldSiblings, newSiblings, &oldTaken, &pairs);
    // The same content. Of several written alike, those that stand between the same siblings
    // paired by name pair first: the number of those before them tells where they stand.
    QVector<int> oldSlots(oldSiblings.size());
    QVector<int> newSlots(newSiblings.size());
    for (int i = 0, slot = 0; i < oldSiblings.size(); ++i) {
        oldSlots[i] = slot;
        slot += oldTaken.at(i) ? 1 : 0;
    }
    for (int i = 0, slot = 0; i < newSiblings.size(); ++i) {
        newSlots[i] = slot;
        slot += pairs.at(i) >= 0 ? 1 : 0;
    }
    QHash<quint64, QVector<int>> oldByContent;
    for (int i = oldSiblings.size() - 1; i >= 0; --i) {
        if (!oldTaken.at(i))
            oldByContent[content(oldSiblings.at(i))].append(i);
    }
    for (const bool sameSlot : {true, false}) {
        for (int i = 0; i < newSiblings.size(); ++i) {
            if (pairs.at(i) >= 0)
                continue;
            const auto alike = oldByContent.find(content(newSiblings.at(i)));
            if (alike == oldByContent.end())
                continue;
            // The first left of them, in the same slot when asked for.
            for (int k = alike->size() - 1; k >= 0; --k) {
                const int old = alike->at(k);
                if (sameSlot && oldSlots.at(old) != newSlots.at(i))
                    continue;
                pairs[i] = old;
                oldTaken[old] = true;
                alike->remove(k);
                break;
            }
        }
    }
    // Edited ones that keep their names, wherever they went.
    pairBySameName(oldSiblings, newSiblings, &oldTaken, &pairs);
    // The other edited ones. Those paired so far are anchors, and the anchors cut each side into
    // stretches, as the lines that stay cut a text diff into hunks: an edited one pairs only
    // with one that follows the same anchor (or, before any, the start), wherever that anchor
    // went. The stretches are known by the old index of their anchor, plus one.
    QVector<QVector<int>> oldLeft(oldSiblings.size() + 1);
    QVector<QVector<int>> newLeft(oldSiblings.size() + 1);
    for (int i = 0, stretch = 0; i < oldSiblings.size(); ++i) {
        if (oldTaken.at(i))
            stretch = i + 1;
        else
            oldLeft[stretch].append(i);
    }
    for (int i = 0, stretch = 0; i < newSiblings.size(); ++i) {
        if (pairs.at(i) >= 0)
            stretch = pairs.at(i) + 1;
        else
            newLeft[stretch].append(i);
    }
    for (int stretch = 0; stretch < oldLeft.size(); ++stretch)
        pairLeftOver(oldLeft.at(stretch), newLeft.at(stretch), oldSiblings, newSiblings, &pairs);
    if (unsure)
        findUnsure(oldSiblings, newSiblings, pairs, unsure);
    return pairs;
}

QVector<int> SiblingPairing::pairEntries(const QStringList &oldEntries,
                                         const QStringList &newEntries)
{
    const auto nodesOf = [](const QStringList &entries, QVector<SimpleReaderNode::Ptr> *held) {
        Nodes nodes;
        for (const QString &entry : entries) {
            PropertyDefinition text;
            text.value = entry;
            const SimpleReaderNode::Ptr node = SimpleReaderNode::create(
                    QStringLiteral("Entry"), SimpleReaderNode::WeakPtr());
            node->setProperty(QStringLiteral("text"), text);
            held->append(node);
            nodes.append(node.data());
        }
        return nodes;
    };
    QVector<SimpleReaderNode::Ptr> held;
    const Nodes olds = nodesOf(oldEntries, &held);
    const Nodes news = nodesOf(newEntries, &held);
    return SiblingPairing().pair(olds, news);
}

// An old and a new object left unpaired whose names are alike could be one object, which the
// names alone do not tell (several are named alike).
void SiblingPairing::findUnsure(const Nodes &oldSiblings, const Nodes &newSiblings,
                                const QVector<int> &pairs, QVector<int> *unsure)
{
    QVector<bool> oldPaired(oldSiblings.size(), false);
    for (int old : pairs) {
        if (old >= 0)
            oldPaired[old] = true;
    }
    if (!oldPaired.contains(false) || !pairs.contains(-1)
        || (oldSiblings.size() - oldPaired.count(true)) * pairs.count(-1) > MaxWeighedPairs)
        return;
    for (int j = 0; j < newSiblings.size(); ++j) {
        if (pairs.at(j) >= 0)
            continue;
        for (int i = 0; i < oldSiblings.size(); ++i) {
            if (!oldPaired.at(i) && sameNameScore(*oldSiblings.at(i), *newSiblings.at(j)) > 0) {
                unsure->append(j);
                break;
            }
        }
    }
}

// Keeps the order of the siblings left over and pairs the most alike, by the parts that they
// have in common, then by how much of their values' text stays; of pairings alike, that with the
// most pairs, then that which pairs the earlier ones.
void SiblingPairing::pairLeftOver(const QVector<int> &oldLeft, const QVector<int> &newLeft,
                                  const Nodes &oldSiblings, const Nodes &newSiblings,
                                  QVector<int> *pairs)
{
    const int a = oldLeft.size();
    const int b = newLeft.size();
    if (a == 0 || b == 0)
        return;
    if (a == b || a * b > MaxWeighedPairs) {
        for (int i = 0; i < qMin(a, b); ++i)
            (*pairs)[newLeft.at(i)] = oldLeft.at(i);
        return;
    }

    QVector<QVector<quint64>> oldParts;
    oldParts.reserve(a);
    for (int i : oldLeft)
        oldParts.append(parts(oldSiblings.at(i)));
    QVector<int> named(a * b);
    QVector<int> common(a * b);
    QVector<int> kept(a * b);
    int mostKept = 0;
    int mostCommon = 0;
    for (int j = 0; j < b; ++j) {
        const SimpleReaderNode *newNode = newSiblings.at(newLeft.at(j));
        const QVector<quint64> newParts = parts(newNode);
        for (int i = 0; i < a; ++i) {
            const SimpleReaderNode &oldNode = *oldSiblings.at(oldLeft.at(i));
            named[i * b + j] = namesAlike(oldNode, *newNode).sum;
            common[i * b + j] = commonCount(oldParts.at(i), newParts);
            kept[i * b + j] = keptText(oldNode, *newNode);
            mostKept = qMax(mostKept, kept.at(i * b + j));
            mostCommon = qMax(mostCommon, common.at(i * b + j));
        }
    }
    // A pair's weight: how alike the names the user knows them by are, worth more than anything
    // else (a field renamed and widened is more like itself than like one inserted beside it
    // with its old width); then the parts in common; then how much of the text of the values
    // stays (an edited value is more like itself than like another's), worth more than any
    // number of pairs; plus one.
    const qint64 pairCount = qMin(a, b);
    const qint64 keptWeight = pairCount + 1;
    const qint64 partWeight = (qint64(mostKept) * pairCount + 1) * keptWeight;
    const qint64 nameWeight = (qint64(mostCommon) * pairCount + 1) * partWeight;
    QVector<qint64> weights(a * b);
    for (int k = 0; k < a * b; ++k)
        weights[k] = named.at(k) * nameWeight + common.at(k) * partWeight + kept.at(k) * keptWeight
                + 1;
    // best[(i * (b + 1)) + j]: the best total of the first i old and the first j new ones.
    QVector<qint64> best((a + 1) * (b + 1), 0);
    const auto at = [b](int i, int j) { return i * (b + 1) + j; };
    for (int i = 1; i <= a; ++i) {
        for (int j = 1; j <= b; ++j) {
            best[at(i, j)] = qMax(qMax(best.at(at(i - 1, j)), best.at(at(i, j - 1))),
                                  best.at(at(i - 1, j - 1)) + weights.at((i - 1) * b + j - 1));
        }
    }
    // Back from the end, leaving the later ones out where that costs nothing.
    int i = a;
    int j = b;
    while (i > 0 && j > 0) {
        if (best.at(at(i, j)) == best.at(at(i, j - 1))) {
            --j;
        } else if (best.at(at(i, j)) == best.at(at(i - 1, j))) {
            --i;
        } else {
            (*pairs)[newLeft.at(j - 1)] = oldLeft.at(i - 1);
            --i;
            --j;
        }
    }
}
