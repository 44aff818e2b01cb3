#include "clientlog.h"

void ClientLog::append(QString *log, const QString &message, int maxLength)
{
    static const QString lineBreak = QStringLiteral("<br>");
    const QString line = lineBreak + QString(message).replace(QLatin1Char('\n'), lineBreak);
    const int excess = log->size() + line.size() - maxLength;
    if (excess > 0) {
        const int cut = excess < log->size() ? log->indexOf(lineBreak, excess) : -1;
        if (cut < 0)
            log->clear();
        else
            log->remove(0, cut);
    }
    *log += line;
}
