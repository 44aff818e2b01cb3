#include "jsonrecords.h"

#include <QtCore/qhashfunctions.h>

namespace {
// The value a variant holds, found without a call into the library: records are compared role
// by role, for every paired record of a patch.
const void *heldValue(const QVariant::Private &d)
{
    return d.is_shared ? d.data.shared->ptr : static_cast<const void *>(&d.data.ptr);
}

// The text a variant holds, null where it holds none.
const QString *heldText(const QVariant &value)
{
    const QVariant::Private &d = value.data_ptr();
    return d.type == QMetaType::QString ? static_cast<const QString *>(heldValue(d)) : nullptr;
}

// The hash of a record's key, never 0, which marks a record without one. A null text and an
// empty one hash alike: they are the same key.
uint hashOfKey(const QString &key)
{
    const uint hash = qHash(key);
    return hash != 0 ? hash : 1;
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

void JsonRecords::keyByRole(int role)
{
    m_keyRole = role;
    m_keyHashes.clear();
    m_keyTexts.clear();
    m_keyTextsApart = false;
    m_keyHashes.reserve(m_count);
}

void JsonRecords::addKeys()
{
    while (keyCount() < m_count)
        addKey();
}

void JsonRecords::keyByTexts(const QVector<QString> &texts)
{
    Q_ASSERT(texts.size() == m_count);
    m_keyRole = -1;
    m_keyTexts = texts;
    m_keyTextsApart = true;
    m_keyHashes.clear();
    m_keyHashes.reserve(texts.size());
    for (const QString &text : texts)
        m_keyHashes.append(text.isNull() ? 0 : hashOfKey(text));
}

void JsonRecords::addKey()
{
    Q_ASSERT(m_keyRole >= 0 && keyCount() < m_count);
    const int record = keyCount();
    const QVariant &value = this->value(record, m_keyRole);
    if (!m_keyTextsApart) {
        const QString *text = heldText(value);
        if (text || !value.isValid()) {
            // A missing value leaves the record without a key.
            m_keyHashes.append(text ? hashOfKey(*text) : 0);
            return;
        }
        // The first key that is no text: from here on every key is kept apart as a text.
        m_keyTextsApart = true;
        m_keyTexts.reserve(m_count);
        for (int i = 0; i < record; ++i) {
            const QString *text = heldText(this->value(i, m_keyRole));
            m_keyTexts.append(text ? *text : QString());
        }
    }
    m_keyTexts.append(keyOf(value));
    m_keyHashes.append(m_keyTexts.last().isNull() ? 0 : hashOfKey(m_keyTexts.last()));
}

const QString &JsonRecords::keyText(int record) const
{
    Q_ASSERT(m_keyHashes.at(record) != 0);
    if (m_keyTextsApart)
        return m_keyTexts.at(record);
    // A keyed record's key role holds a text.
    return *heldText(value(record, m_keyRole));
}

QString JsonRecords::keyOf(const QVariant &value)
{
    if (const QString *text = heldText(value))
        return text->isNull() ? QStringLiteral("") : *text;
    // A missing value, or null, leaves a record unkeyed.
    if (value.isNull())
        return QString();
    QString key = value.toString();
    // An empty text is a key like any other; only a missing value leaves a record unkeyed.
    return key.isNull() ? QStringLiteral("") : key;
}
