#include "jsonrecords.h"

namespace {
// The value a variant holds, found without a call into the library: records are compared role
// by role, for every paired record of a patch.
const void *heldValue(const QVariant::Private &d)
{
    return d.is_shared ? d.data.shared->ptr : static_cast<const void *>(&d.data.ptr);
}

// Equal values; texts shared by both sides, as those read from the same script string are, are
// equal without a comparison of their characters.
bool sameValue(const QVariant &a, const QVariant &b)
{
    const QVariant::Private &da = a.data_ptr();
    const QVariant::Private &db = b.data_ptr();
    if (da.type != db.type)
        return a == b;
    switch (da.type) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::QString: {
        const QString &textA = *static_cast<const QString *>(heldValue(da));
        const QString &textB = *static_cast<const QString *>(heldValue(db));
        return textA.isSharedWith(textB) || textA == textB;
    }
    case QMetaType::Int:
        return *static_cast<const int *>(heldValue(da)) == *static_cast<const int *>(heldValue(db));
    case QMetaType::Bool:
        return *static_cast<const bool *>(heldValue(da))
                == *static_cast<const bool *>(heldValue(db));
    default:
        return a == b;
    }
}
} // namespace

JsonRecords::JsonRecords(int roleCount, int count)
    : m_roleCount(roleCount)
    , m_count(count)
    , m_values(roleCount * count)
{
}

void JsonRecords::setFields(int record, const QVariantMap &fields, const QStringList &roles)
{
    QVariantMap others = fields;
    QVariant *roleValues = values(record);
    for (int i = 0; i < roles.size(); ++i) {
        const auto it = others.find(roles.at(i));
        if (it == others.end()) {
            roleValues[i] = QVariant();
            continue;
        }
        roleValues[i] = *it;
        others.erase(it);
    }
    if (others.isEmpty())
        m_others.remove(record);
    else
        m_others.insert(record, others);
}

QVariantMap JsonRecords::toMap(int record, const QStringList &roles) const
{
    QVariantMap map = m_others.value(record);
    for (int i = 0; i < m_roleCount; ++i) {
        const QVariant &roleValue = value(record, i);
        if (roleValue.isValid())
            map.insert(roles.at(i), roleValue);
    }
    return map;
}

QVariant JsonRecords::field(int record, const QString &name, int role) const
{
    return role >= 0 ? value(record, role) : m_others.value(record).value(name);
}

bool JsonRecords::same(int record, const JsonRecords &others, int other, QVector<bool> *roles) const
{
    bool same = true;
    const QVariant *values = m_values.constData() + record * m_roleCount;
    const QVariant *otherValues = others.m_values.constData() + other * others.m_roleCount;
    bool *differs = roles->data();
    for (int i = 0; i < m_roleCount; ++i) {
        differs[i] = !sameValue(values[i], otherValues[i]);
        same = same && !differs[i];
    }
    if (m_others.isEmpty() && others.m_others.isEmpty())
        return same;
    return same && m_others.value(record) == others.m_others.value(other);
}
