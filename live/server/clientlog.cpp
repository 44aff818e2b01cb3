#include "clientlog.h"

namespace {

// The longest character reference the log holds, "&#x10ffff;", with a margin.
const int MaxReferenceLength = 12;

// Where the text from `cut` on starts outside markup: past the end of a tag or of a character
// reference that the cut falls into, else `cut` itself. The log's text is escaped, so "<", ">"
// and "&" only occur in markup.
int cutOutsideMarkup(const QString &log, int cut)
{
    const int tagEnd = log.indexOf(QLatin1Char('>'), cut);
    const int tagStart = log.indexOf(QLatin1Char('<'), cut);
    if (tagEnd >= 0 && (tagStart < 0 || tagEnd < tagStart))
        return tagEnd + 1;
    const int ampersand = cut > 0 ? log.lastIndexOf(QLatin1Char('&'), cut - 1) : -1;
    if (ampersand >= 0 && cut - ampersand < MaxReferenceLength) {
        const int semicolon = log.indexOf(QLatin1Char(';'), ampersand);
        if (semicolon >= cut && semicolon - ampersand < MaxReferenceLength)
            return semicolon + 1;
    }
    return cut;
}

} // namespace

void ClientLog::append(QString *log, const QString &message, int maxLength)
{
    static const QString lineBreak = QStringLiteral("<br>");
    const QString line = lineBreak + QString(message).replace(QLatin1Char('\n'), lineBreak);
    const int excess = log->size() + line.size() - maxLength;
    if (excess > 0) {
        if (excess >= log->size()) {
            log->clear();
        } else {
            const int lineStart = log->indexOf(lineBreak, excess);
            log->remove(0, lineStart >= 0 ? lineStart : cutOutsideMarkup(*log, excess));
        }
    }
    *log += line;
}
