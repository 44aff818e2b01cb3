#ifndef SDKENGINE_H
#define SDKENGINE_H

class QQmlEngine;
class ZentoApplication;

// Makes a new application object and sets the engine up with it, as the programs do, while
// the test framework keeps its own message handler (the System service installs another).
// The caller owns the application object and deletes it after the engine.
ZentoApplication *initializeSdkEngine(QQmlEngine *engine);

#endif // SDKENGINE_H
