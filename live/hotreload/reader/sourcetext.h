#ifndef SOURCETEXT_H
#define SOURCETEXT_H

#include <QtCore/QString>
#include <QtCore/QStringView>

QT_FORWARD_DECLARE_CLASS(QDebug)

// A piece of a document's text: the whole text, shared, and the place of the piece in it.
// Copying it costs a reference count, so the nodes of a document can all hold their texts
// without a copy each. The shared text is held as a QString: when its owner changes its copy,
// that copy is detached and the piece keeps seeing the text it was cut from.
class SourceText
{
public:
    SourceText() = default;
    explicit SourceText(const QString &text);
    // The piece of the text from the offset, of the length; both are clamped to the text.
    SourceText(const QString &text, int offset, int length);

    int size() const { return m_length; }
    bool isEmpty() const { return m_length == 0; }
    QStringView view() const { return QStringView(m_text.constData() + m_offset, m_length); }
    // A copy of the piece; the shared text itself when the piece is all of it.
    QString toString() const;

    // The part of the piece from the position, of the length (the rest with -1), clamped.
    SourceText mid(int position, int length = -1) const;
    // The last characters of the piece.
    SourceText right(int length) const;

    // The shared text and the place of the piece in it.
    const QString &wholeText() const { return m_text; }
    int offset() const { return m_offset; }

private:
    QString m_text;
    int m_offset = 0;
    int m_length = 0;
};

// The texts are compared, not where they were cut from.
bool operator==(const SourceText &a, const SourceText &b);
inline bool operator!=(const SourceText &a, const SourceText &b)
{
    return !(a == b);
}

QDebug operator<<(QDebug debug, const SourceText &text);

#endif // SOURCETEXT_H
