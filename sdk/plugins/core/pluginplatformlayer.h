#ifndef PLUGINPLATFORMLAYER_H
#define PLUGINPLATFORMLAYER_H

class QObject;
class QString;

// What the service plugin items ask of the platform they run on: whether a service is
// supported, whether its native frameworks are present, and the platform operations
// ("platform_init", "platform_destroy", ...) of an item. This platform has no mobile service
// frameworks: its layer answers false to both checks and does nothing for every operation.
class PluginPlatformLayer
{
public:
    virtual ~PluginPlatformLayer();

    virtual bool platformSupported(const QString &identifier) const = 0;
    virtual bool frameworksAvailable(const QString &identifier) const = 0;
    // Runs the named platform operation of the item.
    virtual void call(const QObject *item, const char *operation) = 0;

    // The layer in use: the desktop layer unless another was installed.
    static PluginPlatformLayer *instance();
};

#endif // PLUGINPLATFORMLAYER_H
