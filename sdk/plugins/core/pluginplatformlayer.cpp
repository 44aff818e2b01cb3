/*
 * Holds the process-wide choice of platform layer: setPluginPlatformLayer() replaces one pointer,
 * instance() reads it at each call, and a static layer stands in while it is null.
 */
#include "pluginplatformlayer.h"
#include "pluginplatformlayer_p.h"

#include <QtCore/qstring.h>

namespace {
// No service of the plugin items exists on this platform.
class DesktopPluginLayer final : public PluginPlatformLayer
{
public:
    bool platformSupported(const QString &) const override { return false; }
    bool frameworksAvailable(const QString &) const override { return false; }
    void call(const QObject *, const char *) override { }
};

DesktopPluginLayer desktopLayer;
PluginPlatformLayer *installedLayer = nullptr;
} // namespace

PluginPlatformLayer::~PluginPlatformLayer() = default;

PluginPlatformLayer *PluginPlatformLayer::instance()
{
    return installedLayer ? installedLayer : &desktopLayer;
}

void setPluginPlatformLayer(PluginPlatformLayer *layer)
{
    // Only the pointer is kept, so a layer must be uninstalled before it is destroyed.
    installedLayer = layer;
}
