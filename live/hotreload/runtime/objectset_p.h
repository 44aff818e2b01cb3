#ifndef OBJECTSET_P_H
#define OBJECTSET_P_H

#include <QtCore/QtGlobal>

#include <memory>

class QObject;

// A set of objects by address, for the walks over a running tree and the index built from
// them: open addressing in one array, so that adding the objects of a tree of the size it was
// made for allocates nothing, and a look-up mostly reads one slot.
class ObjectSet
{
public:
    ObjectSet() = default;

    // Room for size objects without growing.
    void reserve(int size);
    bool contains(const QObject *object) const
    {
        return object && m_size > 0 && m_slots[slotOf(object)] == quintptr(object);
    }
    // False when the object was in the set already.
    bool insert(const QObject *object);
    // False when the object was not in the set.
    bool remove(const QObject *object);
    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

private:
    // A removed object's slot stays marked, so that look-ups go on past it.
    static constexpr quintptr Empty = 0;
    static constexpr quintptr Removed = 1;

    // The slot that holds the object, or else the empty slot where its probe ends.
    int slotOf(const QObject *object) const
    {
        // Objects lie at least 16 bytes apart; the multiplication spreads the remaining bits.
        const quintptr key = quintptr(object);
        int slot = int(((key >> 4) * quintptr(0x9E3779B97F4A7C15ULL)) >> 32) & m_mask;
        while (m_slots[slot] != Empty && m_slots[slot] != key)
            slot = (slot + 1) & m_mask;
        return slot;
    }
    void rehash(int capacity);

    std::unique_ptr<quintptr[]> m_slots; // a power of two of them, at most half taken
    int m_mask = -1; // their number less one
    int m_size = 0;
    int m_taken = 0; // objects and removed marks
};

#endif // OBJECTSET_P_H
