#ifndef MESSAGECOLLECTOR_H
#define MESSAGECOLLECTOR_H

#include <QtCore/qlogging.h>
#include <QtCore/qstringlist.h>

// Collects the warnings and informational messages written while it lives (other messages go
// on to the handler before it).
class MessageCollector
{
public:
    MessageCollector();
    ~MessageCollector();

    // How many collected messages contain the text.
    int count(const QString &text) const;

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message);
};

#endif // MESSAGECOLLECTOR_H
