/*
 * Initializes an engine without losing the message handler in force.
 */
#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtCore/qlogging.h>

ZentoApplication *initializeSdkEngine(QQmlEngine *engine)
{
    // Installing a handler is how Qt returns the current one, so it is swapped out and put
    // straight back.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    auto *application = new ZentoApplication;
    application->initialize(engine);
    qInstallMessageHandler(testHandler);
    return application;
}
