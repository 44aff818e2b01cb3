/*
 * Reads and drives the state the QML engine keeps on live objects: the list of bindings and the
 * list of signal handlers in an object's QQmlData, and the compiled code behind them. Bindings are
 * gathered from that list, with value type proxies opened into their parts, and the pointers found
 * can then be passed to holdsItsValue(), currentValue() and rerunBinding(), which cast them
 * without a check. The functions that take a QQmlProperty look up its binding and test its kind
 * themselves. Nothing is remembered between calls, so each answer reflects the engine's state at
 * that moment.
 */
#include "engine/addedmembersprivate.h"

#include "engine/qmlprivatemembers.h"

#include <QtCore/QSet>
#include <QtCore/qmetaobject.h>
#include <QtQml/QQmlProperty>

#include <type_traits>

// Qt 5.15 private QML API: the bindings and the signal handlers the engine runs for an object,
// and what the handlers were compiled with.
#include <private/qmetaobject_p.h>
#include <private/qobject_p.h>
#include <private/qqmlabstractbinding_p.h>
#include <private/qqmlbinding_p.h>
#include <private/qqmlboundsignal_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlvaluetypeproxybinding_p.h>
#include <private/qv4executablecompilationunit_p.h>
#include <private/qv4function_p.h>

// The members as this file uses them; a Qt whose members differ fails to build here.
static_assert(std::is_same<decltype(QQmlData::bindings), QQmlAbstractBinding *>::value,
              "QQmlData::bindings changed");
static_assert(std::is_same<decltype(QQmlData::signalHandlers), QQmlBoundSignal *>::value,
              "QQmlData::signalHandlers changed");
static_assert(std::is_same<decltype(QQmlData::lineNumber), quint16>::value,
              "QQmlData::lineNumber changed");
static_assert(std::is_same<decltype(QQmlContextData::engine), QQmlEngine *>::value,
              "QQmlContextData::engine changed");
static_assert(std::is_same<decltype(QV4::Function::compiledFunction),
                           const QV4::CompiledData::Function *>::value,
              "QV4::Function::compiledFunction changed");
static_assert(std::is_same<decltype(QV4::CompiledData::Function::nFormals), quint16_le>::value
                      && std::is_same<decltype(QV4::CompiledData::Parameter::nameIndex),
                                      quint32_le>::value,
              "QV4::CompiledData::Function's formals changed");
static_assert(std::is_same<decltype(QV4::CompiledData::Unit::stringTableSize), quint32_le>::value,
              "QV4::CompiledData::Unit::stringTableSize changed");

