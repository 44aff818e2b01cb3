#include "kept/madevalues.h"

#include "kept/madevalues_p.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <QtCore/QThread>

// Qt 5.15 private API: JavaScript objects.
#include <private/qv4objectiterator_p.h>
#include <private/qv4scopedvalue_p.h>

namespace {
// By made object: the names of the values it was given. An entry leaves with its object.
QHash<const QObject *, QStringList> &givenNames()
{
    static QHash<const QObject *, QStringList> names;
    return names;
}

// The property that a given name writes: the group of a grouped one (font of font.pixelSize).
QMetaProperty writtenProperty(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    return meta->property(meta->indexOfProperty(name.section(QLatin1Char('.'), 0, 0).toUtf8()));
}

bool covers(const QStringList &names, const QString &name)
{
    for (const QString &given : names) {
        if (name == given || (name.startsWith(given) && name.at(given.size()) == QLatin1Char('.')))
            return true;
    }
    return false;
}
} // namespace

QStringList MadeValueNames::of(QV4::ExecutionEngine *engine, QV4::ReturnedValue values)
{
    QStringList names;
    QV4::Scope scope(engine);
    QV4::ScopedObject object(scope, values);
    if (!object)
        return names;
    QV4::ObjectIterator it(scope, object, QV4::ObjectIterator::EnumerableOnly);
    QV4::ScopedString name(scope);
    QV4::ScopedValue value(scope);
    while (true) {
        name = it.nextPropertyNameAsString(value);
        if (!name)
            break;
        names.append(name->toQString());
    }
    return names;
}

void MadeValues::watch()
{
    ComponentCalls::watch();
}

void MadeValues::note(QObject *object, const QStringList &names)
{
    // The project's objects live on the GUI thread; a worker's are no reload's.
    if (!object || names.isEmpty() || QThread::currentThread() != qApp->thread())
        return;
    QHash<const QObject *, QStringList> &table = givenNames();
    if (!table.contains(object))
        QObject::connect(object, &QObject::destroyed, [object] { givenNames().remove(object); });
    table.insert(object, names);
    const QMetaMethod written = MadeValueWrites::staticMetaObject.method(
            MadeValueWrites::staticMetaObject.indexOfSlot("written()"));
    for (const QString &name : names) {
        const QMetaProperty property = writtenProperty(object, name);
        if (property.hasNotifySignal())
            QObject::connect(object, property.notifySignal(), MadeValueWrites::instance(), written,
                             Qt::UniqueConnection);
    }
}

MadeValueWrites *MadeValueWrites::instance()
{
    // Never deleted: made objects stay connected to it until they go.
    static auto *writes = new MadeValueWrites;
    return writes;
}

void MadeValueWrites::written()
{
    QObject *object = sender();
    const auto found = givenNames().find(object);
    if (found == givenNames().end())
        return;
    const int signal = senderSignalIndex();
    found->erase(std::remove_if(found->begin(), found->end(),
                                [object, signal](const QString &name) {
                                    return writtenProperty(object, name).notifySignalIndex()
                                            == signal;
                                }),
                 found->end());
    if (!found->isEmpty())
        return;
    givenNames().erase(found);
    QObject::disconnect(object, nullptr, this, nullptr);
}

bool MadeValues::given(QObject *object, const QString &name)
{
    if (!object)
        return false;
    ComponentCalls::takeFinishedIncubations();
    const auto found = givenNames().constFind(object);
    return found != givenNames().constEnd() && covers(*found, name);
}
