#ifndef SLOTTEDROWS_H
#define SLOTTEDROWS_H

#include "jsonrecord.h"

#include <QtCore/qvector.h>

// The rows of a list while it is being rearranged. Every record sits in one of a fixed, ordered
// set of slots, and its row is the number of occupied slots before its own. Taking a record out
// of a slot, putting one into a slot, finding the row of a slot and the record of a row each
// cost a logarithm of the slot count, where shifting the records of a plain vector costs the
// length of the list.
class SlottedRows
{
public:
    // Slots for `slotCount` records, the i-th of `records` in slot `places[i]`.
    SlottedRows(int slotCount, const QVector<int> &places, QVector<JsonRecord> &&records);

    void occupy(int slot, JsonRecord record);
    // Empties the slot and hands back its record.
    JsonRecord vacate(int slot);
    // The number of occupied slots before `slot`.
    int rowOf(int slot) const;
    // The record of the occupied slot that has `row` occupied slots before it.
    const JsonRecord &at(int row) const;
    int count() const { return m_count; }
    // The records in row order; the rows are empty afterwards.
    QVector<JsonRecord> take();

private:
    void add(int slot, int delta);

    QVector<int> m_tree; // counts of occupied slots, as a binary indexed tree (1-based)
    QVector<JsonRecord> m_records;
    QVector<bool> m_occupied;
    int m_count = 0;
    int m_topStep = 1; // the largest power of two not above the slot count
};

#endif // SLOTTEDROWS_H