namespace AddedMembersPrivate {

namespace {

// The cast is unchecked: the binding must be a QQmlBinding, as those from appendPlainBindings()
// are after its dynamic_cast.
QQmlBinding *asPlainBinding(QQmlAbstractBinding *binding)
{
    return static_cast<QQmlBinding *>(binding);
}

// The types between which holdsItsValue() lets a conversion decide. A bool or a string is none of
// them, so the string "5" never counts as the number 5.
bool isNumber(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

HeldBinding heldBinding(QQmlAbstractBinding *binding)
{
    if (!binding)
        return HeldBinding();
    // Ptr takes a reference in the binding's own count. The deleter drops that reference instead
    // of deleting the binding, so handles made separately for one binding don't conflict.
    auto *held = new QQmlAbstractBinding::Ptr(binding);
    return HeldBinding(binding, [held](QQmlAbstractBinding *) { delete held; });
}

void appendPlainBindings(QObject *object, QVector<QQmlAbstractBinding *> *found)
{
    // An object that is null, being deleted or without QML data adds nothing. found isn't cleared,
    // so one vector can gather the bindings of several objects.
    QQmlData *data = object && !QQmlData::wasDeleted(object) ? QQmlData::get(object) : nullptr;
    for (QQmlAbstractBinding *binding = data ? data->bindings : nullptr; binding;
         binding = binding->nextBinding()) {
        if (!binding->isValueTypeProxy()) {
            if (dynamic_cast<QQmlBinding *>(binding))
                found->append(binding);
            continue;
        }
        auto *proxy = static_cast<QQmlValueTypeProxyBinding *>(binding);
        // The parts take the proxy's place in the result: bindings on font.bold and font.pixelSize
        // give two entries, and none for font.
        for (QQmlAbstractBinding *part = QmlPrivateMembers::subBindings(proxy); part;
             part = part->nextBinding()) {
            if (dynamic_cast<QQmlBinding *>(part))
                found->append(part);
        }
    }
}

QList<QQmlAbstractBinding *> plainBindings(QObject *object)
{
    QVector<QQmlAbstractBinding *> found;
    appendPlainBindings(object, &found);
    return found.toList();
}

bool holdsItsValue(QQmlAbstractBinding *plain)
{
    // A property that holds any value (var) tells every write as a change, also of the value
    // it has: only one whose binding gives another value is written, as at a fresh start,
    // where the binding wrote once.
    QQmlBinding *binding = asPlainBinding(plain);
    QObject *target = binding->targetObject();
    // A part such as font.pixelSize carries the core index of the whole font, so the read below
    // would give the font to compare with a size. Such a binding is answered with false before its
    // code runs.
    const QQmlPropertyIndex index = binding->targetPropertyIndex();
    // A binding without code of its own (a translation) is only written.
    if (!target || index.hasValueTypeIndex() || !binding->context()
        || !binding->context()->isValid() || !binding->context()->engine || !binding->function())
        return false;
    const QMetaProperty property = target->metaObject()->property(index.coreIndex());
    if (!property.isValid())
        return false;
    const QVariant current = property.read(target);
    if (!current.isValid())
        return false;
    // Runs the binding's code for its value alone. The checks above come first because evaluating
    // needs a live context with an engine, and because there must be a value to compare with.
    QVariant next = binding->evaluate();
    if (!next.isValid())
        return false;
    // A script's number (an int) given to a number property of another kind (a real) is the
    // value the property holds when it converts to it: a write would store that value again,
    // and would make a Behavior on the property make its deferred animation.
    if (next.userType() != current.userType()
        && (!isNumber(next) || !isNumber(current) || !next.convert(current.userType())))
        return false;
    // The condition above may have converted next in place. With a real property holding 10.0, a
    // script's int 10 becomes 10.0 and the answer is true; an int 11 becomes 11.0 and the answer
    // is false.
    return next == current;
}

// Accepts parts of value types too, unlike holdsItsValue(), since nothing is compared with the
// property here.
QVariant currentValue(QQmlAbstractBinding *plain)
{
    QQmlBinding *binding = asPlainBinding(plain);
    if (!binding->targetObject() || !binding->context() || !binding->context()->isValid()
        || !binding->context()->engine || !binding->function())
        return QVariant();
    return binding->evaluate();
}

void rerunBinding(QQmlAbstractBinding *binding, bool pastInterceptors)
{
    // A write to a property removes the binding on it unless this flag is set. The bypass is added
    // to the flag, not put in its place, so the binding survives either way.
    QQmlPropertyData::WriteFlags flags = QQmlPropertyData::DontRemoveBinding;
    if (pastInterceptors)
        flags |= QQmlPropertyData::BypassInterceptor;
    asPlainBinding(binding)->update(flags);
}

// Null both for a property without a binding and for one whose binding is of another kind;
// hasBinding() tells the two apart.
QQmlBinding *plainBinding(const QQmlProperty &property)
{
    return dynamic_cast<QQmlBinding *>(QQmlPropertyPrivate::binding(property));
}

bool hasBinding(const QQmlProperty &property)
{
    return QQmlPropertyPrivate::binding(property);
}

bool rerunPlainBinding(const QQmlProperty &property)
{
    QQmlBinding *binding = plainBinding(property);
    if (!binding)
        return false;
    // No bypass is given, so a Behavior on the property takes this write, as it does in
    // rerunBinding() without pastInterceptors.
    binding->update();
    return true;
}

QVariant plainBindingValue(const QQmlProperty &property, bool *bound)
{
    QQmlBinding *binding = plainBinding(property);
    *bound = binding != nullptr;
    // A plain binding may itself give an invalid value, so only bound tells that case from a
    // missing binding. It is written on every call and must not be null.
    return binding ? binding->evaluate() : QVariant();
}

QQmlBoundSignal *firstSignalHandler(QObject *owner)
{
    QQmlData *data = QQmlData::get(owner);
    return data ? data->signalHandlers : nullptr;
}

// The sender need not be the object that holds the handler: a Connections object holds handlers
// for the signals of its target.
QObject *handledSender(QQmlBoundSignal *handler)
{
    return handler->senderAsObject();
}

int handledSignalIndex(QQmlBoundSignal *handler)
{
    return handler->signalIndex();
}

QString nameReadWithoutParameter(QQmlBoundSignal *handler, const QStringList &names)
{
    QQmlBoundSignalExpression *expression = handler->expression();
    QV4::Function *function = expression ? expression->function() : nullptr;
    QV4::ExecutableCompilationUnit *unit
            = function ? function->executableCompilationUnit() : nullptr;
    if (!unit || !unit->unitData() || !function->compiledFunction)
        return QString();
    // Names that are formal parameters are dropped first, as the handler gets those from the
    // signal. With the names mouse and extra and a handler compiled with mouse, only extra is
    // searched for.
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
    // The search follows the string table, so when several names occur, the one with the lowest
    // string index is returned, whatever their order in names. It ends at once when every name is
    // a formal.
    for (quint32 i = 0; !notFormal.isEmpty() && i < strings; ++i) {
        const QString string = unit->stringAt(int(i));
        if (notFormal.contains(string))
            return string;
    }
    return QString();
}

int declaredLine(const QObject *object)
{
    const QQmlData *data = QQmlData::get(object);
    return data ? int(data->lineNumber) : 0;
}

} // namespace AddedMembersPrivate
