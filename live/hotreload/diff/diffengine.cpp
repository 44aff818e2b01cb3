#include "diff/diffengine.h"

#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "model/comparisonmodel.h"
#include "model/listmodelelements.h"
#include "model/match.h"
#include "runtime/componentmap.h"

#include <QtCore/QVarLengthArray>
#include <QtQml/QQmlComponent>

#include <algorithm>
#include <cstring>

using QQmlJS::EnumDefinition;
using QQmlJS::FunctionDefinition;
using QQmlJS::PropertyDefinition;
using QQmlJS::QmlImport;
using QQmlJS::SignalDefinition;
using QQmlJS::SimpleReaderNode;

namespace {

using PropertyIterator = SimpleReaderNode::PropertyHash::const_iterator;

// Properties of a node in the order they are written.
bool isInTextBefore(const PropertyIterator &left, const PropertyIterator &right)
{
    if (left->line != right->line)
        return left->line < right->line;
    if (left->column != right->column)
        return left->column < right->column;
    return left.key() < right.key();
}

// The place of an object among the objects of its list (states: [ ... ]): the siblings before
// it bound to the same property.
int listIndex(const SimpleReaderNode &node)
{
    int index = 0;
    for (const SimpleReaderNode::Ptr &sibling : node.parentNode()->children()) {
        if (sibling.data() == &node)
            break;
        if (!sibling->isOnBinding && sibling->boundProperty == node.boundProperty)
            ++index;
    }
    return index;
}

QStringList sortedSignalNames(const SimpleReaderNode &node)
{
    QStringList names = node.signalDefinitions().keys();
    names.sort();
    return names;
}

// The same characters; most texts compared here are short, and the two sides are read from two
// documents, so they rarely share their data.
bool isSameText(const QString &left, const QString &right)
{
    return left.size() == right.size()
            && (left.constData() == right.constData()
                || std::memcmp(left.constData(), right.constData(),
                               size_t(left.size()) * sizeof(QChar))
                        == 0);
}

bool isSameValue(const QVariant &left, const QVariant &right)
{
    const int type = left.userType();
    if (type != right.userType())
        return false;
    // Expressions and strings, most values, compared as the variant would compare them.
    if (type == QMetaType::QString)
        return isSameText(*static_cast<const QString *>(left.constData()),
                          *static_cast<const QString *>(right.constData()));
    // Numbers, as literals read, that are exactly equal; the variant compares others fuzzily.
    if (type == QMetaType::Double
        && *static_cast<const double *>(left.constData())
                == *static_cast<const double *>(right.constData()))
        return true;
    return left == right;
}

// A property declared with another type or other flags differs even with the same value.
bool isSameDeclaration(const PropertyDefinition &left, const PropertyDefinition &right)
{
    return left.isMember == right.isMember && isSameText(left.type, right.type)
            && left.isReadonly == right.isReadonly && left.isDefault == right.isDefault
            && left.isRequired == right.isRequired;
}

bool isSameSignal(const SignalDefinition &left, const SignalDefinition &right)
{
    if (left.name != right.name || left.parameters.size() != right.parameters.size())
        return false;
    for (int i = 0; i < left.parameters.size(); ++i) {
        if (left.parameters.at(i).name != right.parameters.at(i).name
            || left.parameters.at(i).type != right.parameters.at(i).type) {
            return false;
        }
    }
    return true;
}

// The same members with the same values, however spaced.
bool isSameEnum(const EnumDefinition &left, const EnumDefinition &right)
{
    const auto withoutSpace = [](const QString &text) {
        QString result;
        result.reserve(text.size());
        for (const QChar c : text) {
            if (!c.isSpace())
                result += c;
        }
        return result;
    };
    return isSameText(left.text, right.text) || withoutSpace(left.text) == withoutSpace(right.text);
}

// The values of an enum are compiled into the code that uses them, in any file, and into its
// type: what runs keeps the old numbers until the type is loaded anew.
void checkEnums(const Match &match)
{
    const QMap<QString, EnumDefinition> &left = match.leftNode->enums;
    const QMap<QString, EnumDefinition> &right = match.rightNode->enums;
    if (left.isEmpty() && right.isEmpty())
        return;
    const auto changed = [&match](const QString &name, quint32 line) {
        return hot_reload_exception(
                QStringLiteral("the enum %1 changed; reloading in full").arg(name), match.url,
                int(line > 0 ? line : match.rightNode->line));
    };
    for (auto it = left.cbegin(); it != left.cend(); ++it) {
        const auto now = right.constFind(it.key());
        if (now == right.cend())
            throw changed(it.key(), 0);
        if (!isSameEnum(*it, *now))
            throw changed(it.key(), now->line);
    }
    for (auto it = right.cbegin(); it != right.cend(); ++it) {
        if (!left.contains(it.key()))
            throw changed(it.key(), it->line);
    }
}

// The text of an import is left out: spacing and semicolons make no difference.
bool isSameImport(const QmlImport &left, const QmlImport &right)
{
    return left.fileName == right.fileName && left.uri == right.uri && left.version == right.version
            && left.importId == right.importId;
}

bool containsImport(const SimpleReaderNode &node, const QmlImport &import)
{
    for (int i = 0; i < node.importCount(); ++i) {
        if (isSameImport(node.import(i), import))
            return true;
    }
    return false;
}

QString elementAutoId(const SimpleReaderNode &node)
{
    return node.elementAutoId().toString();
}

bool isComponent(const SimpleReaderNode *node)
{
    return node && node->name() == QLatin1String("Component");
}

QString idOf(const SimpleReaderNode &node)
{
    return node.properties().value(QStringLiteral("id")).value.toString();
}

// A Component written out without an id: nothing in the running tree names it, the object
// that holds it does (a Loader's sourceComponent, a view's delegate).
bool isComponentWithoutId(const SimpleReaderNode *node)
{
    return isComponent(node) && !node->properties().contains(QStringLiteral("id"));
}

bool isInside(const SimpleReaderNode *node, const SimpleReaderNode *ancestor)
{
    for (const SimpleReaderNode *parent = node->parentNode(); parent;
         parent = parent->parentNode()) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

// Whether the save makes the object of a Component written out in an object anew: another
// object takes the old one's place, or its type changed.
bool madeAnew(const Match &component)
{
    const SimpleReaderNode *left = component.leftNode.data();
    const SimpleReaderNode *right = component.rightNode.data();
    if (!component.superMatch || !isComponent(left) || !isComponent(right))
        return false;
    for (const Match *sub : component.subMatches) {
        if (sub->leftNode && sub->rightNode && sub->leftNode->parentNode() == left
            && sub->rightNode->parentNode() == right
            && isSameText(sub->leftNode->name(), sub->rightNode->name()))
            return false;
    }
    return true;
}

// The Component whose object the save makes anew, when it holds the match's objects, old and
// new: a component made from the new text, which carries them all, takes its place, and the
// objects the old one made go with the old one.
Match *componentMadeAnew(const Match &match)
{
    for (Match *component = match.superMatch; component; component = component->superMatch) {
        if (madeAnew(*component)
            && (!match.leftNode || isInside(match.leftNode.data(), component->leftNode.data()))
            && (!match.rightNode || isInside(match.rightNode.data(), component->rightNode.data())))
            return component;
    }
    return nullptr;
}

// Pre-order: an object before the objects inside it. Present objects come in the order of the
// new text, removed ones after the present objects of their parent.
void appendTree(Match *match, const QSet<Match *> &changed, QVector<Match *> *ordered)
{
    if (changed.contains(match))
        ordered->append(match);
    for (Match *subMatch : qAsConst(match->subMatches))
        appendTree(subMatch, changed, ordered);
}

// Where a node stands among the children of its parent.
int positionAmongSiblings(const SimpleReaderNode &node)
{
    const int reverse = node.reverseSiblingIndex();
    if (reverse >= 0)
        return -2 - reverse;
    const SimpleReaderNode *parent = node.parentNode();
    if (!parent)
        return -1;
    const SimpleReaderNode::List siblings = parent->children();
    for (int i = 0; i < siblings.size(); ++i) {
        if (siblings.at(i).data() == &node)
            return i;
    }
    return -1;
}

// Why a save that changes a binding the reader could not take in reloads in full: what the
// first such binding is (a handler or a binding), what the save did to it, and its own line.
hot_reload_exception unreadStatementChanged(const SimpleReaderNode &left,
                                            const SimpleReaderNode &right, const QUrl &url)
{
    // A declared property holds the declaration; its value set apart is the statement.
    const auto written = [](const SimpleReaderNode &node, const QString &name) {
        return node.unreadStatements.contains(name)
                || (node.properties().contains(name) && !node.property(name).isMember);
    };
    // Where the binding stands in the saved text; a removed one at its object.
    const auto lineOf = [&](const QString &name) {
        if (right.unreadStatements.contains(name))
            return int(right.unreadStatementLines.value(name));
        const int line = written(right, name) ? int(right.property(name).line) : 0;
        return line > 0 ? line : int(right.line);
    };
    QStringList names = left.unreadStatements.keys() + right.unreadStatements.keys();
    names.removeDuplicates();
    QString name;
    for (const QString &candidate : qAsConst(names)) {
        if (left.unreadStatements.value(candidate) != right.unreadStatements.value(candidate)
            && (name.isEmpty() || lineOf(candidate) < lineOf(name)))
            name = candidate;
    }
    const bool handler = name.size() > 2 && name.startsWith(QLatin1String("on"))
            && (name.at(2).isUpper() || name.at(2) == QLatin1Char('_'));
    const QString done = !written(left, name) ? QStringLiteral("added to")
            : !written(right, name)           ? QStringLiteral("removed from")
                                              : QStringLiteral("edited in");
    const SimpleReaderNode &unread = right.unreadStatements.contains(name) ? right : left;
    const QString form = unread.property(name).isMember
            ? QStringLiteral("set apart from its declaration")
            : QStringLiteral("written as a statement other than an expression or a block");
    return hot_reload_exception(
            QStringLiteral("the %1 %2, %3, was %4 %5; reloading in full")
                    .arg(handler ? QStringLiteral("handler") : QStringLiteral("binding"), name,
                         form, done, right.name()),
            url, lineOf(name));
}

} // namespace

DiffEngine::DiffEngine(const ComponentMap *components, ComparisonModel *model)
    : m_components(components)
    , m_model(model)
{
}

void DiffEngine::calculateDiff()
{
    // What the matches read from their nodes before, while their file was matched, is read again.
    m_model->renewReloadSerial();
    qCInfo(logHR) << "Calculate diff for" << m_model->changedMatches.size()
                  << "matches in changed file(s) (" << m_model->matchesByFile.size()
                  << "total matches ).";

    for (auto it = m_componentMatches.begin(); it != m_componentMatches.end();) {
        if (it->component.isNull())
            it = m_componentMatches.erase(it);
        else
            ++it;
    }
    m_componentsToUpdate.clear();
    m_markedComponents.clear();
    m_reorderedParents.clear();

    // Which match stands for the object each live component creates; without live components
    // there is none.
    if (m_components->hasComponents()) {
        for (Match *match : qAsConst(m_model->matchesByFile)) {
            if (match->rightNode)
                calculateComponentDiffs(match, false);
        }
    }
    forgetStaleComponentMatches();

    const QVector<Match *> matches = changedMatchesInDocumentOrder();
    m_model->objectDiffs.reserve(matches.size()); // one diff at most for each
    ParentPair lastParents;
    for (Match *match : matches)
        calculateObjectDiffs(match, &lastParents);

    calculateComponentUpdates();
}

bool DiffEngine::keptChildrenReordered(const Match &parent)
{
    const auto known = m_reorderedParents.constFind(&parent);
    if (known != m_reorderedParents.constEnd())
        return *known;
    // The old reverse indexes of the children that stay, by their new reverse indexes.
    QVector<QPair<int, int>> kept;
    bool arriving = false;
    for (const Match *child : parent.subMatches) {
        const SimpleReaderNode *left = child->leftNode.data();
        const SimpleReaderNode *right = child->rightNode.data();
        const bool stays
                = left && right && parent.leftNode && left->parentNode() == parent.leftNode.data();
        arriving = arriving || (!stays && right && right->boundProperty.isEmpty());
        if (!stays || !right->boundProperty.isEmpty())
            continue;
        const int newIndex = right->reverseSiblingIndex();
        const int oldIndex = left->reverseSiblingIndex();
        if (newIndex >= 0 && oldIndex >= 0)
            kept.append(qMakePair(newIndex, oldIndex));
    }
    std::sort(kept.begin(), kept.end());
    bool reordered = false;
    for (int i = 1; i < kept.size() && !reordered; ++i)
        reordered = kept.at(i).second <= kept.at(i - 1).second;
    // Among arriving siblings the moves count those that pass them.
    reordered = reordered && !arriving;
    m_reorderedParents.insert(&parent, reordered);
    return reordered;
}

// Visiting the matches in document order keeps changes of equal priority in document order.
QVector<Match *> DiffEngine::changedMatchesInDocumentOrder() const
{
    const QSet<Match *> &changed = m_model->changedMatches;
    QVector<Match *> ordered;
    ordered.reserve(changed.size());
    for (Match *match : qAsConst(m_model->matchesByFile)) {
        if (!match->superMatch && changed.contains(match))
            appendTree(match, changed, &ordered);
    }
    if (ordered.size() == changed.size())
        return ordered;

    // Matches that no root of a changed file leads to come last, those of the files first.
    QSet<Match *> placed(ordered.cbegin(), ordered.cend());
    for (Match *match : qAsConst(m_model->matchesByFile)) {
        if (changed.contains(match) && !placed.contains(match)) {
            ordered.append(match);
            placed.insert(match);
        }
    }
    for (Match *match : changed) {
        if (!placed.contains(match))
            ordered.append(match);
    }
    return ordered;
}

// An entry whose match was deleted when its file was matched again must not be used: its
// pointer dangles, or names a new match made at the same address.
void DiffEngine::forgetStaleComponentMatches()
{
    if (m_componentMatches.isEmpty())
        return;
    QSet<const Match *> currentMatches;
    currentMatches.reserve(m_model->matchesByFile.size());
    for (const Match *match : qAsConst(m_model->matchesByFile))
        currentMatches.insert(match);
    for (auto it = m_componentMatches.begin(); it != m_componentMatches.end();) {
        const Match *match = it->match;
        if (currentMatches.contains(match) && match->rightNode
            && elementAutoId(*match->rightNode) == it->autoId) {
            ++it;
        } else {
            it = m_componentMatches.erase(it);
        }
    }
}

// The identity of a parent node. The match of the parent holds it for all its children.
QString DiffEngine::parentId(const Match &match, const SimpleReaderNode &node)
{
    SimpleReaderNode *parent = node.parentNode();
    if (!parent)
        return QString();
    const Match *holder = match.superMatch;
    if (holder && (parent == holder->leftNode.data() || parent == holder->rightNode.data()))
        return holder->ids(parent).constFirst();
    return match.idForNode(parent);
}

// Siblings come one after the other and have the same parents: their identities are compared
// once.
bool DiffEngine::parentsDiffer(const Match &match, const SimpleReaderNode &left,
                               const SimpleReaderNode &right, ParentPair *lastParents)
{
    ParentPair &last = *lastParents;
    if (!last.known || last.left != left.parentNode() || last.right != right.parentNode()) {
        last.differ = parentId(match, left) != parentId(match, right);
        last.left = left.parentNode();
        last.right = right.parentNode();
        last.known = true;
    }
    return last.differ;
}

void DiffEngine::markForUpdate(QQmlComponent *component)
{
    if (!component || m_markedComponents.contains(component))
        return;
    m_markedComponents.insert(component);
    m_componentsToUpdate.append(component);
}

void DiffEngine::addObjectDiff(ObjectDiff::DiffKind kind, Match *match)
{
    ObjectDiff diff(kind);
    diff.setMatch(match);
    m_model->objectDiffs.append(diff);
}

void DiffEngine::calculateObjectDiffs(Match *match, ParentPair *lastParents)
{
    const SimpleReaderNode *left = match->leftNode.data();
    const SimpleReaderNode *right = match->rightNode.data();
    // The elements of a ListModel make no objects: their model builds its rows anew, unless
    // the model itself is added, removed or replaced, which carries its elements. An element
    // written alike pairs with its old self wherever it now stands: its rows moved.
    if (Match *model = ListModelElements::modelOf(match)) {
        const bool changed = !left || !right || left->definitionText != right->definitionText
                || positionAmongSiblings(*left) != positionAmongSiblings(*right);
        if (changed && model->leftNode && model->rightNode
            && isSameText(model->leftNode->name(), model->rightNode->name())
            && !m_model->listModelDiffs.contains(model))
            m_model->listModelDiffs.append(model);
        return;
    }
    if (Match *component = componentMadeAnew(*match)) {
        const SimpleReaderNode *made = component->rightNode.data();
        if (made->children().isEmpty())
            throw hot_reload_exception(
                    QStringLiteral("Removing the object of a Component is not supported with hot "
                                   "reload."),
                    match->url, int(made->line));
        // The new component would not take the place of the one the old id names.
        if (idOf(*component->leftNode) != idOf(*made))
            throw hot_reload_exception(QStringLiteral("Changing the id of a Component together "
                                                      "with its object is not supported with "
                                                      "hot reload."),
                                       match->url, int(made->line));
        if (right && right->parentNode() == made)
            addComponentDiff(component, *right);
        return;
    }
    if (!left) {
        if (right) {
            checkInlineComponentRetyped(*match);
            addObjectDiff(ObjectDiff::OBJECT_ADD, match);
            calculateComponentDiffs(match, true);
        }
        return;
    }
    if (!right) {
        addObjectDiff(ObjectDiff::OBJECT_REMOVE, match);
        return;
    }
    if (!isSameText(left->name(), right->name())) {
        checkInlineComponentRetyped(*match);
        addObjectDiff(ObjectDiff::OBJECT_TYPE_CHANGED, match);
        return;
    }
    // A PropertyChanges reads its properties itself, when it is made: an edited one is made
    // anew, as when its type changed.
    if (left->definitionText != right->definitionText
        && right->isOfType(QLatin1String("PropertyChanges"))) {
        addObjectDiff(ObjectDiff::OBJECT_TYPE_CHANGED, match);
        return;
    }

    const bool parentChanged = parentsDiffer(*match, *left, *right, lastParents);
    // Objects held by a named property and value sources never move, but within the list that
    // holds them.
    // Moves are placed from the first to the last: once siblings that stay changed their order,
    // each of them is placed, or one left in place would stand where the others were.
    const bool moved = right->boundProperty.isEmpty()
            ? parentChanged || right->reverseSiblingIndex() != left->reverseSiblingIndex()
                    || (match->superMatch && keptChildrenReordered(*match->superMatch))
            : !parentChanged && !right->isOnBinding && left->parentNode() && right->parentNode()
                    && listIndex(*right) != listIndex(*left);
    if (moved)
        addObjectDiff(ObjectDiff::OBJECT_MOVED, match);

    // The same text holds the same properties, signals and functions: most objects of a
    // changed file are unchanged. Imports stand outside the text of the root object.
    const bool sameText = left->definitionText == right->definitionText;
    if (!sameText) {
        // A binding the reader could not take in cannot be compared or applied, only reloaded.
        if (left->unreadStatements != right->unreadStatements)
            throw unreadStatementChanged(*left, *right, match->url);
        checkEnums(*match);
        calculatePropertyDiffs(match);
        calculateSignalDiffs(match);
    }
    calculateComponentDiffs(match, true);
    if (!sameText)
        calculateFunctionDiffs(match);
    calculateImportDiffs(match);
}

// Only the values are compared. Removed and changed properties come first, then added ones,
// each group in the order of the text.
void DiffEngine::calculatePropertyDiffs(Match *match)
{
    const SimpleReaderNode::PropertyHash &leftProperties = match->leftNode->properties();
    const SimpleReaderNode::PropertyHash &rightProperties = match->rightNode->properties();
    static const PropertyDefinition missing; // as the reader gives for a property it lacks

    // Made in place in the list, without a copy of the definitions.
    const auto addDiff = [&](const QString &name, const PropertyDefinition &oldDefinition,
                             const PropertyDefinition &newDefinition) {
        QVector<PropertyDiff> &diffs = m_model->propertyDiffs;
        diffs.resize(diffs.size() + 1); // grows by steps
        PropertyDiff &diff = diffs.last();
        diff.name = name;
        diff.oldDefinition = oldDefinition;
        diff.newDefinition = newDefinition;
        diff.setMatch(match);
    };

    // The old properties with the new ones of the same names, or the end of the new ones.
    // Tables that were filled with the same names in the same order list them in the same
    // order: the new property is then the one at the same step, found without a look-up.
    QVarLengthArray<QPair<PropertyIterator, PropertyIterator>, 8> differing;
    int kept = 0;
    auto sameStep = leftProperties.size() == rightProperties.size() ? rightProperties.cbegin()
                                                                    : rightProperties.cend();
    for (auto it = leftProperties.cbegin(); it != leftProperties.cend(); ++it) {
        PropertyIterator newProperty = sameStep;
        if (sameStep != rightProperties.cend()) {
            ++sameStep;
            if (!isSameText(newProperty.key(), it.key())) {
                newProperty = rightProperties.constFind(it.key());
                sameStep = rightProperties.cend(); // the orders part: look every name up
            }
        } else {
            newProperty = rightProperties.constFind(it.key());
        }
        if (newProperty != rightProperties.cend())
            ++kept;
        if (newProperty == rightProperties.cend() || !isSameValue(it->value, newProperty->value)
            || !isSameDeclaration(*it, *newProperty))
            differing.append(qMakePair(it, newProperty));
    }
    std::sort(differing.begin(), differing.end(), [](const auto &left, const auto &right) {
        return isInTextBefore(left.first, right.first);
    });
    for (const auto &pair : qAsConst(differing)) {
        addDiff(pair.first.key(), *pair.first,
                pair.second == rightProperties.cend() ? missing : *pair.second);
    }

    // Every new property was an old one.
    if (kept == rightProperties.size())
        return;
    QVarLengthArray<PropertyIterator, 8> added;
    for (auto it = rightProperties.cbegin(); it != rightProperties.cend(); ++it) {
        if (!leftProperties.contains(it.key()))
            added.append(it);
    }
    std::sort(added.begin(), added.end(), isInTextBefore);
    for (const auto &it : qAsConst(added))
        addDiff(it.key(), missing, *it);
}

void DiffEngine::calculateSignalDiffs(Match *match)
{
    const SimpleReaderNode::SignalHash &left = match->leftNode->signalDefinitions();
    const SimpleReaderNode::SignalHash &right = match->rightNode->signalDefinitions();
    if (left.isEmpty() && right.isEmpty())
        return;

    const auto addDiff = [&](const QString &name, const SignalDefinition &oldDefinition,
                             const SignalDefinition &newDefinition) {
        SignalDiff diff;
        diff.name = name;
        diff.oldDefinition = oldDefinition;
        diff.newDefinition = newDefinition;
        diff.setMatch(match);
        m_model->signalDiffs.append(diff);
    };

    for (const QString &name : sortedSignalNames(*match->leftNode)) {
        const SignalDefinition &oldDefinition = left.value(name);
        const auto it = right.constFind(name);
        if (it == right.constEnd())
            addDiff(name, oldDefinition, SignalDefinition());
        else if (!isSameSignal(oldDefinition, *it))
            addDiff(name, oldDefinition, *it);
    }
    for (const QString &name : sortedSignalNames(*match->rightNode)) {
        if (!left.contains(name))
            addDiff(name, SignalDefinition(), right.value(name));
    }
}

// Records which match stands for the live component that creates the match's object, and,
// with checkSource, marks that component and the components using the match's file as a type
// for renewal when the object's text changed.
void DiffEngine::calculateComponentDiffs(Match *match, bool checkSource)
{
    const SimpleReaderNode *right = match->rightNode.data();
    // Without live components there is neither a component to pair nor one to update.
    if (!right || !m_components->hasComponents())
        return;

    bool changed = false;
    if (checkSource) {
        const SimpleReaderNode *left = match->leftNode.data();
        changed = !left || left->definitionText != right->definitionText;
    }

    const QString autoId = elementAutoId(*right);
    if (QQmlComponent *component = m_components->getComponentWithAutoId(autoId)) {
        ComponentMatch &entry = m_componentMatches[component];
        entry.component = component;
        entry.match = match;
        entry.autoId = autoId;
        if (changed)
            markForUpdate(component);
    }

    if (changed) {
        checkInlineComponentUsers(*match);
        const QList<QPointer<QQmlComponent>> dependent
                = m_components->getDependentComponents(match->url);
        for (const QPointer<QQmlComponent> &component : dependent)
            markForUpdate(component.data());
    }
}

// The objects that a live component makes of an inline component of its own file come from
// the text the component was compiled from: an edit of the inline component would not reach
// those it makes after the save.
void DiffEngine::checkInlineComponentUsers(const Match &match) const
{
    const SimpleReaderNode *root = match.rightNode.data();
    while (root && root->inlineComponentName.isEmpty())
        root = root->parentNode();
    if (!root || !m_components->makesInlineComponent(match.url, root->inlineComponentName))
        return;
    throw hot_reload_exception(QStringLiteral("the inline component %1 changed, and a component "
                                              "makes its objects from the text it was compiled "
                                              "from; reloading in full")
                                       .arg(root->inlineComponentName),
                               match.url, int(root->line));
}

// The instances of an inline component whose root object has another type would have to be
// made anew from the new text. Its new root is not always matched with the old one.
void DiffEngine::checkInlineComponentRetyped(const Match &match) const
{
    const SimpleReaderNode *right = match.rightNode.data();
    const QString &name = right->inlineComponentName;
    if (name.isEmpty())
        return;
    bool retyped = match.leftNode && !isSameText(match.leftNode->name(), right->name());
    const SimpleReaderNode *oldParent
            = match.superMatch ? match.superMatch->leftNode.data() : nullptr;
    for (int i = 0; !retyped && oldParent && i < oldParent->children().size(); ++i) {
        const SimpleReaderNode &old = *oldParent->children().at(i);
        retyped = old.inlineComponentName == name && !isSameText(old.name(), right->name());
    }
    if (retyped)
        throw hot_reload_exception(
                QStringLiteral("the type of the inline component %1 changed; reloading in full")
                        .arg(name),
                match.url, int(right->line));
}

// A function that only moved to other lines gives no diff.
void DiffEngine::calculateFunctionDiffs(Match *match)
{
    const QMap<QString, FunctionDefinition> &left = match->leftNode->functions;
    const QMap<QString, FunctionDefinition> &right = match->rightNode->functions;

    const auto addDiff
            = [&](FunctionDiff::FunctionDiffKind kind, const FunctionDefinition &definition) {
                  FunctionDiff diff;
                  diff.kind = kind;
                  diff.definition = definition;
                  diff.setMatch(match);
                  m_model->functionDiffs.append(diff);
              };

    for (auto it = left.cbegin(); it != left.cend(); ++it) {
        const auto newFunction = right.constFind(it.key());
        if (newFunction == right.cend())
            addDiff(FunctionDiff::REMOVE, *it);
        else if (newFunction->name != it->name || newFunction->body != it->body)
            addDiff(FunctionDiff::CHANGE, *newFunction);
    }
    for (auto it = right.cbegin(); it != right.cend(); ++it) {
        if (!left.contains(it.key()))
            addDiff(FunctionDiff::ADD, *it);
    }
}

// Only root nodes carry imports. A new version of an import is a removal and an addition.
void DiffEngine::calculateImportDiffs(Match *match)
{
    const SimpleReaderNode &left = *match->leftNode;
    const SimpleReaderNode &right = *match->rightNode;

    const auto addDiff = [&](ImportDiff::DiffKind kind, const QmlImport &import) {
        ImportDiff diff;
        diff.kind = kind;
        diff.import = import;
        diff.setMatch(match);
        m_model->importDiffs.append(diff);
    };

    for (int i = 0; i < left.importCount(); ++i) {
        if (!containsImport(right, left.import(i)))
            addDiff(ImportDiff::IMPORT_REMOVE, left.import(i));
    }
    for (int i = 0; i < right.importCount(); ++i) {
        if (!containsImport(left, right.import(i)))
            addDiff(ImportDiff::IMPORT_ADD, right.import(i));
    }
}

void DiffEngine::calculateComponentUpdates()
{
    for (QQmlComponent *component : qAsConst(m_componentsToUpdate)) {
        const ComponentMatch entry = m_componentMatches.value(component);
        if (!entry.match) {
            qCWarning(logHR) << "Component to be updated, but no match for it found.";
            continue;
        }
        // A component that creates the root object of a file gives none.
        Match *holder = entry.match->superMatch;
        if (!holder)
            continue;
        addComponentDiff(holder, *entry.match->rightNode);
    }
}

void DiffEngine::addComponentDiff(Match *holder, const SimpleReaderNode &object)
{
    ComponentDiff diff;
    diff.source = object.definitionText.toString();
    diff.boundProperty = object.boundProperty;
    // A Component without id is reached through the object that holds it.
    if (holder->superMatch && isComponentWithoutId(holder->rightNode.data())) {
        diff.boundProperty = holder->rightNode->boundProperty;
        holder = holder->superMatch;
    }
    diff.setMatch(holder);
    m_model->componentDiffs.append(diff);
}
