#include "zentoquicktestsetup.h"

#include <zentoapplication.h>

#include <QtQml/qqmlengine.h>

void ZentoQuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    // The System service installs its own message handler; the test logger keeps the one it
    // installed.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    auto *application = new ZentoApplication;
    application->initialize(engine);
    qInstallMessageHandler(testHandler);
    m_applications.append(application);
}

void ZentoQuickTestSetup::cleanupTestCase()
{
    // Runs after the last engine is gone and before the application object.
    qDeleteAll(m_applications);
    m_applications.clear();
}
