#include "changes/droppedcallers.h"

#include "engine/addedmembersprivate.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlProperty>

namespace {
// What the binding's text gives now in the context, on the object; invalid when it fails.
QVariant evaluated(QQmlContext *context, QObject *object, const QString &text)
{
    QQmlExpression expression(context, object, text);
    const QVariant value = expression.evaluate();
    return expression.hasError() ? QVariant() : value;
}

// Whether the value the binding gives is the one the property holds: a text given to a colour
// property is the colour it names.
bool holds(const QVariant &current, QVariant value)
{
    if (!current.isValid() || !value.isValid())
        return false;
    if (value.userType() != current.userType() && !value.convert(current.userType()))
        return false;
    return value == current;
}

// Whether the text names the function, as a whole word.
bool namesFunction(const QString &text, const QString &function)
{
    const auto partOfName = [](QChar c) {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
    };
    for (int at = text.indexOf(function); at >= 0; at = text.indexOf(function, at + 1)) {
        const int end = at + function.size();
        if ((at == 0 || !partOfName(text.at(at - 1)))
            && (end == text.size() || !partOfName(text.at(end))))
            return true;
    }
    return false;
}

bool namesAny(const QString &text, const QStringList &functions)
{
    for (const QString &function : functions) {
        if (namesFunction(text, function))
            return true;
    }
    return false;
}

} // namespace

DroppedCallers::DroppedCallers(const Match *match, const QString &function, QObject *liveRoot)
    : m_directory(match && match->model ? match->model->documentDirectory : QString())
{
    if (!match || !match->model || function.isEmpty())
        return;
    const QMultiMap<QUrl, Match *> &matches = match->model->matchesByFile;
    // The document's functions that call the function, or one that calls it, and so on.
    const QList<Match *> ownMatches = matches.values(match->url);
    m_names.append(function);
    for (bool grew = true; grew;) {
        grew = false;
        for (const Match *own : ownMatches) {
            if (!own->rightNode)
                continue;
            for (const QQmlJS::FunctionDefinition &declared : own->rightNode->functions) {
                if (!declared.name.isEmpty() && !m_names.contains(declared.name)
                    && namesAny(declared.body, m_names)) {
                    m_names.append(declared.name);
                    grew = true;
                }
            }
        }
    }
    // The callers in the document and in the files whose text names one of those functions:
    // an instance's file may call the function of its type unqualified, on the instance
    // (Foo { text: label() }).
    for (auto it = matches.cbegin(); it != matches.cend(); ++it) {
        const Match *file = it.value();
        if (!file->superMatch && file->rightNode
            && namesAny(file->rightNode->definitionText.view().toString(), m_names)) {
            const QList<Match *> objects = matches.values(it.key());
            for (const Match *object : objects)
                collect(object, liveRoot);
        }
    }
}

// The callers among the objects made from the match's own node.
void DroppedCallers::collect(const Match *match, QObject *liveRoot)
{
    const QSharedPointer<QQmlJS::SimpleReaderNode> node = match->rightNode;
    if (!node)
        return;
    QStringList properties;
    const auto &definitions = node->properties();
    for (auto it = definitions.cbegin(); it != definitions.cend(); ++it) {
        if (it.value().isBinding && namesAny(it.value().value.toString(), m_names))
            properties.append(it.key());
    }
    if (properties.isEmpty())
        return;
    // The document's root runs its expressions in its own context.
    const bool root = match->superMatch && !match->superMatch->superMatch;
    const RuntimeLookUp::FoundObjects objects = RuntimeLookUp::childrenWithName(
            liveRoot, match->ids(match->leftNode ? match->leftNode.data() : node.data()),
            m_directory);
    for (QObject *object : objects) {
        QQmlContext *context = Utils::expressionContext(object, root, m_directory);
        if (!context)
            continue;
        for (const QString &name : qAsConst(properties)) {
            const QQmlProperty property(object, name, context);
            // Only a property whose binding is gone: the others run again when they give
            // another value, as any binding does.
            if (!property.isValid() || !property.isProperty()
                || AddedMembersPrivate::hasBinding(property))
                continue;
            const QString text = node->property(name).value.toString();
            const QVariant value = evaluated(context, object, text);
            // A property written since holds something else: it keeps it.
            if (holds(property.read(), value))
                m_callers.append({object, context, name, text, value});
        }
    }
}

void DroppedCallers::writeChanged() const
{
    for (const Caller &caller : m_callers) {
        if (!caller.object || !caller.context)
            continue;
        const QVariant value = evaluated(caller.context, caller.object, caller.text);
        if (!value.isValid() || value == caller.value)
            continue;
        QQmlProperty property(caller.object, caller.property, caller.context);
        if (!AddedMembersPrivate::hasBinding(property))
            property.write(value);
    }
}
