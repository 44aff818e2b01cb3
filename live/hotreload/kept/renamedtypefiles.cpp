#include "kept/renamedtypefiles.h"

#include "log/hot_reload_exception.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

using QQmlJS::SimpleReaderNode;

namespace {

// Calls add(code, line) for the code of the node itself, its functions and signal handlers (not
// that of its children). Only code counts: a binding that names a file (a Loader's source) is
// evaluated again when it changes, code runs only when it is called.
template<typename Add>
void forOwnCode(const SimpleReaderNode &node, const Add &add)
{
    for (const QQmlJS::FunctionDefinition &function : node.functions)
        add(function.body, int(function.line));
    const SimpleReaderNode::PropertyHash &properties = node.properties();
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        const QString &name = it.key();
        if (name.size() > 2 && name.startsWith(QLatin1String("on")) && name.at(2).isUpper())
            add(it.value().value.toString(), int(it.value().line));
    }
}

// Calls found(name, line) for each QML file name that the code names in quotes ("Detail.qml",
// "pages/Detail.qml").
template<typename Found>
void forNamedFiles(const QString &code, int line, const Found &found)
{
    static const QRegularExpression quoted(QStringLiteral("[\"']([^\"'\\s]+\\.qml)[\"']"));
    QRegularExpressionMatchIterator it = quoted.globalMatch(code);
    while (it.hasNext())
        found(it.next().captured(1), line);
}

// Calls found(name, line) for each QML file name that the code of a node names, and with
// below, the code of the nodes below it.
template<typename Found>
void forNamedFilesOf(const SimpleReaderNode &node, bool below, const Found &found)
{
    forOwnCode(node, [&found](const QString &code, int line) { forNamedFiles(code, line, found); });
    if (below) {
        for (const SimpleReaderNode::Ptr &child : node.children())
            forNamedFilesOf(*child, true, found);
    }
}

// For each QML file name that the code of a node and of the nodes below it names, the line that
// names it first.
void namedFiles(const SimpleReaderNode &node, QHash<QString, int> *files)
{
    forNamedFilesOf(node, true, [files](const QString &name, int line) {
        if (!files->contains(name))
            files->insert(name, line);
    });
}

void addNamedFiles(const SimpleReaderNode &node, bool below, QSet<QString> *names)
{
    forNamedFilesOf(node, below, [names](const QString &name, int) { names->insert(name); });
}

// The file names that the changed parts of the old and new text of a file name: an object
// whose text stayed the same (its children's with it) names the same files in both and is
// passed over. Every file name that the new text names and the old one does not is among
// those named after and not before. False when the matches do not stand for the nodes one to
// one, so that the parts cannot be told apart.
bool namedInChangedParts(const Match &match, QSet<QString> *before, QSet<QString> *after)
{
    const SimpleReaderNode *left = match.leftNode.data();
    const SimpleReaderNode *right = match.rightNode.data();
    if (left->definitionText == right->definitionText)
        return true;
    addNamedFiles(*left, false, before);
    addNamedFiles(*right, false, after);
    int leftChildren = 0;
    int rightChildren = 0;
    for (const Match *sub : match.subMatches) {
        const bool fromLeft = sub->leftNode && sub->leftNode->parentNode() == left;
        const bool fromRight = sub->rightNode && sub->rightNode->parentNode() == right;
        leftChildren += fromLeft ? 1 : 0;
        rightChildren += fromRight ? 1 : 0;
        if (fromLeft && fromRight) {
            if (!namedInChangedParts(*sub, before, after))
                return false;
            continue;
        }
        if (fromLeft)
            addNamedFiles(*sub->leftNode, true, before);
        if (fromRight)
            addNamedFiles(*sub->rightNode, true, after);
    }
    return leftChildren == left->children().size() && rightChildren == right->children().size();
}

// The root match of the project file at url, when the file is known.
const Match *rootOf(const ComparisonModel &model, const QUrl &url)
{
    for (auto it = model.matchesByFile.constFind(url);
         it != model.matchesByFile.constEnd() && it.key() == url; ++it) {
        if (!(*it)->superMatch && (*it)->rightNode)
            return *it;
    }
    return nullptr;
}

} // namespace

void RenamedTypeFiles::check(const ComparisonModel &model, QObject *liveRoot)
{
    for (const Match *match : model.changedMatches) {
        if (match->superMatch || !match->leftNode || !match->rightNode)
            continue;
        // Most saves name no file that the old text did not name.
        QSet<QString> namedBefore;
        QSet<QString> namedAfter;
        if (namedInChangedParts(*match, &namedBefore, &namedAfter)
            && namedAfter.subtract(namedBefore).isEmpty())
            continue;
        QHash<QString, int> before;
        QHash<QString, int> after;
        namedFiles(*match->leftNode, &before);
        namedFiles(*match->rightNode, &after);
        QStringList added;
        for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
            if (!before.contains(it.key()))
                added.append(it.key());
        }
        if (added.isEmpty())
            continue;
        added.sort();
        for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
            if (after.contains(it.key()))
                continue;
            const Match *gone = rootOf(model, match->url.resolved(QUrl(it.key())));
            if (!gone
                || RuntimeLookUp::childrenWithName(liveRoot, gone->ids(gone->rightNode.data()),
                                                   model.documentDirectory)
                           .isEmpty())
                continue;
            throw hot_reload_exception(
                    QStringLiteral("the code now names %1 where it named %2, of which an object "
                                   "lives: a fresh start makes that object of the new file's "
                                   "type, the running one keeps the type it was made of; "
                                   "reloading in full")
                            .arg(added.join(QLatin1String(", ")), it.key()),
                    match->url, after.value(added.first()));
        }
    }
}
