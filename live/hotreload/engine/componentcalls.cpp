#include "engine/componentcalls.h"

#include "engine/madevaluenotes.h"

#include <QtCore/QPointer>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlIncubator>

#include <memory>
#include <typeinfo>
#include <vector>

// Qt 5.15 private API: the object creation hook, dynamic meta-objects, a component's data, the
// engine's data of an object and its member tables, the arguments of a call from JavaScript and
// JavaScript values.
#include <private/qhooks_p.h>
#include <private/qmetaobjectbuilder_p.h>
#include <private/qobject_p.h>
#include <private/qqmlcomponent_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qv4engine_p.h>
#include <private/qv4persistent_p.h>
#include <private/qv4qobjectwrapper_p.h>
#include <private/qv4scopedvalue_p.h>

namespace {
// What a call from JavaScript hands a method that takes its arguments as they are: the
// arguments, and where the method puts what it returns. The engine does not let others make
// or read one.
struct V4FunctionData
{
    QV4::CallData *callData;
    QV4::Value *returned;
    QV4::ExecutionEngine *engine;
};
static_assert(sizeof(V4FunctionData) == sizeof(QQmlV4Function),
              "a call's arguments are laid out as the engine lays them out");

// An incubation begun with given values whose object was not made yet when the call returned.
struct Incubation
{
    QPointer<QJSEngine> engine; // an incubation of an engine that went is given up
    QV4::PersistentValue incubator; // what incubateObject returned
    QV4::PersistentValue values; // what it was handed
};

struct Incubations
{
    // Held by pointer: a script value's handle is never copied, which would take a new one.
    std::vector<std::unique_ptr<Incubation>> pending;
    // The pending incubations are looked at again only when there are twice as many as the
    // last look left: a making never walks the others, and finished ones do not pile up.
    int nextLook = 64;
};

Incubations &incubations()
{
    static Incubations all;
    return all;
}

quintptr s_previousAddHook = 0;
quintptr s_previousRemoveHook = 0;

// The object that the JavaScript value holds, if any.
QObject *objectOf(const QV4::Value &value)
{
    const auto *wrapper = value.as<QV4::QObjectWrapper>();
    return wrapper ? wrapper->object() : nullptr;
}

// A property of an incubator, read through the getter that the engine gives every incubator.
QV4::ReturnedValue incubatorProperty(QV4::Scope &scope, const QV4::Object &incubator,
                                     const QString &name)
{
    QV4::ScopedString key(scope, scope.engine->newIdentifier(name));
    return incubator.get(key);
}

// Made (true, with what the object took noted), failed or given up (true), or still incubating
// (false).
bool takeIncubation(QV4::ExecutionEngine *engine, const QV4::Value &incubatorValue,
                    const QV4::Value &values)
{
    QV4::Scope scope(engine);
    QV4::ScopedObject incubator(scope, incubatorValue);
    if (!incubator || engine->hasException)
        return true;
    QV4::ScopedValue status(scope, incubatorProperty(scope, *incubator, QStringLiteral("status")));
    if (engine->hasException)
        return true; // the engine's pending exception stays the program's
    switch (status->toInt32()) {
    case QQmlIncubator::Loading:
        return false;
    case QQmlIncubator::Ready: {
        QV4::ScopedValue made(scope,
                              incubatorProperty(scope, *incubator, QStringLiteral("object")));
        MadeValueNotes::note(engine, objectOf(made), values);
        return true;
    }
    default:
        return true;
    }
}

// The meta-object that every component gets on top of its class's: it passes every call on to
// the component, and notes what the objects made with given values took of them. One instance
// serves all components.
class ComponentCallWatch : public QAbstractDynamicMetaObject
{
public:
    ComponentCallWatch()
    {
        QMetaObjectBuilder builder;
        builder.setClassName(QQmlComponent::staticMetaObject.className());
        builder.setSuperClass(&QQmlComponent::staticMetaObject);
        builder.setFlags(QMetaObjectBuilder::DynamicMetaObject);
        m_meta = builder.toMetaObject();
        *static_cast<QMetaObject *>(this) = *m_meta;
        m_createObject
                = QQmlComponent::staticMetaObject.indexOfMethod("createObject(QQmlV4Function*)");
        m_incubateObject
                = QQmlComponent::staticMetaObject.indexOfMethod("incubateObject(QQmlV4Function*)");
    }

    QAbstractDynamicMetaObject *toDynamicMetaObject(QObject *) override { return this; }
    // Shared: stays when a component goes.
    void objectDestroyed(QObject *) override { }

