#ifndef NODETEXTUPDATER_H
#define NODETEXTUPDATER_H

#include "reader/sourcetext.h"

#include <QtCore/QString>
#include <QtCore/QVector>

namespace QQmlJS {
class SimpleReaderNode;
} // namespace QQmlJS

// Brings the nodes read from a text in line with the text after quoted values in it were
// replaced, or after texts were inserted between the members of objects, as reading the new text
// would give them: their texts, the values that held a replaced value and the columns on the
// lines of the replaced values. What inserted texts declare is for the caller to add.
class NodeTextUpdater
{
public:
    // A quoted value of the old text (without its quotes) and the value that replaced it.
    struct Replacement
    {
        int offset;
        int length;
        QString value;
    };

    enum class Edit {
        ReplacedValues, // every replacement replaces one quoted value
        InsertedTexts // every replacement inserts a text (its length is 0) between members
    };

    // The replacements stand in the order of the text and do not overlap.
    NodeTextUpdater(const QString &oldText, const QString &newText,
                    const QVector<Replacement> &replacements, Edit edit = Edit::ReplacedValues);

    // Updates the node and the nodes below it. False when a replaced value stands where the
    // nodes keep no trace of it that can be followed (in a list value, a comment, an import),
    // or a text was inserted into a value or a function: then the nodes are partly updated, and
    // the new text must be read instead.
    bool update(QQmlJS::SimpleReaderNode *root);

private:
    bool updateNode(QQmlJS::SimpleReaderNode *node);
    int offsetOf(quint32 line, quint32 column) const;
    int newOffset(int offset) const;
    int newColumn(quint32 line, quint32 column) const;
    int firstReplacementFrom(int offset) const;
    bool replacedWithin(int start, int end) const;
    void consumeWithin(int start, int end);
    SourceText newTextOf(int start, int end) const;

    const QString &m_oldText;
    const QString &m_newText;
    const QVector<Replacement> &m_replacements;
    const Edit m_edit;
    QVector<int> m_lineStarts; // offsets in the old text
    QVector<int> m_shifts; // the length change of the replacements before each one
    QVector<bool> m_consumed; // the replacement is accounted for in a value
};

#endif // NODETEXTUPDATER_H
