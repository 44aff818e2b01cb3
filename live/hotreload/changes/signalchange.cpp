/*
 * Puts an added or removed signal declaration into the meta object of each live object the change
 * applies to. Signals are matched by normalized signature, the form in which the meta object lists
 * them. For a signal declared again, the old one's index is looked up before the rebuilt meta
 * object is installed and the new one's after it, and connections then move from one to the other.
 */
#include "changes/signalchange.h"

#include "changes/signalparameterchange.h"
#include "engine/customdynamicmetaobjectbuilder.h"
#include "log/hot_reload_exception.h"
#include "runtime/replacedsignal.h"
#include "runtime/utils.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QMetaMethod>

SignalChange::SignalChange(Match *match)
    : Change(match)
{
}

bool SignalChange::isRootChange() const
{
    return isMatchOfRoot();
}

namespace {

// Parameter names are no part of the result: beep with parameters of the meta types int and
// QString gives beep(int,QString), and without parameters beep().
QByteArray normalizedSignature(const QString &name, const QList<QQmlJS::Parameter> &parameters)
{
    QByteArray signature = name.toUtf8() + '(';
    for (int i = 0; i < parameters.size(); ++i) {
        if (i > 0)
            signature += ',';
        signature += QMetaType::typeName(Utils::qmlTypeToMetaType(parameters.at(i).type));
    }
    signature += ')';
    return QMetaObject::normalizedSignature(signature.constData());
}

// The signal of that signature that emitting it by name reaches; -1 when there is none.
int visibleSignal(const QObject *object, const QByteArray &name, const QByteArray &signature)
{
    const QList<int> methods = CustomDynamicMetaObjectBuilder::visibleMethods(object, name);
    // Going backwards lets the later of two entries with the same signature win; overloads with
    // other parameters are passed over.
    for (int i = methods.size() - 1; i >= 0; --i) {
        const QMetaMethod method = object->metaObject()->method(methods.at(i));
        if (method.methodType() == QMetaMethod::Signal && method.methodSignature() == signature)
            return methods.at(i);
    }
    return -1;
}

} // namespace

void SignalChange::apply(QObject *liveRoot) const
{
    // A removal has to name the signature the objects already have, so it takes the old
    // parameters.
    const QList<QQmlJS::Parameter> &parameters
            = kind == ADD ? newSignal.parameters : oldSignal.parameters;
    QList<QByteArray> parameterNames;
    for (const QQmlJS::Parameter &parameter : parameters)
        parameterNames << parameter.name.toUtf8();
    const QByteArray normalized = normalizedSignature(name, parameters);
    // A signal declared anew with other parameters takes the place of the old one, whose
    // handlers move over to it.
    const bool replaces = kind == ADD && !oldSignal.name.isEmpty();
    const QByteArray replaced
            = replaces ? normalizedSignature(name, oldSignal.parameters) : QByteArray();
    const QByteArray methodName = name.toUtf8();

    for (QObject *object : objectsForChange(liveRoot)) {
        if (!object)
            continue;
        // Looked up per object and before the install below, while the meta object is still the
        // one the connections were made on.
        const int oldIndex = replaces ? visibleSignal(object, methodName, replaced) : -1;
        CustomDynamicMetaObjectBuilder builder(object);
        if (kind == REMOVE) {
            builder.removeMethod(normalized);
        } else {
            // The same signature may already be there, as when only parameter names changed; it is
            // removed first so that the signal is added with the new names.
            if (object->metaObject()->indexOfMethod(normalized.constData()) >= 0)
                builder.removeMethod(normalized);
            builder.addSignal(normalized, parameterNames);
        }
        builder.install();

        // Stays -1 where nothing is replaced or the object had no such signal, and then no
        // connections are moved.
        const int newIndex = oldIndex >= 0 ? visibleSignal(object, methodName, normalized) : -1;
        if (newIndex >= 0 && newIndex != oldIndex) {
            const QMetaObject *meta = object->metaObject();
            // Both methods are read from the rebuilt meta object, so oldIndex must still mean the
            // old signal after the install.
            ReplacedSignal(object, meta->method(oldIndex), meta->method(newIndex))
                    .moveConnections(
                            liveRoot,
                            SignalParameterChange(name, oldSignal.parameters, newSignal.parameters)
                                    .describe());
        }
    }
}

int SignalChange::sourceLine() const
{
    return kind == ADD && newSignal.line > 0 ? int(newSignal.line) : Change::sourceLine();
}

QDebug SignalChange::debug(QDebug debug) const
{
    Change::debug(debug) << "SignalChange" << name
                         << QMetaEnum::fromType<SignalChangeKind>().valueToKey(kind);
    return debug;
}
