#include "changes/addedobjectcompiler.h"

#include "changes/objectchange.h"
#include "log/fileerrors.h"
#include "log/hotreloadlogging.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimeindex_p.h"
#include "runtime/utils.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlListReference>

#include <algorithm>
#include <numeric>
#include <typeinfo>

namespace {
thread_local AddedObjectCompiler *t_current = nullptr;

// Objects that an addition creates from their own text; a Component is itself the object.
const QQmlJS::SimpleReaderNode *createdNode(const Change *change)
{
    // Asked of every change of the reload: the type is compared, which costs less than a
    // dynamic cast (ObjectChange is final).
    const auto *objectChange = change && typeid(*change) == typeid(ObjectChange)
            ? static_cast<const ObjectChange *>(change)
            : nullptr;
    if (!objectChange || objectChange->kind != ObjectDiff::OBJECT_ADD || !change->match)
        return nullptr;
    const QQmlJS::SimpleReaderNode *node = change->match->rightNode.data();
    if (!node || !node->inlineComponentName.isEmpty() || node->name() == QLatin1String("Component"))
        return nullptr;
    return node;
}
} // namespace

AddedObjectCompiler::AddedObjectCompiler(const QList<Change *> &changes)
    : m_outer(t_current)
{
    QHash<QUrl, int> fileIndexes;
    for (const Change *change : changes) {
        if (!createdNode(change))
            continue;
        const Match *match = change->match;
        auto index = fileIndexes.constFind(match->url);
        if (index == fileIndexes.constEnd()) {
            index = fileIndexes.insert(match->url, int(m_files.size()));
            m_files.emplace_back();
            m_files.back().url = match->url;
        }
        File &file = m_files[size_t(*index)];
        if (!m_fileOfMatch.contains(match)) {
            file.matches.append(match);
            m_fileOfMatch.insert(match, *index);
        }
    }
    t_current = this;
}

AddedObjectCompiler::~AddedObjectCompiler()
{
    t_current = m_outer;
}

AddedObjectCompiler *AddedObjectCompiler::current()
{
    return t_current;
}

QQmlComponent *AddedObjectCompiler::componentFor(const Match *match, QQmlEngine *engine)
{
    const auto index = m_fileOfMatch.constFind(match);
    if (index == m_fileOfMatch.constEnd() || !engine)
        return nullptr;
    File &file = m_files[size_t(*index)];
    // A single addition is compiled on its own, as without this compiler.
    if (file.matches.size() < 2)
        return nullptr;
    if (!file.compiled) {
        file.compiled = true;
        compile(file, engine);
    }
    return file.components.value(match);
}

namespace {
// A sibling that the reload adds, and its place counted from the end of the new text.
int addedIndex(const Match *sibling)
{
    return sibling && sibling->rightNode && !sibling->leftNode
            ? sibling->rightNode->reverseSiblingIndex()
            : -1;
}

// The places of the parent's added sub matches, ascending.
QVector<int> addedIndexesOf(const Match &parent)
{
    QVector<int> added;
    for (const Match *sibling : parent.subMatches) {
        const int index = addedIndex(sibling);
        if (index >= 0)
            added.append(index);
    }
    std::sort(added.begin(), added.end());
    return added;
}

// The added places below reverseIndex, the match's own not counted.
int countBelow(const QVector<int> &added, const Match *match, int reverseIndex)
{
    const int below
            = int(std::lower_bound(added.cbegin(), added.cend(), reverseIndex) - added.cbegin());
    const int own = addedIndex(match);
    return below - (own >= 0 && own < reverseIndex ? 1 : 0);
}
} // namespace

int AddedObjectCompiler::addedSiblingsAfter(const Match *match, int reverseIndex)
{
    const Match *parent = match ? match->superMatch : nullptr;
    if (!parent)
        return 0;
    auto indexes = m_addedIndexes.constFind(parent);
    if (indexes == m_addedIndexes.constEnd())
        indexes = m_addedIndexes.insert(parent, addedIndexesOf(*parent));
    return countBelow(*indexes, match, reverseIndex);
}

int AddedObjectCompiler::countAddedSiblingsAfter(const Match *match, int reverseIndex)
{
    const Match *parent = match ? match->superMatch : nullptr;
    return parent ? countBelow(addedIndexesOf(*parent), match, reverseIndex) : 0;
}

void AddedObjectCompiler::compile(File &file, QQmlEngine *engine)
{
    const ComparisonModel *model = file.matches.constFirst()->model;
    const QString header = model ? model->fileHeaders.value(file.url) : QString();
    // A pragma (a singleton's) would apply to the shared document as a whole.
    if (header.contains(QLatin1String("pragma")))
        return;

    // Each object is the content of a component in one list of the shared document's root:
    // one declared property instead of one for each object keeps the document cheaper to
    // compile and to create. The objects stand in the order of the file, each at its own line
    // of the file.
    QVector<int> order(file.matches.size());
    std::iota(order.begin(), order.end(), 0);
    const auto place = [&file](int index) {
        const QQmlJS::SimpleReaderNode *node = file.matches.at(index)->rightNode.data();
        return qMakePair(node->line, node->column);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&place](int a, int b) { return place(a) < place(b); });
    const QLatin1String opening("Component { ");
    QString text = header + QLatin1String("QtObject { property list<Component> added: [");
    int textLine = FileErrors::lineAfter(text);
    for (int i = 0; i < order.size(); ++i) {
        const QQmlJS::SimpleReaderNode *node = file.matches.at(order.at(i))->rightNode.data();
        if (i > 0)
            text += QLatin1Char(',');
        FileErrors::padTo(&text, &textLine, int(node->line), int(node->column) - opening.size());
        text += opening + node->name();
        text += node->initializerText.view();
        textLine += FileErrors::lineBreaks(node->initializerText.view());
        text += QLatin1String(" }");
    }
    text += QLatin1String("\n]\n}\n");

    // The document's root and components are never placed in the running tree: the lookups
    // of the reload need not watch for them.
    const RuntimeIndex::CreationsOutsideTree outsideTree;
    QQmlComponent document(engine);
    document.setData(text.toUtf8(), Utils::runtimeTextUrl(file.url));
    if (!document.isReady()) {
        qCDebug(logHR) << "Added objects compiled one by one:" << document.errorString();
        return;
    }
    file.holder.reset(document.create());
    if (!file.holder) {
        qCDebug(logHR) << "Added objects compiled one by one:" << document.errorString();
        return;
    }
    QQmlEngine::setObjectOwnership(file.holder.get(), QQmlEngine::CppOwnership);

    // Read through the engine's property cache: QObject::property() would make the engine
    // build a meta-object for the shared document's root first.
    const QQmlListReference added(file.holder.get(), "added", engine);
    if (added.count() != file.matches.size())
        return;
    QHash<const Match *, QQmlComponent *> components;
    for (int i = 0; i < order.size(); ++i) {
        auto *component = qobject_cast<QQmlComponent *>(added.at(i));
        if (!component || !component->isReady())
            return;
        components.insert(file.matches.at(order.at(i)), component);
    }
    file.components = components;
}
