#ifndef ZENTOQUICKTESTSETUP_H
#define ZENTOQUICKTESTSETUP_H

#include <QtCore/qobject.h>

#include <memory>

class QQmlEngine;
class ZentoApplication;

// Qt Quick Test setup that turns each test engine into an SDK engine, as an application's
// start does: QUICK_TEST_MAIN_WITH_SETUP(name, ZentoQuickTestSetup).
class ZentoQuickTestSetup : public QObject
{
    Q_OBJECT
public:
    ZentoQuickTestSetup();
    ~ZentoQuickTestSetup() override;

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);

private:
    std::unique_ptr<ZentoApplication> m_app;
};

#endif // ZENTOQUICKTESTSETUP_H