    int metaCall(QObject *object, QMetaObject::Call call, int index, void **arguments) override
    {
        if (call != QMetaObject::InvokeMetaMethod
            || (index != m_createObject && index != m_incubateObject))
            return object->qt_metacall(call, index, arguments);
        auto *function = *reinterpret_cast<QQmlV4Function **>(arguments[1]);
        QV4::ExecutionEngine *engine = function->v4engine();
        QV4::Scope scope(engine);
        QV4::ScopedValue values(scope,
                                function->length() > 1 ? (*function)[1] : QV4::Encode::undefined());
        const bool givesValues = values->as<QV4::Object>() && !values->as<QV4::ArrayObject>();
        if (!givesValues)
            return callAsQt(object, call, index, arguments, values->isNullOrUndefined());
        const int result = object->qt_metacall(call, index, arguments);
        const QV4::Value &returned = *reinterpret_cast<V4FunctionData *>(function)->returned;
        if (index == m_createObject)
            MadeValueNotes::note(engine, objectOf(returned), values);
        else if (returned.isObject() && !takeIncubation(engine, returned, values))
            pend(engine, returned, values);
        return result;
    }

private:
    // A call that makes without values, or that Qt refuses with a warning naming the
    // component's QML type, which Qt finds by the component's own class.
    int callAsQt(QObject *object, QMetaObject::Call call, int index, void **arguments,
                 bool withoutValues)
    {
        if (withoutValues)
            return object->qt_metacall(call, index, arguments);
        QObjectPrivate *d = QObjectPrivate::get(object);
        d->metaObject = nullptr;
        const int result = object->qt_metacall(call, index, arguments);
        d->metaObject = this;
        return result;
    }

    static void pend(QV4::ExecutionEngine *engine, const QV4::Value &incubator,
                     const QV4::Value &values)
    {
        Incubations &all = incubations();
        all.pending.emplace_back(new Incubation {engine->jsEngine(),
                                                 QV4::PersistentValue(engine, incubator),
                                                 QV4::PersistentValue(engine, values)});
        if (int(all.pending.size()) >= all.nextLook)
            ComponentCalls::takeFinishedIncubations();
    }

    QMetaObject *m_meta = nullptr; // lives as long as the process
    int m_createObject = -1;
    int m_incubateObject = -1;
};

void objectCreated(QObject *object)
{
    if (s_previousAddHook)
        reinterpret_cast<QHooks::AddQObjectCallback>(s_previousAddHook)(object);
    // Called in the constructor of QObject: the component's own data, made before it, tells
    // what the object becomes.
    QObjectPrivate *d = QObjectPrivate::get(object);
    if (!d || d->metaObject || typeid(*d) != typeid(QQmlComponentPrivate))
        return;
    // Never deleted: a component may outlive any owner it could have.
    static auto *watch = new ComponentCallWatch;
    d->metaObject = watch;
    // The engine makes no member table for an object with a meta-object of its own, and
    // JavaScript then finds none of a component's members (createObject, hasOwnProperty): it
    // gets its class's table, whose members the watch passes on unchanged.
    QQmlData *data = QQmlData::get(object, true);
    if (!data->propertyCache)
        data->propertyCache
                = QQmlMetaType::propertyCache(&QQmlComponent::staticMetaObject, -1, true);
}

// Called in the destructor of every QObject.
void objectEnded(QObject *object)
{
    MadeValueNotes::forgetEnded(object);
    if (s_previousRemoveHook)
        reinterpret_cast<QHooks::RemoveQObjectCallback>(s_previousRemoveHook)(object);
}
} // namespace

void ComponentCalls::watch()
{
    static const bool installed = [] {
        s_previousAddHook = qtHookData[QHooks::AddQObject];
        qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&objectCreated);
        s_previousRemoveHook = qtHookData[QHooks::RemoveQObject];
        qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(&objectEnded);
        return true;
    }();
    Q_UNUSED(installed)
}

void ComponentCalls::takeFinishedIncubations()
{
    Incubations &all = incubations();
    if (all.pending.empty())
        return;
    std::vector<std::unique_ptr<Incubation>> left;
    for (std::unique_ptr<Incubation> &pending : all.pending) {
        const Incubation &incubation = *pending;
        if (!incubation.engine)
            continue;
        QV4::ExecutionEngine *engine = incubation.engine->handle();
        if (!takeIncubation(engine, incubation.incubator.value(), incubation.values.value()))
            left.push_back(std::move(pending));
    }
    all.pending = std::move(left);
    all.nextLook = qMax(64, 2 * int(all.pending.size()));
}
