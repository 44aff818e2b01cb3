#include "slottedrows.h"

SlottedRows::SlottedRows(int slotCount, const QVector<int> &places)
    : m_tree(slotCount + 1, 0)
    , m_entries(slotCount, -1)
    , m_count(places.size())
{
    while (m_topStep * 2 <= slotCount)
        m_topStep *= 2;
    for (int i = 0; i < places.size(); ++i)
        m_entries[places.at(i)] = i;
    recount();
}

void SlottedRows::recount()
{
    int *tree = m_tree.data();
    const int *entries = m_entries.constData();
    const int slotCount = m_entries.size();
    for (int slot = 0; slot < slotCount; ++slot)
        tree[slot + 1] = entries[slot] >= 0 ? 1 : 0;
    // Each node adds its count to its parent: the whole tree in one pass.
    for (int i = 1; i <= slotCount; ++i) {
        const int parent = i + (i & -i);
        if (parent <= slotCount)
            tree[parent] += tree[i];
    }
}

void SlottedRows::relocate(int from, int to)
{
    Q_ASSERT(m_entries.at(from) >= 0 && m_entries.at(to) < 0);
    int *entries = m_entries.data();
    entries[to] = entries[from];
    entries[from] = -1;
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
    Q_ASSERT(m_entries.at(slot) < 0);
    m_entries[slot] = entry;
    add(slot, 1);
}

int SlottedRows::vacate(int slot)
{
    const int entry = m_entries.at(slot);
    Q_ASSERT(entry >= 0);
    m_entries[slot] = -1;
    add(slot, -1);
    return entry;
}

int SlottedRows::rowOf(int slot) const
{
    int before = 0;
    for (int i = slot; i > 0; i -= i & -i)
        before += m_tree.at(i);
    return before;
}

int SlottedRows::at(int row) const
{
    Q_ASSERT(row >= 0 && row < m_count);
    // Descends the tree to the last position whose prefix holds at most `row` occupied slots;
    // the slot right behind it is the one wanted.
    int position = 0;
    int remaining = row;
    for (int step = m_topStep; step > 0; step /= 2) {
        const int next = position + step;
        if (next < m_tree.size() && m_tree.at(next) <= remaining) {
            position = next;
            remaining -= m_tree.at(next);
        }
    }
    return m_entries.at(position);
}
