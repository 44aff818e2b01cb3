#ifndef ZENTOQUICKTESTSETUP_H
#define ZENTOQUICKTESTSETUP_H

#include <QtCore/qobject.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qvector.h>

class QQmlEngine;
class ZentoApplication;

// Qt Quick Test setup: every engine the test runner creates becomes an SDK engine, set up as
// the programs set up theirs (ZentoApplication::initialize), with its offline storage in a
// folder of its own under a temporary folder and a "zentoTest" helper in the root context.
class ZentoQuickTestSetup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

private:
    QVector<ZentoApplication *> m_applications;
    QTemporaryDir m_storage;
};

#endif // ZENTOQUICKTESTSETUP_H
