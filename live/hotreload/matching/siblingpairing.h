#ifndef SIBLINGPAIRING_H
#define SIBLINGPAIRING_H

#include "reader/qmljssimplereader.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QVector>

// Pairs the siblings of one type and bound property under an old object with those under the
// new object that replaces it, as the user sees them: the object written with the same id or
// object name; else the object written the same, wherever it now stands (an inserted, removed or
// moved sibling leaves the others paired with themselves); then an edited object whose names
// (its text, placeholder, title, label, source, object name) stay alike with the one object
// named so, wherever it went. Those pairs are anchors: an edited object left over pairs only
// with one that stands between the same anchors, as a text diff pairs lines only within a hunk
// (so it never takes the place of one inserted on the other side of an anchor), there with the
// most alike in the order they stand, its names first, its layout after; position decides only
// where nothing tells them apart. The hidden auto-id properties take no part: the pairing of a
// new text and of the same text with the ids rewritten is the same.
class SiblingPairing
{
public:
    using Nodes = QVector<const QQmlJS::SimpleReaderNode *>;

    // For each new sibling in order, the index of the old sibling paired with it, or -1.
    // unsure, when given, receives the new siblings left unpaired that are named like an old
    // one left unpaired: which of several named alike is which, the names do not tell.
    QVector<int> pair(const Nodes &oldSiblings, const Nodes &newSiblings,
                      QVector<int> *unsure = nullptr);

    // The same pairing for the entries of a list (a control's model), each taken as an object
    // that shows its text: an entry kept as it was is an anchor; an edited one pairs with one
    // whose text stays alike wherever it went, else with one between the same anchors (one by
    // one where as many stand there on either side). For each new entry in order, the index of
    // the old entry paired with it, or -1.
    static QVector<int> pairEntries(const QStringList &oldEntries, const QStringList &newEntries);

    // What a node and the nodes below it are written as, without auto ids and layout: equal
    // for two objects written alike.
    quint64 content(const QQmlJS::SimpleReaderNode *node);

private:
    // The parts of a node (each property, function, signal and child), sorted.
    QVector<quint64> parts(const QQmlJS::SimpleReaderNode *node);
    void pairLeftOver(const QVector<int> &oldLeft, const QVector<int> &newLeft,
                      const Nodes &oldSiblings, const Nodes &newSiblings, QVector<int> *pairs);
    static void findUnsure(const Nodes &oldSiblings, const Nodes &newSiblings,
                           const QVector<int> &pairs, QVector<int> *unsure);

    QHash<const QQmlJS::SimpleReaderNode *, quint64> m_contents;
};

#endif // SIBLINGPAIRING_H
