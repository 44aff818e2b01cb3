#include "zentoquicktestsetup.h"

#include <zentoapplication.h>

#include <QtQml/qqmlengine.h>

ZentoQuickTestSetup::ZentoQuickTestSetup() = default;

ZentoQuickTestSetup::~ZentoQuickTestSetup() = default;

void ZentoQuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    m_app.reset(new ZentoApplication);
    m_app->initialize(engine);
    // System installs the default message handler; the test framework needs its own back.
    qInstallMessageHandler(testHandler);
}
