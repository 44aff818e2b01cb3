// Utils: the scripts that objects keep in QQmlScriptString properties.

#include "runtime/utils.h"

#include "engine/compiledunits.h"
#include "engine/qmlbindings.h"
#include "engine/qmlengineaccess.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "reader/qmljssimplereader.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlProperty>
#include <QtQml/QQmlScriptString>

bool Utils::isScriptProperty(const QQmlProperty &property)
{
    return property.isValid() && property.propertyType() == qMetaTypeId<QQmlScriptString>();
}

void Utils::writeScript(const QQmlProperty &property, QQmlContext *context, const QString &text,
                        const QVariant &literal, int line, int column)
{
    if (!context || !isScriptProperty(property))
        throw hot_reload_exception(
                QStringLiteral("Could not set script of property %1.").arg(property.name()));
    // The script is compiled from its text when it runs: the compiled function of a fresh load
    // belongs to the document's new compilation, not to the one the running objects came from.
    // A block is the body of a function for the QML compiler, where it may return its value;
    // compiled as a script it may not. Called with the scope object, it sees the names it sees
    // in the document.
    const bool block = text.trimmed().startsWith(QLatin1Char('{'));
    const QString held
            = block ? QStringLiteral("(function() ") + text + QStringLiteral(").call(this)") : text;
    const QQmlScriptString script = QmlEngineAccess::scriptString(context, property.object(), held,
                                                                  line, column, literal);

    qCDebug(logHR) << "Set script of property" << property.name() << "on object"
                   << property.object() << "to" << held;
    // The object takes the script through its setter, and reacts as it does to one it is
    // given at its creation (a filter filters again).
    if (!QmlBindings::writeBypassingInterceptors(property, QVariant::fromValue(script)))
        throw hot_reload_exception(
                QStringLiteral("Could not set script of property %1.").arg(property.name()));
}

void Utils::writeScript(const QQmlProperty &property, QQmlContext *context,
                        const QQmlJS::PropertyDefinition &definition)
{
    const QVariant &value = definition.value;
    const int line = int(definition.line);
    const int column = int(definition.column);
    if (definition.isBinding) {
        writeScript(property, context, value.toString(), QVariant(), line, column);
        return;
    }
    // A literal, spelled as the QML compiler spells it for a script.
    switch (value.userType()) {
    case QMetaType::QString:
        writeScript(property, context, CompiledUnits::escapedString(value.toString()), value, line,
                    column);
        return;
    case QMetaType::Double:
        writeScript(property, context,
                    QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest), value,
                    line, column);
        return;
    case QMetaType::Bool:
        writeScript(property, context,
                    value.toBool() ? QStringLiteral("true") : QStringLiteral("false"), QVariant(),
                    line, column);
        return;
    default:
        break;
    }
    if (value.canConvert<QObject *>() && !value.value<QObject *>()) {
        writeScript(property, context, QStringLiteral("null"), QVariant(), line, column);
        return;
    }
    // The reader keeps lists and objects of constants as values, not as the text they were
    // written as.
    throw hot_reload_exception(QStringLiteral("the script of %1 is a list or an object of "
                                              "constants, which hot reload cannot give it as a "
                                              "script; reloading in full")
                                       .arg(property.name()));
}
