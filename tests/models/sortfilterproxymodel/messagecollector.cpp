/*
 * Puts its own handler in Qt's message chain and keeps warnings and infos in a list; list and
 * saved handler are shared by the whole file, so the lifetimes of two collectors must not overlap.
 */
#include "messagecollector.h"

#include <algorithm>

namespace {
QStringList s_messages;
QtMessageHandler s_previousHandler = nullptr;
} // namespace

MessageCollector::MessageCollector()
{
    s_messages.clear();
    s_previousHandler = qInstallMessageHandler(collect);
}

MessageCollector::~MessageCollector()
{
    qInstallMessageHandler(s_previousHandler);
}

int MessageCollector::count(const QString &text) const
{
    // Counts messages, not hits; an empty text matches every message.
    return int(std::count_if(s_messages.cbegin(), s_messages.cend(),
                             [&](const QString &message) { return message.contains(text); }));
}

void MessageCollector::collect(QtMsgType type, const QMessageLogContext &context,
                               const QString &message)
{
    if (type == QtWarningMsg || type == QtInfoMsg)
        s_messages.append(message);
    else
        s_previousHandler(type, context, message);
}
