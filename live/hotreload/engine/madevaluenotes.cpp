#include "engine/madevaluenotes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QThread>
#include <QtCore/QVarLengthArray>
#include <QtQml/QJSValue>
#include <QtQml/QQmlProperty>

// Qt 5.15 private API: JavaScript objects and their properties, a script value's own value, the
// bindings of a property.
#include <private/qjsvalue_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qv4functionobject_p.h>
#include <private/qv4objectiterator_p.h>
#include <private/qv4qobjectwrapper_p.h>
#include <private/qv4scopedvalue_p.h>

#include <mutex>

static_assert(QT_VERSION >= QT_VERSION_CHECK(5, 15, 0) && QT_VERSION < QT_VERSION_CHECK(5, 16, 0),
              "values, objects and compiled declarations are read as Qt 5.15 lays them out");

namespace {
// What the object was given when it was made.
struct MadeNote
{
    struct Given
    {
        QString name;
        QVariant value; // as the program gave it
        bool bound = false; // a binding was given instead of a value
    };
    QVarLengthArray<Given, 4> given; // one allocation for the few values a making mostly gives
};

// The notes of the objects alive, by object. They are kept beside the objects, not in them:
// an object's user data would give each made object a block of Qt's own beside it, and a
// running game's writes to those objects then cost more (the made values bench shows it). The
// end of an object takes its note with it (forgetEnded), so a note lives no longer than its
// object, and the table holds no more than the objects alive that were made with values.
struct Notes
{
    // Objects may end on any thread. A standard mutex: a thread sanitizer sees what its locking
    // orders, which it cannot see of a QMutex in a Qt built without it.
    std::mutex lock;
    QHash<const QObject *, MadeNote *> byObject;
    QAtomicInt count; // read without the lock by every object's end
};

// Never destroyed: objects that Qt's own exit handlers destroy after the program's statics
// have gone still end through forgetEnded.
Notes &notes()
{
    static Notes *all = new Notes;
    return *all;
}

MadeNote *noteOf(const QObject *object)
{
    Notes &all = notes();
    if (all.count.loadRelaxed() == 0)
        return nullptr;
    const std::lock_guard<std::mutex> locker(all.lock);
    return all.byObject.value(object);
}

// Replaces the object's note (none: forgets the object's note).
void setNote(const QObject *object, MadeNote *note)
{
    Notes &all = notes();
    MadeNote *old = nullptr;
    {
        const std::lock_guard<std::mutex> locker(all.lock);
        old = note ? all.byObject.value(object) : all.byObject.take(object);
        if (note)
            all.byObject.insert(object, note);
        all.count.storeRelaxed(all.byObject.size());
    }
    delete old; // outside the lock: what the values held may end objects in turn
}

// The engine does not let others ask for the classes of its objects: they are told by name.
bool ofClass(const QV4::Object &object, const char *className)
{
    return qstrcmp(object.vtable()->className, className) == 0;
}

bool isProxy(const QV4::Object &object)
{
    return ofClass(object, "ProxyObject") || ofClass(object, "ProxyFunctionObject");
}

// What Qt.binding returns.
bool isBinding(const QV4::Value &value)
{
    const auto *function = value.as<QV4::FunctionObject>();
    return function && ofClass(*function, "QQmlBindingFunction");
}

bool covers(const QString &given, const QString &name)
{
    return name == given || (name.startsWith(given) && name.at(given.size()) == QLatin1Char('.'));
}

// Two property values alike: objects by identity, the rest as QVariant compares them.
bool sameValue(const QVariant &left, const QVariant &right)
{
    const bool leftObject = QMetaType::typeFlags(left.userType()) & QMetaType::PointerToQObject;
    const bool rightObject = QMetaType::typeFlags(right.userType()) & QMetaType::PointerToQObject;
    if (leftObject || rightObject)
        return leftObject == rightObject
                && qvariant_cast<QObject *>(left) == qvariant_cast<QObject *>(right);
    return left == right;
}

// What a property holds when it took the given value: the value as the engine converts it for
// the property's type.
bool holds(const QVariant &held, QVariant given)
{
    if (given.userType() != held.userType() && !given.convert(held.userType()))
        return false;
    return sameValue(given, held);
}

// The note of one given value: what it was, looked at without running anything of the
// program; nothing of the made object is looked up until a save asks.
MadeNote::Given givenValue(QV4::ExecutionEngine *engine, QObject *made, const QString &name,
                           const QV4::Property &given, QV4::PropertyAttributes attributes)
{
    MadeNote::Given note;
    note.name = name;
    if (attributes.isAccessor()) {
        // A getter is not run again: the object holds what it returned, unless it threw.
        note.value = QQmlProperty::read(made, name);
    } else if (isBinding(given.value)) {
        note.bound = true;
    } else if (const auto *wrapper = given.value.as<QV4::QObjectWrapper>()) {
        note.value = QVariant::fromValue(wrapper->object());
    } else {
        note.value = engine->toVariant(given.value, -1, false);
    }
    return note;
}

// Whether the files of units exist, while remembered.
struct RememberedFiles
{
    int depth = 0;
    QHash<QUrl, bool> exists;
};
thread_local RememberedFiles t_files;

bool isProjectFile(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    if (t_files.depth == 0)
        return QFileInfo::exists(url.toLocalFile());
    const auto known = t_files.exists.constFind(url);
    if (known != t_files.exists.constEnd())
        return known.value();
    return *t_files.exists.insert(url, QFileInfo::exists(url.toLocalFile()));
}
} // namespace

