/*
 * Turns each engine it is handed into an SDK engine and keeps the application objects until
 * cleanupTestCase() deletes them.
 */
#include "zentoquicktestsetup.h"

#include "sdkengine.h"
#include "zentoquicktestcontext.h"

#include <zentoapplication.h>

#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

void ZentoQuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    m_applications.append(initializeSdkEngine(engine));
    // The application is appended first, so folders count from engine-1 and no two engines share
    // one.
    engine->setOfflineStoragePath(
            m_storage.filePath(QStringLiteral("engine-%1").arg(m_applications.size())));
    engine->rootContext()->setContextProperty(QStringLiteral("zentoTest"),
                                              new ZentoQuickTestContext(engine));
}

void ZentoQuickTestSetup::cleanupTestCase()
{
    // Runs after the last engine is gone and before the application object.
    qDeleteAll(m_applications);
    m_applications.clear();
}
