/*
 * Patches a node tree that was already read so that it matches an edited text, which saves a new
 * parse. The constructor sums up how far the replacements move the text behind them; update()
 * indexes the line starts of the old text and walks the tree, and updateNode() turns stored lines
 * and columns into old offsets and these into new ones. A replacement that lands in a property
 * value or a function is marked as consumed, and one left over makes the update fail when quoted
 * values were replaced.
 */
#include "reader/nodetextupdater.h"

#include "reader/qmljssimplereader.h"

#include <QtCore/QPair>
#include <QtCore/QVarLengthArray>

#include <algorithm>

using QQmlJS::FunctionDefinition;
using QQmlJS::PropertyDefinition;
using QQmlJS::SimpleReaderNode;

// The texts and the replacements are held by reference and must outlive the updater. Since
// update() overwrites the columns it starts from, one updater serves one update of a tree.
NodeTextUpdater::NodeTextUpdater(const QString &oldText, const QString &newText,
                                 const QVector<Replacement> &replacements, Edit edit)
    : m_oldText(oldText)
    , m_newText(newText)
    , m_replacements(replacements)
    , m_edit(edit)
    , m_consumed(replacements.size(), false)
{
    // There is one shift more than there are replacements: the last applies behind them all. In
    // Text { text: "ab"; x: 5 } with the ab at offset 14 replaced by hello, the shifts are 0 and
    // 3.
    m_shifts.reserve(replacements.size() + 1);
    int shift = 0;
    for (const Replacement &replacement : replacements) {
        m_shifts.append(shift);
        shift += replacement.value.size() - replacement.length;
    }
    m_shifts.append(shift);
}

bool NodeTextUpdater::update(SimpleReaderNode *root)
{
    // The reader counts lines and columns as the QML lexer does; only plain line feeds are
    // followed here.
    m_lineStarts = {0};
    for (int i = 0; i < m_oldText.size(); ++i) {
        const QChar c = m_oldText.at(i);
        if (c == QLatin1Char('\n'))
            m_lineStarts.append(i + 1);
        else if (c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029))
            return false;
    }
    if (!root || !updateNode(root))
        return false;
    // Inserted texts are no values: they need not be found in any.
    return m_edit == Edit::InsertedTexts
            || std::all_of(m_consumed.cbegin(), m_consumed.cend(), [](bool c) { return c; });
}

