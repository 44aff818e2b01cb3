/*
 * Linear probing over a power-of-two table: insert() has rehash() make room before it takes a
 * slot, so a probe always meets an empty slot and ends.
 */
#include "runtime/objectset_p.h"

namespace {
int capacityFor(int size)
{
    int capacity = 16;
    while (capacity < 2 * size)
        capacity *= 2;
    return capacity;
}
} // namespace

void ObjectSet::reserve(int size)
{
    if (capacityFor(size) > m_mask + 1)
        rehash(capacityFor(size));
}

bool ObjectSet::insert(const QObject *object)
{
    if (!object)
        return false;
    // Removed marks count as taken here but not in the new capacity: with 16 slots, 3 objects and
    // 5 marks, 18 > 16 rebuilds at 16 slots without the marks.
    if (2 * (m_taken + 1) > m_mask + 1)
        rehash(capacityFor(m_size + 1));
    const int slot = slotOf(object);
    if (m_slots[slot] == quintptr(object))
        return false;
    m_slots[slot] = quintptr(object);
    ++m_size;
    ++m_taken;
    return true;
}

bool ObjectSet::remove(const QObject *object)
{
    if (!contains(object))
        return false;
    m_slots[slotOf(object)] = Removed;
    // m_taken stays as it is, since the mark still lengthens probes until the next rehash.
    --m_size;
    return true;
}

void ObjectSet::rehash(int capacity)
{
    std::unique_ptr<quintptr[]> old(new quintptr[size_t(capacity)]());
    old.swap(m_slots);
    // Zero on the first rehash, when m_mask is -1, so the null old array is not read.
    const int oldCount = m_mask + 1;
    m_mask = capacity - 1;
    m_size = 0;
    m_taken = 0;
    for (int i = 0; i < oldCount; ++i) {
        const quintptr key = old[i];
        if (key != Empty && key != Removed) {
            m_slots[slotOf(reinterpret_cast<const QObject *>(key))] = key;
            ++m_size;
            ++m_taken;
        }
    }
}
