/*
 * Splits a map into values placed by role index and a remainder, and merges them back given the
 * same role list.
 */
#include "jsonrecord.h"

JsonRecord JsonRecord::fromMap(const QVariantMap &map, const QStringList &roles)
{
    JsonRecord record;
    record.values.resize(roles.size());
    record.others = map;
    for (int i = 0; i < roles.size(); ++i) {
        const auto it = record.others.find(roles.at(i));
        if (it == record.others.end())
            continue;
        record.values[i] = *it;
        // Erased so that others keeps only non-role fields: roles a, b with {a: 1, c: 2} give
        // values [1, invalid] and others {c: 2}.
        record.others.erase(it);
    }
    return record;
}

QVariantMap JsonRecord::toMap(const QStringList &roles) const
{
    QVariantMap map = others;
    for (int i = 0; i < values.size(); ++i) {
        // Without this check an absent field would come back as a key.
        if (values.at(i).isValid())
            map.insert(roles.at(i), values.at(i));
    }
    return map;
}

QVariant JsonRecord::field(const QString &name, int role) const
{
    return role >= 0 ? values.value(role) : others.value(name);
}
