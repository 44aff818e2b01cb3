/*
 * Registers the service double's QML type before the base setup runs, then gives each test engine
 * the shared warning log and has that log watch it.
 */
#include "gamenetworkquicktestsetup.h"

#include "gamenetworkservicedouble.h"
#include "qmlwarninglog.h"

#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

void GameNetworkQuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    GameNetworkServiceDouble::registerQmlType();
    ZentoQuickTestSetup::qmlEngineAvailable(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("qmlWarnings"),
                                              QmlWarningLog::instance());
    QmlWarningLog::instance()->watch(engine);
}
