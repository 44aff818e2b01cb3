#ifndef FILEERRORS_H
#define FILEERRORS_H

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVector>

class QQmlError;

// The errors of a text that a hot reload compiles from pieces of a project file (the file's
// header and the text of an object), told at the lines of the file where the pieces stand.
class FileErrors
{
public:
    // A piece that starts on textLine of the compiled text and comes from fileLine of the file.
    void addPiece(int textLine, int fileLine);
    // The line of a text made of the header and what follows it on which that starts.
    static int lineAfter(const QString &header);
    // Pads text with line breaks and spaces, so that what is appended to it next stands at
    // line and column (from 1), as far as text does not reach past them: the objects made from
    // a piece then tell the file's lines in their warnings and errors.
    static void padTo(QString *text, int line, int column);
    // The same for a text that ends on line *textLine, kept up to date as the text grows: a text
    // padded for many pieces is not counted again for each.
    static void padTo(QString *text, int *textLine, int line, int column);
    // The line breaks in text.
    static int lineBreaks(QStringView text);

    // One error a line, each as "url:line description" with the line of the file.
    QString toString(const QList<QQmlError> &errors) const;

private:
    QVector<QPair<int, int>> m_pieces; // by ascending text line
};

#endif // FILEERRORS_H
