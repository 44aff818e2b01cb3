/*
 * Stores a row object as a sorted name list and a value list in step with it, so that a lookup is
 * a binary search and rows of the same shape can share one name list. Both constructors feed
 * adopt, which decides on sharing; other values go to m_other unchanged. Position i must mean the
 * same property in both lists, and the names must stay sorted.
 */
#include "qmlkxtablerow.h"

#include <algorithm>

namespace {
// These overloads let adopt read names and values alike from map iterators and from pointers to
// pairs.
const QString &nameOf(QVariantMap::const_iterator it)
{
    return it.key();
}
const QVariant &valueOf(QVariantMap::const_iterator it)
{
    return it.value();
}
const QString &nameOf(const QPair<QString, QVariant> *it)
{
    return it->first;
}
const QVariant &valueOf(const QPair<QString, QVariant> *it)
{
    return it->second;
}
} // namespace

// Values are copied while the names are compared with the neighbour's, and a second pass builds a
// new name list only on a mismatch. With neighbour names a, b and row names a, c, position 1
// differs, so the row gets its own list.
template<typename Iterator>
void QmlKXTableRow::adopt(Iterator begin, Iterator end, int count, const QmlKXTableRow *neighbour)
{
    m_isMap = true;
    m_values.reserve(count);
    bool sameNames = neighbour && neighbour->m_isMap && neighbour->m_keys.size() == count;
    int position = 0;
    for (Iterator it = begin; it != end; ++it, ++position) {
        if (sameNames && neighbour->m_keys.at(position) != nameOf(it))
            sameNames = false;
        m_values.append(valueOf(it));
    }
    if (sameNames) {
        m_keys = neighbour->m_keys;
        return;
    }
    m_keys.reserve(count);
    for (Iterator it = begin; it != end; ++it)
        m_keys.append(nameOf(it));
}

QmlKXTableRow::QmlKXTableRow(const QVariant &row, const QmlKXTableRow *neighbour)
{
    if (row.userType() != QMetaType::QVariantMap) {
        m_other = row;
        return;
    }
    // The cast relies on the type check above. A QVariantMap iterates in key order, which gives
    // adopt its sorted input.
    const QVariantMap &map = *static_cast<const QVariantMap *>(row.constData());
    adopt(map.cbegin(), map.cend(), map.size(), neighbour);
}

QmlKXTableRow::QmlKXTableRow(Properties &properties, const QmlKXTableRow *neighbour)
{
    // Sorts the caller's array in place.
    std::sort(properties.begin(), properties.end(),
              [](const QPair<QString, QVariant> &a, const QPair<QString, QVariant> &b) {
                  return a.first < b.first;
              });
    adopt(properties.cbegin(), properties.cend(), properties.size(), neighbour);
}

QVector<QmlKXTableRow> QmlKXTableRow::fromList(const QVariantList &rows)
{
    QVector<QmlKXTableRow> result;
    result.reserve(rows.size());
    for (const QVariant &row : rows)
        result.append(QmlKXTableRow(row, result.isEmpty() ? nullptr : &result.constLast()));
    return result;
}

QVariantList QmlKXTableRow::toList(const QVector<QmlKXTableRow> &rows)
{
    QVariantList result;
    result.reserve(rows.size());
    for (const QmlKXTableRow &row : rows)
        result.append(row.toVariant());
    return result;
}

// With names age, name and a hint of 0, looking for "name" misses at 0, finds it at 1 and sets the
// hint to 1, so the next row of that shape hits at once. A failed search leaves the hint alone.
const QVariant *QmlKXTableRow::find(const QString &property, int *hint) const
{
    if (hint && *hint >= 0 && *hint < m_keys.size() && m_keys.at(*hint) == property)
        return &m_values.at(*hint);
    const auto found = std::lower_bound(m_keys.cbegin(), m_keys.cend(), property);
    if (found == m_keys.cend() || *found != property)
        return nullptr;
    const int position = int(found - m_keys.cbegin());
    if (hint)
        *hint = position;
    return &m_values.at(position);
}

void QmlKXTableRow::setValue(const QString &property, const QVariant &value)
{
    if (!m_isMap) {
        // A value that is no object becomes an object holding just this property.
        m_isMap = true;
        m_other = QVariant();
    }
    const auto found = std::lower_bound(m_keys.cbegin(), m_keys.cend(), property);
    const int position = int(found - m_keys.cbegin());
    if (found != m_keys.cend() && *found == property) {
        m_values[position] = value;
        return;
    }
    // Inserting b into a, c puts it at position 1 in both lists. The name list detaches first if
    // shared, so neighbouring rows keep theirs.
    m_keys.insert(position, property);
    m_values.insert(position, value);
}

// An empty object and a default-constructed row differ, since only the first is a map.
bool QmlKXTableRow::operator==(const QmlKXTableRow &other) const
{
    if (m_isMap != other.m_isMap)
        return false;
    if (!m_isMap)
        return m_other == other.m_other;
    return m_keys == other.m_keys && m_values == other.m_values;
}

QVariant QmlKXTableRow::toVariant() const
{
    if (!m_isMap)
        return m_other;
    QVariantMap map;
    for (int i = 0; i < m_keys.size(); ++i)
        map.insert(m_keys.at(i), m_values.at(i));
    return map;
}
