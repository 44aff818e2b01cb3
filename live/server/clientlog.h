#ifndef CLIENTLOG_H
#define CLIENTLOG_H

#include <QtCore/qstring.h>

// A client's log as shown in the server's window: rich text, one "<br>" before each line, bounded
// in length. Trimming drops whole lines from the front so that markup is never cut apart.
class ClientLog
{
public:
    // Appends the message as a new line (its line feeds become line breaks). When the log would
    // grow past maxLength, the oldest lines go first: what remains of the old log starts at a
    // line break, or the old log is emptied when no line break is left past the cut point.
    static void append(QString *log, const QString &message, int maxLength);
};

#endif // CLIENTLOG_H