void MadeValueNotes::note(QV4::ExecutionEngine *engine, QObject *made, const QV4::Value &values)
{
    // The project's objects live on the GUI thread; a worker's are no reload's.
    if (!made || QThread::currentThread() != qApp->thread())
        return;
    QV4::Scope scope(engine);
    QV4::ScopedObject object(scope, values);
    auto *note = new MadeNote;
    // A Proxy's values are not looked at: that would run its traps.
    QV4::ObjectIterator it(scope, object && !isProxy(*object) ? object.getPointer() : nullptr,
                           QV4::ObjectIterator::EnumerableOnly);
    QV4::ScopedProperty property(scope);
    QV4::PropertyAttributes attributes;
    while (true) {
        const QV4::PropertyKey key = it.next(property, &attributes);
        if (!key.isValid())
            break;
        note->given.append(givenValue(engine, made, key.toQString(), *property, attributes));
    }
    if (note->given.isEmpty()) {
        delete note;
        note = nullptr;
    }
    // An object made again without values keeps no note of its last making.
    if (note || noteOf(made))
        setNote(made, note);
}

void MadeValueNotes::forgetEnded(const QObject *object)
{
    // Every object of the process ends through here: one that was never made with values
    // costs a read of the count, or a look-up while some are noted.
    if (notes().count.loadRelaxed() != 0)
        setNote(object, nullptr);
}

void MadeValueNotes::rememberFiles()
{
    ++t_files.depth;
}

void MadeValueNotes::forgetFiles()
{
    if (--t_files.depth == 0)
        t_files.exists.clear();
}

bool MadeValueNotes::declaredByMadeText(QObject *object, const QString &name)
{
    const QQmlData *data = QQmlData::get(object);
    if (!data || !data->outerContext || !data->outerContext->typeCompilationUnit)
        return false;
    const QV4::ExecutableCompilationUnit *unit = data->outerContext->typeCompilationUnit.data();
    if (isProjectFile(unit->finalUrl()))
        return false;
    const QString group = name.section(QLatin1Char('.'), 0, 0);
    for (int i = 0; i < unit->objectCount(); ++i) {
        const QV4::CompiledData::Object *declared = unit->objectAt(i);
        if (declared->location.line != data->lineNumber
            || declared->location.column != data->columnNumber)
            continue;
        const QV4::CompiledData::Binding *binding = declared->bindingTable();
        for (quint32 b = 0; b < declared->nBindings; ++b, ++binding) {
            if (unit->stringAt(int(binding->propertyNameIndex)) == group)
                return true;
        }
        return false;
    }
    return false;
}

void MadeValueNotes::noteAgain(QObject *object, const QJSValue &values)
{
    QV4::ExecutionEngine *engine = QJSValuePrivate::engine(&values);
    const QV4::Value *value = QJSValuePrivate::getValue(&values);
    if (object && engine && value)
        note(engine, object, *value);
}

bool MadeValueNotes::stillGiven(QObject *object, const QString &name)
{
    const MadeNote *note = object ? noteOf(object) : nullptr;
    if (!note)
        return false;
    for (const MadeNote::Given &given : note->given) {
        if (!covers(given.name, name))
            continue;
        // Still what it was given, unless Qt refused the value or code wrote another since; a
        // bound value has its binding until code writes it.
        const QQmlProperty property(object, given.name);
        if (!property.isValid() || property.isSignalProperty())
            return false;
        if (given.bound)
            return QQmlPropertyPrivate::binding(property);
        return holds(property.read(), given.value);
    }
    return false;
}
