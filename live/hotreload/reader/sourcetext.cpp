/*
 * Cuts and compares pieces of a shared string: a cut keeps the whole text and changes only the
 * offset and length, clamped so that a view stays inside it.
 */
#include "reader/sourcetext.h"

#include <QtCore/QDebug>

#include <cstring>

SourceText::SourceText(const QString &text)
    : m_text(text)
    , m_length(text.size())
{
}

SourceText::SourceText(const QString &text, int offset, int length)
    : m_text(text)
{
    // Clamped first, as the room left depends on it: offset 8 and length 5 in a text of 10 leave
    // length 2.
    m_offset = qBound(0, offset, text.size());
    m_length = qBound(0, length, text.size() - m_offset);
}

QString SourceText::toString() const
{
    if (m_offset == 0 && m_length == m_text.size())
        return m_text;
    return view().toString();
}

SourceText SourceText::mid(int position, int length) const
{
    const int start = qBound(0, position, m_length);
    const int rest = m_length - start;
    // Bounded by the piece, even where the shared text goes on after it.
    return SourceText(m_text, m_offset + start, length < 0 ? rest : qMin(length, rest));
}

SourceText SourceText::right(int length) const
{
    // A length past the piece's size gives the whole piece, a negative one an empty piece.
    return mid(m_length - qBound(0, length, m_length));
}

bool operator==(const SourceText &a, const SourceText &b)
{
    if (a.size() != b.size())
        return false;
    // Same place in the same buffer: equal without reading the characters.
    if (a.offset() == b.offset() && a.wholeText().constData() == b.wholeText().constData())
        return true;
    // Equal or not, code unit by code unit: no order is asked for.
    return std::memcmp(a.view().data(), b.view().data(), size_t(a.size()) * sizeof(QChar)) == 0;
}

QDebug operator<<(QDebug debug, const SourceText &text)
{
    return debug << text.view();
}
