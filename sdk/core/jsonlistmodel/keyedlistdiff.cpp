#include "keyedlistdiff.h"

#include <QtCore/qhashfunctions.h>

#include <algorithm>

KeyedListDiff::KeyedListDiff(const QVector<QString> &oldKeys, const QVector<QString> &newKeys)
    : m_oldToNew(oldKeys.size(), -1)
    , m_newToOld(newKeys.size(), -1)
{
    // An open-addressing table over the keys of the old records. Per key it holds the key's
    // hash, one old index naming the key and the first old index with that key not paired
    // yet; nextSameKey links every old index to the next one with the same key. Indices are
    // stored plus one, so that 0 means none. Nothing is allocated per key.
    struct Entry
    {
        uint hash;
        int named;
        int firstFree;
    };
    // At most three quarters full.
    int bits = 4;
    while ((3 << bits) < 4 * oldKeys.size())
        ++bits;
    const int capacity = 1 << bits;
    const uint mask = uint(capacity - 1);
    QVector<Entry> table(capacity, Entry {0, 0, 0});
    QVector<int> nextSameKey(oldKeys.size(), -1);
    const auto entryOf = [&](const QString &key) -> Entry & {
        const uint hash = qHash(key);
        // Text hashes of similar keys ("r1", "r2", ...) lie close together; multiplying by
        // 2^32 / golden ratio spreads them over the table before the top bits pick the slot.
        uint slot = (hash * 2654435769u) >> (32 - bits);
        for (;;) {
            Entry &entry = table[int(slot)];
            if (entry.named == 0) {
                entry.hash = hash;
                return entry;
            }
            if (entry.hash == hash && oldKeys.at(entry.named - 1) == key)
                return entry;
            slot = (slot + 1) & mask;
        }
    };
    for (int i = oldKeys.size() - 1; i >= 0; --i) {
        if (oldKeys.at(i).isNull())
            continue;
        Entry &entry = entryOf(oldKeys.at(i));
        if (entry.named == 0)
            entry.named = i + 1;
        nextSameKey[i] = entry.firstFree - 1;
        entry.firstFree = i + 1;
    }
    for (int j = 0; j < newKeys.size(); ++j) {
        if (newKeys.at(j).isNull())
            continue;
        Entry &entry = entryOf(newKeys.at(j));
        if (entry.firstFree == 0)
            continue;
        const int i = entry.firstFree - 1;
        entry.firstFree = nextSameKey.at(i) + 1;
        m_oldToNew[i] = j;
        m_newToOld[j] = i;
    }
}

QVector<bool> KeyedListDiff::longestIncreasing(const QVector<int> &sequence)
{
    // Patience sorting: tails[k] is the position of the smallest tail of an increasing run of
    // length k + 1; previous[] links each position to its predecessor in the run.
    QVector<int> tails;
    QVector<int> previous(sequence.size(), -1);
    for (int i = 0; i < sequence.size(); ++i) {
        const int value = sequence.at(i);
        const auto it = std::lower_bound(
                tails.begin(), tails.end(), value,
                [&sequence](int position, int v) { return sequence.at(position) < v; });
        const int length = int(it - tails.begin());
        if (length > 0)
            previous[i] = tails.at(length - 1);
        if (it == tails.end())
            tails.append(i);
        else
            *it = i;
    }
    QVector<bool> inRun(sequence.size(), false);
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous.at(i))
        inRun[i] = true;
    return inRun;
}
