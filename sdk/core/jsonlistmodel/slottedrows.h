#ifndef SLOTTEDROWS_H
#define SLOTTEDROWS_H

#include <QtCore/qvector.h>

// The rows of a list while it is being rearranged. Every entry (a number naming a record) sits
// in one of a fixed, ordered set of slots, and its row is the number of occupied slots before
// its own. Taking an entry out of a slot, putting one into a slot, finding the row of a slot and
// the entry of a row each cost a logarithm of the slot count, where shifting the entries of a
// plain vector costs the length of the list. While every slot is occupied, rows are slots and
// the counts are not built: a list that is only reordered needs none.
class SlottedRows
{
public:
    // Slots for `slotCount` entries, entry i in slot `places[i]`.
    SlottedRows(int slotCount, const QVector<int> &places);
    // Slots for `count` entries, entry i in slot i.
    explicit SlottedRows(int count);

    void occupy(int slot, int entry);
    // Empties the slot and hands back its entry.
    int vacate(int slot);
    // Slots anew, as many as `entries`, slot s holding entries[s] or empty where that is
    // negative: a pass over the slots rather than a logarithm per entry.
    void assign(const QVector<int> &entries);
    // The number of occupied slots before `slot`.
    int rowOf(int slot) const;
    // The entry of the occupied slot that has `row` occupied slots before it.
    int at(int row) const;
    int count() const { return m_count; }

private:
    void add(int slot, int delta);
    // Builds the counts of occupied slots, and the entries where each slot held its own number.
    void buildCounts();

    QVector<int> m_tree; // counts of occupied slots, as a binary indexed tree (1-based); empty
                         // while every slot is occupied
    QVector<int> m_entries; // -1 where a slot is empty; empty while slot i holds entry i
    int m_slotCount = 0;
    int m_count = 0;
    int m_topStep = 1; // the largest power of two not above the slot count
};

#endif // SLOTTEDROWS_H
