/*
 * Compares the field names of a keyed model's first record with the roles the running model has,
 * and throws when they differ. Other objects, other properties and models with explicit fields
 * pass untouched, as do empty records or a model without roles.
 */
#include "keyedmodelroles.h"

#include "hot_reload_exception.h"
#include "qmltypenames.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>
#include <QtQml/QQmlProperty>

#include <algorithm>

namespace {
// The model's roles in their order.
QStringList rolesOf(const QAbstractItemModel &model)
{
    // The hash has no order, so the role ids are sorted first and the names follow them.
    const QHash<int, QByteArray> names = model.roleNames();
    QList<int> ids = names.keys();
    std::sort(ids.begin(), ids.end());
    QStringList roles;
    for (int id : ids)
        roles << QString::fromUtf8(names.value(id));
    return roles;
}

QVariantList recordsOf(const QVariant &value)
{
    // A JavaScript array can arrive wrapped in a QJSValue, which has to become a plain variant
    // before it can be read as a list.
    if (value.userType() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant().toList();
    return value.toList();
}
} // namespace

void KeyedModelRoles::check(const QQmlProperty &property)
{
    auto *model = qobject_cast<QAbstractItemModel *>(property.object());
    if (!model || property.name() != QLatin1String("source"))
        return;
    // What makes a model keyed: records in a list, a key field, and fields that, when given,
    // are its roles.
    const QVariant keyField = model->property("keyField");
    const QVariant fields = model->property("fields");
    if (!keyField.isValid() || !fields.isValid() || !fields.toStringList().isEmpty())
        return;
    const QVariantList records = recordsOf(property.read());
    // Map keys come out sorted: a record written as {b, a} gives [a, b]. The comparison below
    // depends on order, so roles numbered b, a would differ.
    const QStringList fresh = records.isEmpty() ? QStringList() : records.first().toMap().keys();
    const QStringList running = rolesOf(*model);
    if (fresh.isEmpty() || running.isEmpty() || fresh == running)
        return;
    throw hot_reload_exception(
            QStringLiteral("the records given to %1 have the fields %2 where its rows have the "
                           "roles %3, which it keeps for every source; a fresh start makes its "
                           "roles from the new records; reloading in full")
                    .arg(QmlTypeNames::of(model), fresh.join(QLatin1String(", ")),
                         running.join(QLatin1String(", "))));
}
