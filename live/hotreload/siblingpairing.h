#ifndef SIBLINGPAIRING_H
#define SIBLINGPAIRING_H

#include "qmljssimplereader.h"

#include <QtCore/QHash>
#include <QtCore/QVector>

// Pairs the siblings of one type and bound property under an old object with those under the
// new object that replaces it, as the user sees them: the object written with the same id or
// object name; else the object written the same, wherever it now stands (an inserted, removed or
// moved sibling leaves the others paired with themselves). Those pairs are anchors: an edited
// object left over pairs only with one that stands between the same anchors, as a text diff
// pairs lines only within a hunk (so it never takes the place of one inserted on the other side
// of an anchor), there with the most alike in the order they stand; position decides only where
// nothing tells them apart. The hidden auto-id properties take no part: the pairing of a new text
// and of the same text with the ids rewritten is the same.
class SiblingPairing
{
public:
    using Nodes = QVector<const QQmlJS::SimpleReaderNode *>;

    // For each new sibling in order, the index of the old sibling paired with it, or -1.
    QVector<int> pair(const Nodes &oldSiblings, const Nodes &newSiblings);

    // What a node and the nodes below it are written as, without auto ids and layout: equal
    // for two objects written alike.
    quint64 content(const QQmlJS::SimpleReaderNode *node);

private:
    // The parts of a node (each property, function, signal and child), sorted.
    QVector<quint64> parts(const QQmlJS::SimpleReaderNode *node);
    void pairLeftOver(const QVector<int> &oldLeft, const QVector<int> &newLeft,
                      const Nodes &oldSiblings, const Nodes &newSiblings, QVector<int> *pairs);

    QHash<const QQmlJS::SimpleReaderNode *, quint64> m_contents;
};

#endif // SIBLINGPAIRING_H
