#include "matching/listmodelrows.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <algorithm>

namespace {

const QAbstractItemModel *innerModel(const QVariant &value)
{
    return value.userType() == QMetaType::QObjectStar
            ? qobject_cast<const QAbstractItemModel *>(value.value<QObject *>())
            : nullptr;
}

QString rowText(const QAbstractItemModel &model, int row);

// A role's value as text with its type: equal texts for equal values.
QString valueText(const QVariant &value)
{
    if (const QAbstractItemModel *inner = innerModel(value)) {
        QStringList rows;
        for (int row = 0; row < inner->rowCount(); ++row)
            rows << rowText(*inner, row);
        return QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return QString::number(value.userType()) + QLatin1Char(':') + value.toString();
}

// The values of a row by role name, the names in order: the roles of two models are numbered
// each in its own order.
QStringList rowValues(const QAbstractItemModel &model, int row)
{
    const QHash<int, QByteArray> names = model.roleNames();
    QStringList values;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QVariant value = model.data(model.index(row, 0), it.key());
        if (value.isValid())
            values << QString::fromUtf8(it.value()) + QLatin1Char('=') + valueText(value);
    }
    values.sort();
    return values;
}

QString rowText(const QAbstractItemModel &model, int row)
{
    return QLatin1Char('{') + rowValues(model, row).join(QLatin1Char(';')) + QLatin1Char('}');
}

// How many values two rows share.
int shared(const QStringList &left, const QStringList &right)
{
    int count = 0;
    for (const QString &value : left)
        count += right.contains(value) ? 1 : 0;
    return count;
}

// The pairs of a longest run of equal keys that keeps its order in both lists, within
// [oldBegin, oldEnd) and [newBegin, newEnd); newToOld receives them.
void pairLongestRun(const QVector<int> &oldKeys, const QVector<int> &newKeys, int oldBegin,
                    int oldEnd, int newBegin, int newEnd, QVector<int> &newToOld)
{
    // The same rows at the start and at the end: mostly all but a few.
    while (oldBegin < oldEnd && newBegin < newEnd && oldKeys.at(oldBegin) == newKeys.at(newBegin))
        newToOld[newBegin++] = oldBegin++;
    while (oldBegin < oldEnd && newBegin < newEnd
           && oldKeys.at(oldEnd - 1) == newKeys.at(newEnd - 1))
        newToOld[--newEnd] = --oldEnd;
    const int rows = oldEnd - oldBegin;
    const int columns = newEnd - newBegin;
    // Long lists changed all over are left to the pairing of what is left.
    if (rows <= 0 || columns <= 0 || qint64(rows) * columns > 4 * 1000 * 1000)
        return;
    QVector<int> lengths((rows + 1) * (columns + 1), 0);
    const auto at
            = [&lengths, columns](int i, int j) -> int & { return lengths[i * (columns + 1) + j]; };
    for (int i = rows - 1; i >= 0; --i) {
        for (int j = columns - 1; j >= 0; --j) {
            at(i, j) = oldKeys.at(oldBegin + i) == newKeys.at(newBegin + j)
                    ? at(i + 1, j + 1) + 1
                    : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    for (int i = 0, j = 0; i < rows && j < columns;) {
        if (oldKeys.at(oldBegin + i) == newKeys.at(newBegin + j)) {
            newToOld[newBegin + j] = oldBegin + i;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

} // namespace

bool ListModelRows::sameRow(const QAbstractItemModel &left, int leftRow,
                            const QAbstractItemModel &right, int rightRow)
{
    return rowText(left, leftRow) == rowText(right, rightRow);
}

QVector<int> ListModelRows::pair(const QAbstractItemModel &oldRows,
                                 const QAbstractItemModel &newRows)
{
    const int oldCount = oldRows.rowCount();
    const int newCount = newRows.rowCount();
    QVector<QStringList> oldValues(oldCount);
    QVector<QStringList> newValues(newCount);
    // Each row's values as one number, equal for rows written alike.
    QHash<QString, int> numbers;
    const auto key = [&numbers](const QStringList &values) {
        const QString text = values.join(QLatin1Char(';'));
        return numbers.insert(text, numbers.value(text, numbers.size())).value();
    };
    QVector<int> oldKeys(oldCount);
    QVector<int> newKeys(newCount);
    for (int row = 0; row < oldCount; ++row)
        oldKeys[row] = key(oldValues[row] = rowValues(oldRows, row));
    for (int row = 0; row < newCount; ++row)
        newKeys[row] = key(newValues[row] = rowValues(newRows, row));

    QVector<int> newToOld(newCount, -1);
    pairLongestRun(oldKeys, newKeys, 0, oldCount, 0, newCount, newToOld);
    const QVector<int> inOrder = newToOld;
    QVector<bool> oldPaired(oldCount, false);
    for (int old : qAsConst(newToOld)) {
        if (old >= 0)
            oldPaired[old] = true;
    }
    // Rows written alike elsewhere: moved.
    for (int row = 0; row < newCount; ++row) {
        if (newToOld.at(row) >= 0)
            continue;
        for (int old = 0; old < oldCount; ++old) {
            if (!oldPaired.at(old) && oldKeys.at(old) == newKeys.at(row)) {
                newToOld[row] = old;
                oldPaired[old] = true;
                break;
            }
        }
    }
    // Between two rows that stay in order, the rows left on either side: edited.
    const auto pairGap = [&](int oldBegin, int oldEnd, int newBegin, int newEnd) {
        QVector<int> olds;
        QVector<int> news;
        for (int old = oldBegin; old < oldEnd; ++old) {
            if (!oldPaired.at(old))
                olds << old;
        }
        for (int row = newBegin; row < newEnd; ++row) {
            if (newToOld.at(row) < 0)
                news << row;
        }
        if (olds.size() == news.size()) {
            for (int i = 0; i < olds.size(); ++i) {
                newToOld[news.at(i)] = olds.at(i);
                oldPaired[olds.at(i)] = true;
            }
            return;
        }
        // Otherwise in order, each with the first row after the last paired that shares a value.
        int next = 0;
        for (int old : qAsConst(olds)) {
            for (int i = next; i < news.size(); ++i) {
                if (shared(oldValues.at(old), newValues.at(news.at(i))) > 0) {
                    newToOld[news.at(i)] = old;
                    oldPaired[old] = true;
                    next = i + 1;
                    break;
                }
            }
        }
    };
    int oldBegin = 0;
    int newBegin = 0;
    for (int row = 0; row <= newCount; ++row) {
        const int old = row < newCount ? inOrder.at(row) : oldCount;
        if (old < 0)
            continue;
        pairGap(oldBegin, old, newBegin, row);
        oldBegin = old + 1;
        newBegin = row + 1;
    }
    return newToOld;
}

QStringList ListModelRows::roleNames(const QAbstractItemModel &model)
{
    const QHash<int, QByteArray> names = model.roleNames();
    QList<int> roles = names.keys();
    std::sort(roles.begin(), roles.end());
    QStringList ordered;
    for (int role : qAsConst(roles))
        ordered << QString::fromUtf8(names.value(role));
    return ordered;
}
