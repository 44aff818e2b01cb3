#include "zentoquicktestsetup.h"

#include "sdkengine.h"

#include <zentoapplication.h>

void ZentoQuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    m_applications.append(initializeSdkEngine(engine));
}

void ZentoQuickTestSetup::cleanupTestCase()
{
    // Runs after the last engine is gone and before the application object.
    qDeleteAll(m_applications);
    m_applications.clear();
}
