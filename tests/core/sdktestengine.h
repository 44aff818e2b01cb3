#ifndef SDKTESTENGINE_H
#define SDKTESTENGINE_H

#include <zentoapplication.h>

#include <QtQml/qqmlapplicationengine.h>

// An application object and a QML engine set up by the SDK's engine setup, for tests. The
// test framework's message handler stays installed (System replaces it during the setup).
struct SdkTestEngine
{
    SdkTestEngine()
    {
        const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(testHandler);
        application.initialize(&engine);
        qInstallMessageHandler(testHandler);
    }

    ZentoApplication application;
    QQmlApplicationEngine engine;
};

#endif // SDKTESTENGINE_H
