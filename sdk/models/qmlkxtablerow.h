#ifndef QMLKXTABLEROW_H
#define QMLKXTABLEROW_H

#include <QtCore/qmetatype.h>
#include <QtCore/qpair.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvarlengtharray.h>
#include <QtCore/qvector.h>

class QJSValue;

// One row of the dynamic table model in a compact form. A row object (a property map) keeps its
// property names in a sorted list that rows with the same properties share, and its values in
// that order; any other row value is kept as it is. The row reads back as the property map (or
// the value) it was made from.
class QmlKXTableRow
{
public:
    using Properties = QVarLengthArray<QPair<QString, QVariant>, 16>;

    QmlKXTableRow() = default;
    // Both share the property names of `neighbour` when they are the same.
    QmlKXTableRow(const QVariant &row, const QmlKXTableRow *neighbour);
    QmlKXTableRow(Properties &properties, const QmlKXTableRow *neighbour);

    // A list of rows, each sharing property names with the row before it where it can.
    static QVector<QmlKXTableRow> fromList(const QVariantList &rows);
    // The rows of a script array, read straight from the script engine; the same rows as the
    // array's variant list gives, without building a property map for each row first.
    static QVector<QmlKXTableRow> fromScript(const QJSValue &rows);
    static QVariantList toList(const QVector<QmlKXTableRow> &rows);

    bool isMap() const { return m_isMap; }
    int propertyCount() const { return m_keys.size(); }
    const QStringList &propertyNames() const { return m_keys; }
    const QVector<QVariant> &values() const { return m_values; }

    // The value of a property, or null when the row does not have it. `hint` (updated) is
    // where to look first.
    const QVariant *find(const QString &property, int *hint = nullptr) const;
    void setValue(const QString &property, const QVariant &value);

    QVariant toVariant() const;

    bool operator==(const QmlKXTableRow &other) const;
    bool operator!=(const QmlKXTableRow &other) const { return !(*this == other); }

private:
    // Takes the property names from a sorted sequence of name and value pairs.
    template<typename Iterator>
    void adopt(Iterator begin, Iterator end, int count, const QmlKXTableRow *neighbour);

    QStringList m_keys;
    QVector<QVariant> m_values;
    QVariant m_other;
    bool m_isMap = false;
};

Q_DECLARE_TYPEINFO(QmlKXTableRow, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(QmlKXTableRow)

#endif // QMLKXTABLEROW_H
