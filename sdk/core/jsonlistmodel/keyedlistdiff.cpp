#include "keyedlistdiff.h"

#include <QtCore/qhash.h>

#include <algorithm>

KeyedListDiff::KeyedListDiff(const QVector<QString> &oldKeys, const QVector<QString> &newKeys)
    : m_oldToNew(oldKeys.size(), -1)
    , m_newToOld(newKeys.size(), -1)
{
    // Old indices per key, in order; `next` counts how many of them are taken.
    struct Occurrences
    {
        QVector<int> indices;
        int next = 0;
    };
    QHash<QString, Occurrences> byKey;
    byKey.reserve(oldKeys.size());
    for (int i = 0; i < oldKeys.size(); ++i) {
        if (!oldKeys.at(i).isNull())
            byKey[oldKeys.at(i)].indices.append(i);
    }
    for (int j = 0; j < newKeys.size(); ++j) {
        if (newKeys.at(j).isNull())
            continue;
        auto it = byKey.find(newKeys.at(j));
        if (it == byKey.end() || it->next >= it->indices.size())
            continue;
        const int i = it->indices.at(it->next++);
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
