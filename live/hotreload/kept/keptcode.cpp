/*
 * Refuses a new id whose name already means something to code the save left alone. Texts that are
 * the same before and after are collected for each object, and their free names go into one map
 * for the file, stored in the comparison model on first use. Declaring an id that needs a new slot
 * looks its name up there and evaluates it on the running objects before the id is declared.
 */
#include "kept/keptcode.h"

#include "engine/contextidtable.h"
#include "log/hot_reload_exception.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>

namespace {

// The texts of the node's bindings, handlers and functions that the save left as they were.
QStringList unchangedCode(const QQmlJS::SimpleReaderNode &before,
                          const QQmlJS::SimpleReaderNode &after)
{
    QStringList code;
    const auto &properties = after.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const QQmlJS::PropertyDefinition &old = before.property(it.key());
        if (it->isBinding && old.isBinding && old.value == it->value)
            code << it->value.toString();
    }
    for (auto it = after.functions.cbegin(); it != after.functions.cend(); ++it) {
        if (before.functions.value(it.key()).body == it->body)
            code << it->body;
    }
    for (auto it = after.unreadStatements.cbegin(); it != after.unreadStatements.cend(); ++it) {
        if (before.unreadStatements.value(it.key()) == it.value())
            code << it.value();
    }
    return code;
}

// The names that the unchanged code of the file's objects uses, each with the matches of the
// objects whose code uses it, in the order of the file's matches.
QHash<QString, QVector<const Match *>> namesOfKeptCode(const ComparisonModel &model,
                                                       const QUrl &url)
{
    QHash<QString, QVector<const Match *>> names;
    const QList<Match *> matches = model.matchesByFile.values(url);
    for (const Match *kept : matches) {
        // An object on one side only was added or removed, so it has no code that stays.
        if (!kept->leftNode || !kept->rightNode)
            continue;
        // A set, so that an object using a name in three bindings is listed once under it.
        QSet<QString> used;
        for (const QString &text : unchangedCode(*kept->leftNode, *kept->rightNode))
            used.unite(ContextIdTable::freeNames(text));
        for (const QString &name : qAsConst(used))
            names[name].append(kept);
    }
    return names;
}

} // namespace

void KeptCode::declareId(const Match *match, QObject *liveRoot, QQmlContext *context,
                         const QString &name, const QSet<QPointer<QQmlContext>> &skipped)
{
    // The check comes first, while the name still resolves as the running code sees it; if it
    // throws, the id is not declared.
    if (ContextIdTable::newSlotContext(context, name, skipped))
        checkNewId(match, liveRoot, name);
    ContextIdTable::declare(context, name, skipped);
}

void KeptCode::checkNewId(const Match *match, QObject *liveRoot, const QString &name)
{
    if (!match || !match->model || name.isEmpty())
        return;
    ComparisonModel *model = match->model;
    // Asked for each id a reload adds: the file's kept code is read once.
    auto names = model->keptCodeNames.constFind(match->url);
    // A file without such names gets an empty entry, so it is not read again either.
    if (names == model->keptCodeNames.constEnd())
        names = model->keptCodeNames.insert(match->url, namesOfKeptCode(*model, match->url));
    const QVector<const Match *> users = names->value(name);
    for (const Match *kept : users) {
        // The running objects are looked up by the ids of the left node, the one from before the
        // save.
        const QSet<QObject *> objects = RuntimeLookUp::findChildrenWithName(
                liveRoot, kept->ids(kept->leftNode.data()), model->documentDirectory);
        for (QObject *object : objects) {
            QQmlContext *context = object ? qmlContext(object) : nullptr;
            if (!context)
                continue;
            // typeof gives "undefined" for a name nobody declares, where reading it plainly would
            // raise an error. A name holding 12 gives "number" and one holding null gives
            // "object": both count as found.
            QQmlExpression expression(context, object, QStringLiteral("typeof ") + name);
            if (expression.evaluate().toString() != QLatin1String("undefined"))
                throw hot_reload_exception(
                        QStringLiteral("The new id %1 names what code that did not change "
                                       "already uses.")
                                .arg(name));
        }
    }
}
