/*
 * Connects each keyed model found under the root at construction to one slot, which only collects
 * the senders. check() empties that list and compares, for each model still alive, the keys of its
 * first record with its running role names. The first model that differs ends the check with an
 * exception.
 */
#include "kept/keyedmodelroles.h"
#include "kept/keyedmodelroles_p.h"

#include "log/hot_reload_exception.h"
#include "engine/qmltypenames.h"
#include "matching/listmodelrows.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QMetaMethod>
#include <QtCore/QVariant>

namespace {
void checkModel(const QAbstractItemModel &model)
{
    if (!model.property("fields").toStringList().isEmpty())
        return; // the fields given are the roles, whatever the records hold
    const QVariantList records = model.property("source").toList();
    // Only the first record counts, and a QVariantMap gives its keys sorted: {y, x} reads as x, y.
    const QStringList fresh = records.isEmpty() ? QStringList() : records.first().toMap().keys();
    const QStringList running = ListModelRows::roleNames(model);
    if (fresh.isEmpty() || running.isEmpty() || fresh == running)
        return;
    throw hot_reload_exception(
            QStringLiteral("the records given to %1 have the fields %2 where its rows have the "
                           "roles %3, which it keeps for every source; a fresh start makes its "
                           "roles from the new records; reloading in full")
                    .arg(QmlTypeNames::of(&model), fresh.join(QLatin1String(", ")),
                         running.join(QLatin1String(", "))));
}
} // namespace

void KeyedModelWatch::sourceWritten()
{
    QObject *model = sender();
    if (!written.contains(model))
        written.append(model);
}

KeyedModelRoles::KeyedModelRoles(QObject *liveRoot)
    : m_watch(new KeyedModelWatch)
{
    // Looked up by text: renaming the slot still compiles, but gives index -1 and no connection.
    const QMetaMethod slot
            = m_watch->metaObject()->method(m_watch->metaObject()->indexOfSlot("sourceWritten()"));
    RuntimeLookUp::iterateKind(
            liveRoot, RuntimeLookUp::Kind::KeyedModel, [this, &slot](QObject *object) {
                const QMetaObject *type = object->metaObject();
                QObject::connect(object, type->method(type->indexOfSignal("sourceChanged()")),
                                 m_watch.data(), slot);
            });
}

// Defined here, where KeyedModelWatch is complete, as QScopedPointer needs to delete it.
KeyedModelRoles::~KeyedModelRoles() = default;

void KeyedModelRoles::check() const
{
    const QVector<QPointer<QObject>> written = m_watch->written;
    // Cleared before the loop, so that a throw leaves no models noted for the next check.
    m_watch->written.clear();
    for (const QPointer<QObject> &object : written) {
        // A model destroyed since reads as null here and is skipped.
        if (auto *model = qobject_cast<QAbstractItemModel *>(object.data()))
            checkModel(*model);
    }
}
