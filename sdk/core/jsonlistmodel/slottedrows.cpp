#include "slottedrows.h"

SlottedRows::SlottedRows(int slotCount, const QVector<int> &places, QVector<JsonRecord> &&records)
    : m_tree(slotCount + 1, 0)
    , m_records(slotCount)
    , m_occupied(slotCount, false)
    , m_count(records.size())
{
    while (m_topStep * 2 <= slotCount)
        m_topStep *= 2;
    for (int i = 0; i < records.size(); ++i) {
        m_records[places.at(i)] = std::move(records[i]);
        m_occupied[places.at(i)] = true;
        m_tree[places.at(i) + 1] = 1;
    }
    // Each node adds its count to its parent: the whole tree in one pass.
    for (int i = 1; i < m_tree.size(); ++i) {
        const int parent = i + (i & -i);
        if (parent < m_tree.size())
            m_tree[parent] += m_tree.at(i);
    }
}

void SlottedRows::add(int slot, int delta)
{
    for (int i = slot + 1; i < m_tree.size(); i += i & -i)
        m_tree[i] += delta;
    m_count += delta;
}

void SlottedRows::occupy(int slot, JsonRecord record)
{
    Q_ASSERT(!m_occupied.at(slot));
    m_records[slot] = std::move(record);
    m_occupied[slot] = true;
    add(slot, 1);
}

JsonRecord SlottedRows::vacate(int slot)
{
    Q_ASSERT(m_occupied.at(slot));
    m_occupied[slot] = false;
    add(slot, -1);
    return std::move(m_records[slot]);
}

int SlottedRows::rowOf(int slot) const
{
    int before = 0;
    for (int i = slot; i > 0; i -= i & -i)
        before += m_tree.at(i);
    return before;
}

const JsonRecord &SlottedRows::at(int row) const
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
    return m_records.at(position);
}

QVector<JsonRecord> SlottedRows::take()
{
    // Compacted in place: no new memory.
    int row = 0;
    for (int slot = 0; slot < m_records.size(); ++slot) {
        if (m_occupied.at(slot)) {
            if (slot != row)
                m_records[row] = std::move(m_records[slot]);
            ++row;
        }
    }
    m_records.resize(row);
    m_occupied.clear();
    m_tree.clear();
    m_count = 0;
    return std::move(m_records);
}
