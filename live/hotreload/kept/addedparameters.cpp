#include "kept/addedparameters.h"

#include "changes/signalchange.h"
#include "log/hot_reload_exception.h"
#include "model/match.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtQml/QQmlProperty>

// Qt 5.15 private API: the handlers the QML engine runs, and what they were compiled with.
#include <private/qmetaobject_p.h>
#include <private/qqmlboundsignal_p.h>
#include <private/qqmldata_p.h>
#include <private/qv4executablecompilationunit_p.h>
#include <private/qv4function_p.h>

namespace {

// The first of the names that the handler was compiled without, and that its file's code uses
// anywhere, so that the handler may read it; empty when there is none.
QString nameReadWithoutParameter(QQmlBoundSignal *handler, const QStringList &names)
{
    QQmlBoundSignalExpression *expression = handler->expression();
    QV4::Function *function = expression ? expression->function() : nullptr;
    QV4::ExecutableCompilationUnit *unit
            = function ? function->executableCompilationUnit() : nullptr;
    if (!unit || !unit->unitData() || !function->compiledFunction)
        return QString();
    QSet<QString> formals;
    const QV4::CompiledData::Function *compiled = function->compiledFunction;
    for (quint32 i = 0; i < compiled->nFormals; ++i)
        formals.insert(unit->stringAt(int(compiled->formalsTable()[i].nameIndex)));
    QSet<QString> notFormal;
    for (const QString &name : names) {
        if (!formals.contains(name))
            notFormal.insert(name);
    }
    const quint32 strings = unit->unitData()->stringTableSize;
    for (quint32 i = 0; !notFormal.isEmpty() && i < strings; ++i) {
        const QString string = unit->stringAt(int(i));
        if (notFormal.contains(string))
            return string;
    }
    return QString();
}

} // namespace

AddedParameters::AddedParameters(const QList<Change *> &changes)
{
    for (const Change *change : changes) {
        const auto *signal = changeAs<SignalChange>(change);
        if (!signal || signal->kind != SignalChange::ADD || signal->oldSignal.name.isEmpty()
            || signal->name.isEmpty())
            continue;
        QSet<QString> oldNames;
        for (const QQmlJS::Parameter &parameter : signal->oldSignal.parameters)
            oldNames.insert(parameter.name);
        Added added {signal, {}};
        for (const QQmlJS::Parameter &parameter : signal->newSignal.parameters) {
            if (!oldNames.contains(parameter.name))
                added.names << parameter.name;
        }
        if (!added.names.isEmpty())
            m_added.append(added);
    }
}

void AddedParameters::check(QObject *liveRoot) const
{
    for (const Added &added : m_added) {
        const QString &signalName = added.change->name;
        const QString handlerName
                = QStringLiteral("on") + signalName.at(0).toUpper() + signalName.mid(1);
        // The senders, with the index of the new signal.
        QHash<QObject *, int> senders;
        for (QObject *object : added.change->objectsForChange(liveRoot)) {
            const QQmlProperty signal(object, handlerName);
            if (object && signal.isSignalProperty())
                senders.insert(object, QMetaObjectPrivate::signalIndex(signal.method()));
        }
        if (senders.isEmpty())
            continue;
        QString read;
        RuntimeLookUp::iterateObjectTree(liveRoot, [&](QObject *owner) {
            // A Connections' function takes the arguments by its own parameters.
            if (!read.isEmpty() || !owner || QQmlData::wasDeleted(owner)
                || owner->inherits("QQmlConnections"))
                return;
            QQmlData *data = QQmlData::get(owner);
            for (QQmlBoundSignal *handler = data ? data->signalHandlers : nullptr;
                 handler && read.isEmpty(); handler = Utils::nextSignal(handler)) {
                const auto sender = senders.constFind(handler->senderAsObject());
                if (sender != senders.cend() && handler->signalIndex() == sender.value())
                    read = nameReadWithoutParameter(handler, added.names);
            }
        });
        if (!read.isEmpty())
            throw hot_reload_exception(
                    QStringLiteral("signal %1 was given the parameter %2, which a handler "
                                   "compiled without it may read; reloading in full")
                            .arg(signalName, read),
                    added.change->match->url, added.change->sourceLine());
    }
}
