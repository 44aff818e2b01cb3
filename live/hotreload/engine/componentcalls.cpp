#include "engine/componentcalls.h"

#include "engine/madevaluenotes.h"
#include "engine/objecthooks.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlIncubator>

#include <algorithm>
#include <atomic>
#include <memory>
#include <typeinfo>
#include <vector>

// Qt 5.15 private API: the object creation hook, dynamic meta-objects, a component's data, the
// engine's data of an object and its member tables, the engine's list of incubations and an
// incubation's state, the arguments of a call from JavaScript, JavaScript values and the engine's
// table of names.
#include <private/qhooks_p.h>
#include <private/qmetaobjectbuilder_p.h>
#include <private/qobject_p.h>
#include <private/qqmlcomponent_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlincubator_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qv4engine_p.h>
#include <private/qv4identifiertable_p.h>
#include <private/qv4persistent_p.h>
#include <private/qv4qobjectwrapper_p.h>
#include <private/qv4scopedvalue_p.h>

#include <type_traits>

// A component is watched through the dynamic meta-object slot of its data, and given a member
// table of its class through its QML data. A component on its way out is left alone.
static_assert(std::is_same<decltype(QObjectData::metaObject), QDynamicMetaObjectData *>::value,
              "the dynamic meta-object of QObjectData changed");
static_assert(std::is_same<decltype(QObjectData::wasDeleted), uint>::value,
              "the deletion flag of QObjectData changed");
static_assert(std::is_same<decltype(QQmlData::propertyCache), QQmlPropertyCache *>::value,
              "the property cache of QQmlData changed");
static_assert(std::is_polymorphic<QQmlComponentPrivate>::value,
              "a component's data no longer tells its class");
// An incubation's state is found in the engine's list of incubations, by the list's base class.
static_assert(std::is_base_of<QQmlEnginePrivate::Incubator, QQmlIncubatorPrivate>::value,
              "the engine no longer lists incubations by their state");
static_assert(std::is_same<decltype(QQmlIncubatorPrivate::result), QPointer<QObject>>::value,
              "an incubation no longer keeps its object");

// Where a call from JavaScript that takes its arguments as they are puts what the method
// returns: QQmlV4Function keeps that member to itself and offers only to write it. An explicit
// instantiation may name any member, so the member is taken as Qt declares it, and the compiler
// holds it to that declaration: no copy of its layout can drift from Qt's.
namespace {
struct ReturnedSlot
{
    using Member = QV4::Value *QQmlV4Function::*;
};
ReturnedSlot::Member memberOf(ReturnedSlot);

template<typename Tag, typename Tag::Member member>
struct NamedMember
{
    friend typename Tag::Member memberOf(Tag) { return member; }
};
template struct NamedMember<ReturnedSlot, &QQmlV4Function::retVal>;

// What the call returned.
const QV4::Value &returnedBy(const QQmlV4Function &function)
{
    return *(function.*memberOf(ReturnedSlot()));
}

// An incubation begun with given values whose object was not made yet when the call returned.
struct Incubation
{
    QPointer<QJSEngine> engine; // an incubation of an engine that went is given up
    QV4::PersistentValue incubator; // what incubateObject returned; keeps the state alive
    QV4::PersistentValue values; // what it was handed
    // The incubation's own state, read without running script; null when the engine's list
    // could not tell which incubation the call began, and its incubator is asked instead.
    QQmlIncubatorPrivate *state = nullptr;
};

struct Incubations
{
    // Held by pointer: a script value's handle is never copied, which would take a new one.
    std::vector<std::unique_ptr<Incubation>> pending;
    // The pending incubations are looked at again only when there are twice as many as the
    // last look left: a making never walks the others, and finished ones do not pile up.
    int nextLook = 64;
};

// What the engine's list of incubations is like before a call that may begin one.
class IncubationList
{
public:
    explicit IncubationList(QV4::ExecutionEngine *engine)
        : m_engine(engine->qmlEngine() ? QQmlEnginePrivate::get(engine->qmlEngine()) : nullptr)
    {
        if (!m_engine)
            return;
        m_first = static_cast<QQmlIncubatorPrivate *>(m_engine->incubatorList.first());
        m_count = m_engine->incubatorCount;
    }

