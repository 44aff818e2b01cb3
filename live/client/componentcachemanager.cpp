/*
 * Passes both cache calls on to the engine; once the engine is destroyed, the guarded pointer is
 * null and they do nothing.
 */
#include "componentcachemanager.h"

#include <QtQml/qqmlengine.h>

ComponentCacheManager::ComponentCacheManager(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

void ComponentCacheManager::clearCache()
{
    if (m_engine)
        m_engine->clearComponentCache();
}

void ComponentCacheManager::trimCache()
{
    if (m_engine)
        m_engine->trimComponentCache();
}
