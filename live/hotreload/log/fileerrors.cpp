/*
 * Pads a compiled text so that its pieces stand at their places in the file, and maps error lines
 * back through the recorded pieces. Pieces must be added by ascending text line, because toString
 * searches them from the end.
 */
#include "log/fileerrors.h"

#include <QtQml/QQmlError>

#include <algorithm>

void FileErrors::addPiece(int textLine, int fileLine)
{
    m_pieces.append(qMakePair(textLine, fileLine));
}

int FileErrors::lineAfter(const QString &header)
{
    return lineBreaks(header) + 1;
}

int FileErrors::lineBreaks(QStringView text)
{
    return int(std::count(text.cbegin(), text.cend(), QLatin1Char('\n')));
}

void FileErrors::padTo(QString *text, int line, int column)
{
    int textLine = lineAfter(*text);
    padTo(text, &textLine, line, column);
}

void FileErrors::padTo(QString *text, int *textLine, int line, int column)
{
    const int breaks = line - *textLine;
    if (breaks > 0) {
        text->append(QString(breaks, QLatin1Char('\n')));
        *textLine = line;
    }
    const int lineStart = int(text->lastIndexOf(QLatin1Char('\n'))) + 1;
    const int spaces = column - 1 - (int(text->size()) - lineStart);
    if (spaces > 0)
        text->append(QString(spaces, QLatin1Char(' ')));
}

QString FileErrors::toString(const QList<QQmlError> &errors) const
{
    QStringList lines;
    for (const QQmlError &error : errors) {
        int line = error.line();
        // In the header (an import): the file's own line. In a piece: its place in the file.
        for (auto it = m_pieces.crbegin(); it != m_pieces.crend(); ++it) {
            if (line >= it->first) {
                line = it->second + line - it->first;
                break;
            }
        }
        lines << error.url().toString() + QLatin1Char(':') + QString::number(line)
                        + QLatin1Char(' ') + error.description();
    }
    return lines.join(QLatin1Char('\n'));
}
