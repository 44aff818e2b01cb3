#ifndef KEYEDLISTDIFF_H
#define KEYEDLISTDIFF_H

#include "jsonrecords.h"

#include <QtCore/qvector.h>

// Matches the records of an old and a new list by key.
//
// Records with equal keys are paired in order of occurrence: the first old record with a key
// goes with the first new record with that key, the second with the second, and so on. A record
// without a key (an empty optional key) never pairs, so it is removed and inserted anew.
class KeyedListDiff
{
public:
    KeyedListDiff(const JsonRecords &oldRecords, const JsonRecords &newRecords);

    // For every old record the index of its new record, -1 when it goes away.
    const QVector<int> &oldToNew() const { return m_oldToNew; }
    // For every new record the index of its old record, -1 when it is new.
    const QVector<int> &newToOld() const { return m_newToOld; }

    // Of a sequence of numbers, distinct where not negative, the positions of one longest
    // increasing subsequence of its numbers that are not negative.
    static QVector<bool> longestIncreasing(const QVector<int> &sequence);

private:
    QVector<int> m_oldToNew;
    QVector<int> m_newToOld;
};

#endif // KEYEDLISTDIFF_H
