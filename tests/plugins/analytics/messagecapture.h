#ifndef MESSAGECAPTURE_H
#define MESSAGECAPTURE_H

#include <QtCore/qlogging.h>
#include <QtCore/qstringlist.h>

// While it lives, keeps the messages whose text begins with one of `prefixes` (so that a test
// can count them) and hands every other message on to the handler installed before it. One
// at a time.
class MessageCapture
{
public:
    explicit MessageCapture(const QStringList &prefixes)
        : m_prefixes(prefixes)
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QStringList messages;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        for (const QString &prefix : qAsConst(s_current->m_prefixes)) {
            if (text.startsWith(prefix)) {
                s_current->messages.append(text);
                return;
            }
        }
        s_current->m_previous(type, context, text);
    }

    static inline MessageCapture *s_current = nullptr;
    QStringList m_prefixes;
    QtMessageHandler m_previous = nullptr;
};

#endif // MESSAGECAPTURE_H