    // The state of the incubation that the call began and that still runs. The engine puts an
    // incubation that it runs asynchronously at the head of its list: it is the one entry in
    // front of the first before the call, unless others began or ended meanwhile, when none is
    // told.
    QQmlIncubatorPrivate *begun() const
    {
        if (!m_engine || m_engine->incubatorCount != m_count + 1
            || (m_first && !m_first->next.isInList()))
            return nullptr;
        QQmlEnginePrivate::Incubator *head = m_engine->incubatorList.first();
        if (!head || head == m_first.data()
            || decltype(m_engine->incubatorList)::next(head) != m_first.data())
            return nullptr;
        return static_cast<QQmlIncubatorPrivate *>(head);
    }

private:
    QQmlEnginePrivate *m_engine;
    // Held, so that no incubation begun during the call takes its place in memory.
    QExplicitlySharedDataPointer<QQmlIncubatorPrivate> m_first;
    unsigned int m_count = 0;
};

// Only the GUI thread, whose components alone are watched, touches the list.
Incubations &incubations()
{
    static Incubations all;
    return all;
}

bool onGuiThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

std::atomic<bool> s_watching {false};

// The object that the JavaScript value holds, if any.
QObject *objectOf(const QV4::Value &value)
{
    const auto *wrapper = value.as<QV4::QObjectWrapper>();
    return wrapper ? wrapper->object() : nullptr;
}

// A property of an incubator, read through the getter that the engine gives every incubator.
// Its name is looked up in the engine's table of names, where the incubators' own getters keep
// it: a new script string for each look would be made for every object incubated.
QV4::ReturnedValue incubatorProperty(QV4::Scope &scope, const QV4::Object &incubator,
                                     const QString &name)
{
    return incubator.get(scope.engine->identifierTable->asPropertyKey(name));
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

// The same for a pending incubation, from its state where it is known: a few reads, which a
// look at every pending incubation for each property a save asks about can afford.
bool takeIncubation(const Incubation &incubation)
{
    if (!incubation.engine)
        return true;
    QV4::ExecutionEngine *engine = incubation.engine->handle();
    if (!incubation.state)
        return takeIncubation(engine, incubation.incubator.value(), incubation.values.value());
    switch (incubation.state->calculateStatus()) {
    case QQmlIncubator::Loading:
        return false;
    case QQmlIncubator::Ready:
        MadeValueNotes::note(engine, incubation.state->result.data(), incubation.values.value());
        return true;
    default:
        return true;
    }
}

class ComponentCallWatch;

// The watch of each component class that made objects, by its class; never deleted, as a
// component may outlive any owner it could have.
struct ClassWatches
{
    QMutex lock; // a class is first seen on the thread that asks its component's meta-object
    QHash<const QMetaObject *, ComponentCallWatch *> byClass;
};

ClassWatches &classWatches()
{
    static auto *all = new ClassWatches;
    return *all;
}

ComponentCallWatch *watchOf(const QMetaObject *classMeta);

// The meta-object that a component gets on top of its class's: a copy of its class that passes
// every call on to the component, and notes what the objects made with given values took of
// them. One instance serves all components of a class. A component is given the watch of
// QQmlComponent as it is made, before its class is known; the first time its meta-object is
// asked for, a component of a subclass moves to the watch of its class.
class ComponentCallWatch : public QAbstractDynamicMetaObject
{
public:
    explicit ComponentCallWatch(const QMetaObject *classMeta)
        : m_class(classMeta)
    {
        QMetaObjectBuilder builder;
        builder.setClassName(classMeta->className());
        builder.setSuperClass(classMeta);
        builder.setFlags(QMetaObjectBuilder::DynamicMetaObject);
        m_meta = builder.toMetaObject();
        *static_cast<QMetaObject *>(this) = *m_meta;
        m_createObject
                = QQmlComponent::staticMetaObject.indexOfMethod("createObject(QQmlV4Function*)");
        m_incubateObject
                = QQmlComponent::staticMetaObject.indexOfMethod("incubateObject(QQmlV4Function*)");
    }

    QAbstractDynamicMetaObject *toDynamicMetaObject(QObject *object) override
    {
        if (m_class != &QQmlComponent::staticMetaObject || typeid(*object) == typeid(QQmlComponent))
            return this;
        return ofOwnClass(object);
    }
    // Shared: stays when a component goes.
    void objectDestroyed(QObject *) override { }

    int metaCall(QObject *object, QMetaObject::Call call, int index, void **arguments) override
    {
        if (call != QMetaObject::InvokeMetaMethod
            || (index != m_createObject && index != m_incubateObject) || !onGuiThread())
            return object->qt_metacall(call, index, arguments);
        auto *function = *reinterpret_cast<QQmlV4Function **>(arguments[1]);
        QV4::ExecutionEngine *engine = function->v4engine();
        QV4::Scope scope(engine);
        QV4::ScopedValue values(scope,
                                function->length() > 1 ? (*function)[1] : QV4::Encode::undefined());
        const bool givesValues = values->as<QV4::Object>() && !values->as<QV4::ArrayObject>();
        if (!givesValues)
            return callAsQt(object, call, index, arguments, values->isNullOrUndefined());
        if (index == m_createObject) {
            const int result = object->qt_metacall(call, index, arguments);
            MadeValueNotes::note(engine, objectOf(returnedBy(*function)), values);
            return result;
        }
        const IncubationList before(engine);
        const int result = object->qt_metacall(call, index, arguments);
        const QV4::Value &returned = returnedBy(*function);
        if (returned.isObject() && !takeIncubation(engine, returned, values))
            pend(engine, returned, values, before.begun());
        return result;
    }

private:
    // The watch of the component's own class, which it keeps from now on. A component that is
    // on its way out, or whose meta-object another thread asks for first, keeps this one.
    ComponentCallWatch *ofOwnClass(QObject *object)
    {
        QObjectPrivate *d = QObjectPrivate::get(object);
        if (d->wasDeleted || object->thread() != QThread::currentThread())
            return this;
        // Without a meta-object of its own the component answers with its class's.
        d->metaObject = nullptr;
        const QMetaObject *classMeta = object->metaObject();
        if (!classMeta->inherits(&QQmlComponent::staticMetaObject)) {
            d->metaObject = this;
            return this;
        }
        ComponentCallWatch *own = watchOf(classMeta);
        d->metaObject = own;
        // The engine gave the component QQmlComponent's member table as it was made; JavaScript
        // finds its class's members in its class's table.
        QQmlData *data = QQmlData::get(object);
        if (data && data->propertyCache && data->propertyCache->firstCppMetaObject() == m_class) {
            data->propertyCache->release();
            data->propertyCache = QQmlMetaType::propertyCache(classMeta, -1, true);
        }
        return own;
    }

    // A call that makes without values, or that Qt refuses with a warning naming the
    // component's QML type, which Qt finds by the component's own class.
    int callAsQt(QObject *object, QMetaObject::Call call, int index, void **arguments,
                 bool withoutValues)
    {
        if (withoutValues)
            return object->qt_metacall(call, index, arguments);
        QObjectPrivate *d = QObjectPrivate::get(object);
        QDynamicMetaObjectData *watch = d->metaObject;
        d->metaObject = nullptr;
        const int result = object->qt_metacall(call, index, arguments);
        d->metaObject = watch;
        return result;
    }

    static void pend(QV4::ExecutionEngine *engine, const QV4::Value &incubator,
                     const QV4::Value &values, QQmlIncubatorPrivate *state)
    {
        Incubations &all = incubations();
        all.pending.emplace_back(new Incubation {engine->jsEngine(),
                                                 QV4::PersistentValue(engine, incubator),
                                                 QV4::PersistentValue(engine, values), state});
        if (int(all.pending.size()) >= all.nextLook)
            ComponentCalls::takeFinishedIncubations();
    }

    const QMetaObject *m_class;
    QMetaObject *m_meta = nullptr; // lives as long as the process
    int m_createObject = -1;
    int m_incubateObject = -1;
};

ComponentCallWatch *watchOf(const QMetaObject *classMeta)
{
    ClassWatches &all = classWatches();
    QMutexLocker locker(&all.lock);
    ComponentCallWatch *&watch = all.byClass[classMeta];
    if (!watch)
        watch = new ComponentCallWatch(classMeta);
    return watch;
}
} // namespace

void ComponentCalls::watch()
{
    if (ObjectHooks::install())
        s_watching.store(true, std::memory_order_release);
}

void ComponentCalls::objectMade(QObject *object)
{
    if (!s_watching.load(std::memory_order_relaxed))
        return;
    // Called in the constructor of QObject: the component's own data, made before it, tells
    // what the object becomes. A worker thread's components are no reload's.
    QObjectPrivate *d = QObjectPrivate::get(object);
    if (!d || d->metaObject || typeid(*d) != typeid(QQmlComponentPrivate) || !onGuiThread())
        return;
    d->metaObject = watchOf(&QQmlComponent::staticMetaObject);
    // The engine makes no member table for an object with a meta-object of its own, and
    // JavaScript then finds none of a component's members (createObject, hasOwnProperty): it
    // gets QQmlComponent's table, whose members the watch passes on unchanged; a subclass's
    // component gets its class's when its class is known.
    QQmlData *data = QQmlData::get(object, true);
    if (!data->propertyCache)
        data->propertyCache
                = QQmlMetaType::propertyCache(&QQmlComponent::staticMetaObject, -1, true);
}
void ComponentCalls::takeFinishedIncubations()
{
    Incubations &all = incubations();
    if (all.pending.empty() || !onGuiThread())
        return;
    // Those still running stay, in their order; finished ones are taken once and leave.
    const auto taken = std::remove_if(
            all.pending.begin(), all.pending.end(),
            [](const std::unique_ptr<Incubation> &pending) { return takeIncubation(*pending); });
    all.pending.erase(taken, all.pending.end());
    all.nextLook = qMax(64, 2 * int(all.pending.size()));
}
