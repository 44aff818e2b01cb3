/*
 * Adds, replaces or removes a signal on the live objects a change applies to. The signature is
 * built once from the QML parameter types, then each object gets its own meta-object builder,
 * which is edited and installed before the next object's turn.
 */
#include "signalchange.h"

#include "customdynamicmetaobjectbuilder.h"
#include "hot_reload_exception.h"
#include "utils.h"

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

void SignalChange::apply(QObject *liveRoot) const
{
    const QList<QQmlJS::Parameter> &parameters
            = kind == ADD ? newSignal.parameters : oldSignal.parameters;
    QByteArray signature = name.toUtf8() + '(';
    QList<QByteArray> parameterNames;
    for (int i = 0; i < parameters.size(); ++i) {
        if (i > 0)
            signature += ',';
        // A type name missing from the QML type table counts as QObject*: signal "moved" with an
        // int and an Item parameter becomes "moved(int,QObject*)".
        signature += QMetaType::typeName(Utils::qmlTypeToMetaType(parameters.at(i).type));
        parameterNames << parameters.at(i).name.toUtf8();
    }
    signature += ')';
    const QByteArray normalized = QMetaObject::normalizedSignature(signature.constData());

    for (QObject *object : objectsForChange(liveRoot)) {
        if (!object)
            continue;
        CustomDynamicMetaObjectBuilder builder(object);
        if (kind == REMOVE) {
            builder.removeMethod(normalized);
        } else {
            // A method with this signature is removed first, so that adding does not meet an
            // existing one.
            if (object->metaObject()->indexOfMethod(normalized.constData()) >= 0)
                builder.removeMethod(normalized);
            builder.addSignal(normalized, parameterNames);
        }
        builder.install();
    }
}

QDebug SignalChange::debug(QDebug debug) const
{
    Change::debug(debug) << "SignalChange" << name
                         << QMetaEnum::fromType<SignalChangeKind>().valueToKey(kind);
    return debug;
}
