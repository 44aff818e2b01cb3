#ifndef ZENTOAPPLICATION_H
#define ZENTOAPPLICATION_H

#include "zentoapplicationbase.h"

// The SDK application object: registers the SDK's resource bundles and, on engine setup, the
// native QML types of every layer (core services, game items, physics, sprites, skeletons,
// data models, service plugins, Bluetooth LE) in their fixed order. It sits above all of them;
// the core below knows none of these layers.
class ZentoApplication : public ZentoApplicationBase
{
    Q_OBJECT
public:
    explicit ZentoApplication(QObject *parent = nullptr);

    void registerTypes(const char *uri) override;

protected:
    void registerPhysicsTypes(const char *uri) override;
};

#endif // ZENTOAPPLICATION_H
