#ifndef GAMENETWORKQUICKTESTSETUP_H
#define GAMENETWORKQUICKTESTSETUP_H

#include "zentoquicktestsetup.h"

// Qt Quick Test setup of the game network's tests: SDK engines as in every Qt Quick test, with
// the game network service double on 127.0.0.1 as the QML type "GameNetworkServiceDouble" of
// "ZentoTest.GameNetwork 1.0", and the QML warnings of the run as the context property
// "qmlWarnings" (recording from its clear()), so that a view's test can check that a screen
// showed without any.
class GameNetworkQuickTestSetup : public ZentoQuickTestSetup
{
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);
};

#endif // GAMENETWORKQUICKTESTSETUP_H
