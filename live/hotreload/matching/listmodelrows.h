#ifndef LISTMODELROWS_H
#define LISTMODELROWS_H

#include <QtCore/QStringList>
#include <QtCore/QVector>

class QAbstractItemModel;

// Which row of a list model's old elements each row of its new elements is, so that a save that
// inserts, removes or moves elements is applied as such and the views' delegates stay with
// their rows. Rows written alike pair in their order (the longest run of them that keeps its
// order stays in place, the others moved); between two such rows, as many rows left on either
// side pair one by one as edited rows, or else the rows that share a value with each other;
// the rest are removed and inserted.
class ListModelRows
{
public:
    ListModelRows() = delete;

    // For each row of newRows, the row of oldRows it is, or -1 for a row the save inserts.
    static QVector<int> pair(const QAbstractItemModel &oldRows, const QAbstractItemModel &newRows);

    // Whether the two rows hold the same values in the same roles (a list role the same rows).
    static bool sameRow(const QAbstractItemModel &left, int leftRow,
                        const QAbstractItemModel &right, int rightRow);

    // The model's role names in the order of their numbers.
    static QStringList roleNames(const QAbstractItemModel &model);
};

#endif // LISTMODELROWS_H
