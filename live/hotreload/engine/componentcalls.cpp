#include "kept/madevalues.h"
#include "kept/madevalues_p.h"

#include <QtCore/QPointer>
#include <QtCore/QVector>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlIncubator>

#include <typeinfo>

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

// An incubation begun with given values whose object is not made yet.
struct Incubation
{
    QPointer<QJSEngine> engine; // an incubation of an engine that went is given up
    QV4::PersistentValue incubator; // what incubateObject returned
    QStringList names;
};

QVector<Incubation> &incubations()
{
    static QVector<Incubation> pending;
    return pending;
}

quintptr s_previousAddHook = 0;

// The object that the JavaScript value holds, if any.
QObject *objectOf(const QV4::Value &value)
{
    const auto *wrapper = value.as<QV4::QObjectWrapper>();
    return wrapper ? wrapper->object() : nullptr;
}

// Made (true, with the object noted), failed or given up (true), or still incubating (false).
bool takeIncubation(const Incubation &incubation)
{
    if (!incubation.engine)
        return true;
    QV4::Scope scope(incubation.engine->handle());
    QV4::ScopedObject incubator(scope, incubation.incubator.value());
    if (!incubator)
        return true;
    QV4::ScopedString name(scope, scope.engine->newString(QStringLiteral("object")));
    QV4::ScopedValue made(scope, incubator->get(name));
    if (QObject *object = objectOf(made)) {
        MadeValues::note(object, incubation.names);
        return true;
    }
    name = scope.engine->newString(QStringLiteral("status"));
    QV4::ScopedValue status(scope, incubator->get(name));
    scope.engine->hasException = false;
    return status->toInt32() != QQmlIncubator::Loading;
}

// The meta-object that every component gets on top of its class's: it passes every call on to
// the component, and notes what the calls that make an object with given values gave it.
// One instance serves all components.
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
        const QStringList names = function->length() > 1
                ? MadeValueNames::of(function->v4engine(), (*function)[1])
                : QStringList();
        const int result = object->qt_metacall(call, index, arguments);
        if (names.isEmpty())
            return result;
        const QV4::Value &returned = *reinterpret_cast<V4FunctionData *>(function)->returned;
        if (index == m_createObject) {
            MadeValues::note(objectOf(returned), names);
        } else if (returned.isObject()) {
            incubations().append({function->v4engine()->jsEngine(),
                                  QV4::PersistentValue(function->v4engine(), returned), names});
            ComponentCalls::takeFinishedIncubations();
        }
        return result;
    }

private:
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
} // namespace

void ComponentCalls::watch()
{
    static const bool installed = [] {
        s_previousAddHook = qtHookData[QHooks::AddQObject];
        qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&objectCreated);
        return true;
    }();
    Q_UNUSED(installed)
}

void ComponentCalls::takeFinishedIncubations()
{
    QVector<Incubation> &pending = incubations();
    for (int i = pending.size() - 1; i >= 0; --i) {
        if (takeIncubation(pending.at(i)))
            pending.removeAt(i);
    }
}
