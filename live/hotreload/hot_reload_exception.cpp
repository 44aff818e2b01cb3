/*
 * Holds the message as UTF-8, so what() can return a pointer into the exception's own bytes.
 */
#include "hot_reload_exception.h"

hot_reload_exception::hot_reload_exception(const QString &message)
    : m_message(message.toUtf8())
{
}

const char *hot_reload_exception::what() const noexcept
{
    return m_message.constData();
}