// Old offsets come from the stored positions and text sizes, so they are computed before the
// fields they came from are overwritten.
bool NodeTextUpdater::updateNode(SimpleReaderNode *node)
{
    const int start = offsetOf(node->line, node->column);
    const int end = start + node->definitionText.size();
    // The old text must show the type name at the node's place; otherwise the node and the text do
    // not belong together and no offset can be mapped.
    if (start < 0 || end > m_oldText.size()
        || !m_oldText.midRef(start).startsWith(node->firstTypeSegment))
        return false;
    // Every node's texts become pieces of the new text: the old text need not be kept.
    const int initializerStart = end - node->initializerText.size();
    node->definitionText = newTextOf(start, end);
    // Both texts end at the same closing brace, so the initializer is the tail of the definition.
    node->initializerText
            = node->definitionText.right(newOffset(end) - newOffset(initializerStart));
    node->column = quint32(newColumn(node->line, node->column));

    // Changed properties are set once the walk over them is done: setting one while the walk
    // holds the table would copy the whole table.
    QVarLengthArray<QPair<QString, PropertyDefinition>, 8> changedProperties;
    const SimpleReaderNode::PropertyHash &properties = node->properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        PropertyDefinition property = it.value();
        // Declared without a value: there is no place to move.
        if (property.line == 0)
            continue;
        const int position = offsetOf(property.line, property.column);
        if (position < 0)
            return false;
        // Bindings and ids hold source text, so the length of the value leads to its end in the
        // file. A string literal holds its unescaped value, whose length need not match the file.
        const bool sourceText = property.isBinding || it.key() == QLatin1String("id");
        bool changed = false;
        if (sourceText && property.value.userType() == QMetaType::QString) {
            const int valueEnd = position + property.value.toString().size();
            if (replacedWithin(position, valueEnd)) {
                if (m_edit == Edit::InsertedTexts)
                    return false;
                property.value = newTextOf(position, valueEnd).toString();
                consumeWithin(position, valueEnd);
                changed = true;
            }
        } else if (!sourceText && property.value.userType() == QMetaType::QString
                   && m_oldText.at(position) == QLatin1Char('"')) {
            // A string literal that is one replaced value.
            const int index = firstReplacementFrom(position);
            // The position is that of the opening quote, so the value starts one further. A
            // single-quoted literal is not followed: its replacement stays unconsumed and update()
            // returns false.
            if (index < m_replacements.size() && m_replacements.at(index).offset == position + 1) {
                if (m_edit == Edit::InsertedTexts)
                    return false;
                property.value = m_replacements.at(index).value;
                m_consumed[index] = true;
                changed = true;
            }
        }
        const int column = newColumn(property.line, property.column);
        if (column != int(property.column)) {
            property.column = quint32(column);
            changed = true;
        }
        if (changed)
            changedProperties.append(qMakePair(it.key(), property));
    }
    for (const auto &changedProperty : qAsConst(changedProperties))
        node->setProperty(changedProperty.first, changedProperty.second);

    // An empty map shares its data with all empty maps: changing it would make it its own.
    if (!node->functions.isEmpty()) {
        for (FunctionDefinition &function : node->functions) {
            const int position = offsetOf(function.line, function.column);
            if (position < 0)
                return false;
            const int functionEnd = position + function.body.size();
            // The body is the source of the whole function from the stored position on, so it is
            // cut anew like a binding.
            if (replacedWithin(position, functionEnd)) {
                if (m_edit == Edit::InsertedTexts)
                    return false;
                function.body = newTextOf(position, functionEnd).toString();
                consumeWithin(position, functionEnd);
            }
            function.column = quint32(newColumn(function.line, function.column));
        }
    }

    const SimpleReaderNode::List children = node->children();
    for (const SimpleReaderNode::Ptr &child : children) {
        if (!updateNode(child.data()))
            return false;
    }
    return true;
}

// Lines and columns count from 1; -1 for a place outside the text.
int NodeTextUpdater::offsetOf(quint32 line, quint32 column) const
{
    if (line < 1 || int(line) > m_lineStarts.size() || column < 1)
        return -1;
    const int offset = m_lineStarts.at(int(line) - 1) + int(column) - 1;
    // The end of the text counts as outside, since updateNode() reads the character at the offset.
    return offset < m_oldText.size() ? offset : -1;
}

// The offset in the new text of a place of the old text outside the replaced values.
int NodeTextUpdater::newOffset(int offset) const
{
    return offset + m_shifts.at(firstReplacementFrom(offset));
}

// Subtracting the new start of the line cancels what earlier lines gained or lost. In the
// constructor's example the 5 stands in column 23: its offset 22 becomes 25, the line still starts
// at 0, and the new column is 26.
int NodeTextUpdater::newColumn(quint32 line, quint32 column) const
{
    const int offset = offsetOf(line, column);
    if (offset < 0)
        return int(column);
    return newOffset(offset) - newOffset(m_lineStarts.at(int(line) - 1)) + 1;
}

// The number of replacements is returned when none follows, which is still a valid index into
// m_shifts. A replacement that starts right at the offset does not move it, so its own shift is
// left out. The binary search needs the replacements sorted.
int NodeTextUpdater::firstReplacementFrom(int offset) const
{
    const auto it = std::lower_bound(
            m_replacements.cbegin(), m_replacements.cend(), offset,
            [](const Replacement &replacement, int value) { return replacement.offset < value; });
    return int(it - m_replacements.cbegin());
}

// One look is enough, as the replacements are sorted. One that begins at end lies outside.
bool NodeTextUpdater::replacedWithin(int start, int end) const
{
    const int index = firstReplacementFrom(start);
    return index < m_replacements.size() && m_replacements.at(index).offset < end;
}

void NodeTextUpdater::consumeWithin(int start, int end)
{
    for (int index = firstReplacementFrom(start);
         index < m_replacements.size() && m_replacements.at(index).offset < end; ++index)
        m_consumed[index] = true;
}

SourceText NodeTextUpdater::newTextOf(int start, int end) const
{
    const int newStart = newOffset(start);
    return SourceText(m_newText, newStart, newOffset(end) - newStart);
}
