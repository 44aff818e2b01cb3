#ifndef CLIENTLOG_H
#define CLIENTLOG_H

#include <QtCore/qstring.h>

// A client's log as shown in the server's window: rich text, one "<br>" before each line, bounded
// in length. Trimming keeps the log's tail, cut at a line break where one is left.
class ClientLog
{
public:
    // Appends the message as a new line (its line feeds become line breaks). When the log would
    // grow past maxLength, the oldest text goes first: what remains of the old log starts at a
    // line break, or, when no line break is left past the cut point, inside its last line (past
    // a tag or character reference the cut would split). Only a message that alone exceeds
    // maxLength empties the old log.
    static void append(QString *log, const QString &message, int maxLength);
};

#endif // CLIENTLOG_H
