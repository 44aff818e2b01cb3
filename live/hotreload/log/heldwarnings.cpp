/*
 * Sends warnings to the innermost living holder, or straight to the log without one.
 */
#include "log/heldwarnings.h"

#include "log/hotreloadlogging.h"

#include <utility>

namespace {
HeldWarnings *holder = nullptr;
}

HeldWarnings::HeldWarnings()
    : m_outer(holder)
{
    holder = this;
}

HeldWarnings::~HeldWarnings()
{
    holder = m_outer;
}

void HeldWarnings::tell()
{
    // The list is emptied before the loop, so a second call repeats nothing.
    for (const QString &warning : std::exchange(m_warnings, {}))
        qCWarning(logHR).noquote() << warning;
}

void HeldWarnings::warn(const QString &message)
{
    if (holder)
        holder->m_warnings << message;
    else
        qCWarning(logHR).noquote() << message;
}
