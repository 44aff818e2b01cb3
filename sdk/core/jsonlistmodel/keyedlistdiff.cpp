#include "keyedlistdiff.h"

#include <algorithm>
#include <vector>

KeyedListDiff::KeyedListDiff(const JsonRecords &oldRecords, const JsonRecords &newRecords)
    : m_oldToNew(oldRecords.keyCount(), -1)
    , m_newToOld(newRecords.keyCount(), -1)
{
    // An open-addressing table over the keys of the old records, per key one entry: the first
    // old index with the key not paired yet, stored plus one, or, once every old record with
    // the key is paired, the last of them, stored negated and minus one (it still names the key
    // for comparisons); 0 marks an empty slot. nextSameKey links every old index to the next
    // one with the same key; it is made only once a key is found twice. Nothing is allocated
    // per key, and the table is kept small: the memory of a patch is fresh, and fresh memory is
    // slow to touch.
    int bits = 4;
    while ((4 << bits) < 5 * oldRecords.keyCount()) // at most four fifths full
        ++bits;
    const uint mask = (1u << bits) - 1;
    QVector<int> table(1 << bits, 0);
    QVector<int> nextSameKey;
    // The table slot of the key of a record of `records`: the one naming it, or the empty one
    // where it goes. A key's text is looked at only where the hashes agree.
    const auto slotOf = [&](const JsonRecords &records, int record) {
        const uint hash = records.keyHash(record);
        // Text hashes of similar keys ("r1", "r2", ...) lie close together; multiplying by
        // 2^32 / golden ratio spreads them over the table before the top bits pick the slot.
        uint slot = (hash * 2654435769u) >> (32 - bits);
        for (;; slot = (slot + 1) & mask) {
            const int entry = table.at(int(slot));
            if (entry == 0)
                return int(slot);
            const int named = (entry > 0 ? entry : -entry) - 1;
            if (oldRecords.keyHash(named) != hash)
                continue;
            // The same text shared by both lists needs no comparison, nor a look at its
            // characters, which lie elsewhere in memory.
            const QString &key = records.keyText(record);
            const QString &other = oldRecords.keyText(named);
            if (other.isSharedWith(key) || other == key)
                return int(slot);
        }
    };
    // From the back, so that each key's entry ends on its first old index.
    for (int i = oldRecords.keyCount() - 1; i >= 0; --i) {
        if (oldRecords.keyHash(i) == 0)
            continue;
        int &entry = table[slotOf(oldRecords, i)];
        if (entry != 0) {
            if (nextSameKey.isEmpty())
                nextSameKey.fill(-1, oldRecords.keyCount());
            nextSameKey[i] = entry - 1;
        }
        entry = i + 1;
    }
    for (int j = 0; j < newRecords.keyCount(); ++j) {
        if (newRecords.keyHash(j) == 0)
            continue;
        int &entry = table[slotOf(newRecords, j)];
        if (entry <= 0)
            continue;
        const int i = entry - 1;
        const int next = nextSameKey.isEmpty() ? -1 : nextSameKey.at(i);
        entry = next >= 0 ? next + 1 : -(i + 1);
        m_oldToNew[i] = j;
        m_newToOld[j] = i;
    }
}

QVector<bool> KeyedListDiff::longestIncreasing(const QVector<int> &sequence)
{
    // Patience sorting: tails[k] is the position of the smallest tail of an increasing run of
    // length k + 1; previous[] links each position to its predecessor in the run.
    const int *values = sequence.constData();
    std::vector<int> tails;
    std::vector<int> previous(size_t(sequence.size()), -1);
    for (int i = 0; i < sequence.size(); ++i) {
        const int value = values[i];
        if (value < 0)
            continue;
        const auto it
                = std::lower_bound(tails.begin(), tails.end(), value,
                                   [values](int position, int v) { return values[position] < v; });
        const size_t length = size_t(it - tails.begin());
        if (length > 0)
            previous[size_t(i)] = tails[length - 1];
        if (it == tails.end())
            tails.push_back(i);
        else
            *it = i;
    }
    QVector<bool> inRun(sequence.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[size_t(i)])
        inRun[i] = true;
    return inRun;
}
