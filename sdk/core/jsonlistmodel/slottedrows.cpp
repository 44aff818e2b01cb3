/*
 * Holds entries in a row of slots, -1 marking a vacant one, and translates between slots and rows,
 * a row being the rank of an occupied slot. A Fenwick tree of occupancy counts keeps lookups and
 * changes logarithmic in the number of slots. An empty tree means every slot is occupied, so row
 * and slot are equal; the first change of a slot then builds it.
 */
#include "slottedrows.h"

#include <algorithm>
#include <numeric>

SlottedRows::SlottedRows(int slotCount, const QVector<int> &places)
    : m_entries(slotCount, -1)
    , m_slotCount(slotCount)
{
    for (int i = 0; i < places.size(); ++i)
        m_entries[places.at(i)] = i;
    buildCounts();
}

SlottedRows::SlottedRows(int count)
    : m_slotCount(count)
    , m_count(count)
{
}

void SlottedRows::assign(const QVector<int> &entries)
{
    // Shared with the caller until a slot changes.
    m_entries = entries;
    m_slotCount = entries.size();
    m_tree.clear();
    m_count = m_slotCount;
    if (std::any_of(entries.cbegin(), entries.cend(), [](int entry) { return entry < 0; }))
        buildCounts();
}

void SlottedRows::buildCounts()
{
    // Empty entries stand for each slot holding its own index; they must be written out before one
    // can change.
    if (m_entries.isEmpty() && m_slotCount > 0) {
        m_entries.resize(m_slotCount);
        std::iota(m_entries.begin(), m_entries.end(), 0);
    }
    m_tree.resize(m_slotCount + 1);
    int *tree = m_tree.data();
    const int *entries = m_entries.constData();
    tree[0] = 0;
    for (int slot = 0; slot < m_slotCount; ++slot)
        tree[slot + 1] = entries[slot] >= 0 ? 1 : 0;
    // Each node adds its count to its parent: the whole tree in one pass.
    m_count = 0;
    for (int i = 1; i <= m_slotCount; ++i) {
        m_count += entries[i - 1] >= 0 ? 1 : 0;
        // Node i counts the i & -i slots ending at slot i - 1: node 6 covers slots 4 and 5 and
        // adds to node 8.
        const int parent = i + (i & -i);
        if (parent <= m_slotCount)
            tree[parent] += tree[i];
    }
    m_topStep = 1;
    while (m_topStep * 2 <= m_slotCount)
        m_topStep *= 2;
}

void SlottedRows::add(int slot, int delta)
{
    int *tree = m_tree.data();
    for (int i = slot + 1; i < m_tree.size(); i += i & -i)
        tree[i] += delta;
    m_count += delta;
}

void SlottedRows::occupy(int slot, int entry)
{
    if (m_tree.isEmpty())
        buildCounts();
    Q_ASSERT(m_entries.at(slot) < 0);
    m_entries[slot] = entry;
    add(slot, 1);
}

int SlottedRows::vacate(int slot)
{
    if (m_tree.isEmpty())
        buildCounts();
    const int entry = m_entries.at(slot);
    Q_ASSERT(entry >= 0);
    m_entries[slot] = -1;
    add(slot, -1);
    return entry;
}

int SlottedRows::rowOf(int slot) const
{
    if (m_tree.isEmpty())
        return slot;
    int before = 0;
    // The slot itself is not counted, so a vacant slot yields the row an entry put there would
    // get.
    for (int i = slot; i > 0; i -= i & -i)
        before += m_tree.at(i);
    return before;
}

int SlottedRows::at(int row) const
{
    Q_ASSERT(row >= 0 && row < m_count);
    int slot = row;
    if (!m_tree.isEmpty()) {
        // Descends the tree to the last position whose prefix holds at most `row` occupied
        // slots; the slot right behind it is the one wanted.
        int position = 0;
        int remaining = row;
        // With slots 0, 2 and 3 of four occupied, row 1 skips step 4 (count 3), takes step 2
        // (count 1), skips step 1, and ends on slot 2.
        for (int step = m_topStep; step > 0; step /= 2) {
            const int next = position + step;
            if (next < m_tree.size() && m_tree.at(next) <= remaining) {
                position = next;
                remaining -= m_tree.at(next);
            }
        }
        slot = position;
    }
    return m_entries.isEmpty() ? slot : m_entries.at(slot);
}
