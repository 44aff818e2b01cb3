#ifndef PLUGINQUICKTEST_H
#define PLUGINQUICKTEST_H

#include "testpluginlayer.h"

#include <zentoquicktestsetup.h>

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>

#include <memory>

// Published to the plugin tests as "pluginTest": switches to the platform layer whose checks
// pass and back, tells which platform operations an item called and which warnings were
// written.
class PluginTestContext : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void setTestLayer(bool on);
    Q_INVOKABLE QStringList calls(QObject *item) const;
    Q_INVOKABLE QStringList warnings() const;
    Q_INVOKABLE void clearWarnings();

private:
    std::unique_ptr<TestPluginLayer> m_layer;
};

// The SDK fixture with the plugin test context in every engine's root context.
class PluginQuickTestSetup : public ZentoQuickTestSetup
{
    Q_OBJECT
public Q_SLOTS:
    // The stored sign-in settings need an organization to be saved under.
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
};

#endif // PLUGINQUICKTEST_H
