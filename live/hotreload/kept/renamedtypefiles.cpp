#include "kept/renamedtypefiles.h"

#include "log/hot_reload_exception.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QRegularExpression>

using QQmlJS::SimpleReaderNode;

namespace {

// For each QML file name that the code of a node and of the nodes below it names in quotes
// ("Detail.qml", "pages/Detail.qml"), the line that names it first. Only code counts, the
// functions and the signal handlers: a binding that names a file (a Loader's source) is
// evaluated again when it changes, code runs only when it is called.
void namedFiles(const SimpleReaderNode &node, QHash<QString, int> *files)
{
    static const QRegularExpression quoted(QStringLiteral("[\"']([^\"'\\s]+\\.qml)[\"']"));
    const auto add = [files](const QString &code, int line) {
        QRegularExpressionMatchIterator it = quoted.globalMatch(code);
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            if (!files->contains(name))
                files->insert(name, line);
        }
    };
    for (const QQmlJS::FunctionDefinition &function : node.functions)
        add(function.body, int(function.line));
    const SimpleReaderNode::PropertyHash &properties = node.properties();
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        const QString &name = it.key();
        if (name.size() > 2 && name.startsWith(QLatin1String("on")) && name.at(2).isUpper())
            add(it.value().value.toString(), int(it.value().line));
    }
    for (const SimpleReaderNode::Ptr &child : node.children())
        namedFiles(*child, files);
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
