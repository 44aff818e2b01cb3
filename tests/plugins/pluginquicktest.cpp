// Entry of the plugin Qt Quick Test program.
#include "pluginquicktest.h"

#include <QtCore/qcoreapplication.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuickTest/quicktest.h>

namespace {
// Made at its first use from a test, once the test log has its own message handler, and kept
// for the rest of the run.
WarningLog &warningLog()
{
    static WarningLog log;
    return log;
}
} // namespace

void PluginTestContext::setTestLayer(bool on)
{
    if (!on)
        m_layer.reset();
    else if (!m_layer)
        m_layer = std::make_unique<TestPluginLayer>();
}

QStringList PluginTestContext::calls(QObject *item) const
{
    return m_layer ? m_layer->calls(item) : QStringList();
}

QStringList PluginTestContext::warnings() const
{
    return warningLog().messages();
}

void PluginTestContext::clearWarnings()
{
    warningLog().clear();
}

void PluginQuickTestSetup::applicationAvailable()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZentoTests"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("zento.test"));
}

void PluginQuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    ZentoQuickTestSetup::qmlEngineAvailable(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("pluginTest"),
                                              new PluginTestContext(engine));
}

QUICK_TEST_MAIN_WITH_SETUP(plugins, PluginQuickTestSetup)
