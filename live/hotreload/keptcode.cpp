/*
 * Refuses a new id whose name unchanged code in the same file already resolves to something.
 * declareId runs checkNewId only when the id table reports a context for a new slot, and declares
 * the id last, so a throw skips the declaration. The check gathers code that is the same in the
 * old and new nodes, then evaluates the name on the live objects made from them.
 */
#include "keptcode.h"

#include "comparisonmodel.h"
#include "contextidtable_p.h"
#include "hot_reload_exception.h"
#include "match.h"
#include "qmljssimplereader.h"
#include "runtimelookup.h"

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
    // Statements pair up by key. A key that the old node lacks yields an empty value, so a newly
    // added statement does not count as unchanged.
    for (auto it = after.unreadStatements.cbegin(); it != after.unreadStatements.cend(); ++it) {
        if (before.unreadStatements.value(it.key()) == it.value())
            code << it.value();
    }
    return code;
}

bool usesName(const QStringList &code, const QString &name)
{
    for (const QString &text : code) {
        if (ContextIdTable::freeNames(text).contains(name))
            return true;
    }
    return false;
}

} // namespace

void KeptCode::declareId(const Match *match, QObject *liveRoot, QQmlContext *context,
                         const QString &name, const QSet<QPointer<QQmlContext>> &skipped)
{
    if (ContextIdTable::newSlotContext(context, name, skipped))
        checkNewId(match, liveRoot, name);
    ContextIdTable::declare(context, name, skipped);
}

void KeptCode::checkNewId(const Match *match, QObject *liveRoot, const QString &name)
{
    if (!match || !match->model || name.isEmpty())
        return;
    const ComparisonModel *model = match->model;
    // Every match of the file is searched, not just the one that gains the id, since other objects
    // in the file may use the name too.
    const QList<Match *> matches = model->matchesByFile.values(match->url);
    for (const Match *kept : matches) {
        if (!kept->leftNode || !kept->rightNode
            || !usesName(unchangedCode(*kept->leftNode, *kept->rightNode), name))
            continue;
        const QSet<QObject *> objects = RuntimeLookUp::findChildrenWithName(
                liveRoot, kept->ids(kept->leftNode.data()), model->documentDirectory);
        for (QObject *object : objects) {
            QQmlContext *context = object ? qmlContext(object) : nullptr;
            if (!context)
                continue;
            // In JavaScript, typeof gives "undefined" for an undeclared name instead of raising a
            // ReferenceError, so a name that resolves to nothing passes. One that finds a string
            // property gives "string" and throws.
            QQmlExpression expression(context, object, QStringLiteral("typeof ") + name);
            if (expression.evaluate().toString() != QLatin1String("undefined"))
                throw hot_reload_exception(
                        QStringLiteral("The new id %1 names what code that did not change "
                                       "already uses.")
                                .arg(name));
        }
    }
}
