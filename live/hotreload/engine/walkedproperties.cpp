/*
 * Remembers property look-ups in a small table for each guard object; guards on a thread nest, so
 * they must end in reverse order of their making.
 */
#include "engine/walkedproperties.h"

// Qt 5.15 private API: a property cache's reference count.
#include <private/qqmlpropertycache_p.h>

namespace {
thread_local WalkedProperties *t_current = nullptr;
} // namespace

WalkedProperties::WalkedProperties()
    : m_outer(t_current)
{
    t_current = this;
}

WalkedProperties::~WalkedProperties()
{
    t_current = m_outer;
    for (const Found &found : m_found) {
        if (found.cache)
            found.cache->release();
    }
}

WalkedProperties *WalkedProperties::current()
{
    return t_current;
}

WalkedProperties::Found &WalkedProperties::entry(QQmlPropertyCache *cache)
{
    // The shift drops low address bits that alignment tends to keep equal: 0x1230 becomes 0x123,
    // which picks place 3 of 16.
    Found &found = m_found[(quintptr(cache) >> 4) % (sizeof(m_found) / sizeof(Found))];
    if (found.cache != cache) {
        cache->addref();
        if (found.cache)
            found.cache->release();
        found = Found();
        found.cache = cache;
    }
    return found;
}
