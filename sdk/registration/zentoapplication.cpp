#include "zentoapplication.h"

#include "bluetoothlecharacteristic.h"
#include "bluetoothledevice.h"
#include "bluetoothlemanager.h"
#include "bluetoothleservice.h"
#include "coretypes.h"
#include "http/httpkit.h"
#include "jsonlistmodel/qsyncable.h"
#include "plugintypes.h"
#include "../game/items/gameitemtypes.h"
#include "../game/network/gamenetworkcipher.h"
#include "../game/qml-box2d/box2dplugin.h"
#include "../game/qml-spine/skeletalanimationtypes.h"
#include "../game/sprites/texturepackerspriteinternal.h"
#include "../models/sortfilterproxymodel/sortfilterproxymodeltypes.h"
#include "../models/tablemodeltypes.h"

#include <QtQml/qqml.h>

static void initSdkResources()
{
    Q_INIT_RESOURCE(resources_orvix);
    Q_INIT_RESOURCE(resources_orvix_translations);
    Q_INIT_RESOURCE(resources_orvixapps);
    Q_INIT_RESOURCE(resources_orvixapps_fonts);
    Q_INIT_RESOURCE(resources_orvix_plugins);
    Q_INIT_RESOURCE(resources_admob_native);
    Q_INIT_RESOURCE(resources_applesignin);
    Q_INIT_RESOURCE(resources_analytics);
    Q_INIT_RESOURCE(resources_zento);
    Q_INIT_RESOURCE(resources_gamenetwork);
    Q_INIT_RESOURCE(resources_multiplayer);
}

namespace {
void registerBluetoothLeTypes(const char *uri)
{
    qmlRegisterType<BluetoothLeDevice>(uri, 3, 0, "BluetoothLeDevice");
    qmlRegisterType<BluetoothLeService>(uri, 3, 0, "BluetoothLeService");
    qmlRegisterType<BluetoothLeManager>(uri, 3, 0, "BluetoothLeManager");
    qmlRegisterType<BluetoothLeCharacteristic>(uri, 3, 0, "BluetoothLeCharacteristic");
}
} // namespace

ZentoApplication::ZentoApplication(QObject *parent)
    : ZentoApplicationBase(parent)
{
    initSdkResources();
}

void ZentoApplication::registerTypes(const char *uri)
{
    // The registrations run in this fixed order, one numbered step after the other. Types of
    // parts that are not built yet are added at their step, as one line or call each.

    // 1.-2. The root-context services.
    publishSystemAndFileUtils();

    // 3. The services as uncreatable types under the game module.
    CoreTypes::registerServices(uri, 2);
    // 4. Value types.
    CoreTypes::registerValueTypes();
    // 5. The services under the application module.
    CoreTypes::registerServices("OrvixApps", 1);
    // 6. The scheduler under the game module.
    CoreTypes::registerScheduler(uri, 2);
    // 7. The services under the umbrella module.
    CoreTypes::registerServices("Zento", 3);
    // 8. Singletons that hand out the "nativeUtils" object.
    CoreTypes::registerNativeUtilsSingletons("Zento", 3);
    // 9. The scheduler under the umbrella module.
    CoreTypes::registerScheduler("Zento", 3);

    // 10. Native bridge (umbrella module only).
    CoreTypes::registerNativeBridge();
    // 11. Game items under the game module 2.0.
    registerGameItemTypes(uri, 2);
    // 12. Frame meter and Bluetooth LE under the game module 3.0.
    registerFpsMeterType(uri, 3);
    registerBluetoothLeTypes(uri);
    // 13. Bluetooth LE list metatypes.
    qRegisterMetaType<QList<BluetoothLeDevice *>>("QList<BluetoothLeDevice*>");
    qRegisterMetaType<QList<BluetoothLeService *>>("QList<BluetoothLeService*>");
    qRegisterMetaType<QBluetoothDeviceInfo *>("QBluetoothDeviceInfo*");
    // 14. Steps 11 and 12 under the umbrella module.
    registerGameItemTypes("Zento", 3);
    registerFpsMeterType("Zento", 3);
    registerBluetoothLeTypes("Zento");
    // 15. Downloadable resources under the game, application and umbrella modules.
    CoreTypes::registerDownloadableResource(uri, 2);
    CoreTypes::registerDownloadableResource("OrvixApps", 1);
    CoreTypes::registerDownloadableResource("Zento", 3);
    // 16. WebSocket and sprite sheets under the game module, then the umbrella module.
    CoreTypes::registerWebSocket(uri, 2);
    qmlRegisterType<TexturePackerSpriteInternal>(uri, 2, 0, "TexturePackerSpriteInternal");
    CoreTypes::registerWebSocket("Zento", 3);
    qmlRegisterType<TexturePackerSpriteInternal>("Zento", 3, 0, "TexturePackerSpriteInternal");
    // 17. Service plugin items under the plugin module.
    registerPluginTypes("OrvixPlugins", 1);
    // 18. Step 17 under the umbrella module. Its "Profile" (the social profile) is registered
    //     under Zento 3.0 again by the physics types after this function; QML resolves a name
    //     to the latest registration, so "Profile" in Zento 3.0 is then the physics profile.
    registerPluginTypes("Zento", 3);

    // 19. Skeletal animation under the game module, with the list interpolator between
    //     "SkeletonAnimationFbo" and "SpineMeshItem".
    registerSkeletalAnimationTypes(uri, 2);
    // 20. Step 19 under the umbrella module.
    registerSkeletalAnimationTypes("Zento", 3);

    // 21. HTTP requests.
    com::cutehacks::duperagent::registerOrvixTypes("OrvixApps", 1, 0);
    com::cutehacks::duperagent::registerOrvixTypes("Zento", 3, 0);

    // 22.-23. Sort/filter proxy model with its filters, proxy roles and sorters, under the
    //         application module, then the umbrella module.
    qqsfpm::registerSortFilterProxyModelTypes("OrvixApps", 1, 0);
    qqsfpm::registerSortFilterProxyModelTypes("Zento", 3, 0);

    // 24. Dynamic table model (umbrella module only).
    registerTableModelTypes();

    // 25. Keyed JSON list model.
    QSyncable::registerOrvixTypes("OrvixApps", 1, 0);
    QSyncable::registerOrvixTypes("Zento", 3, 0);

    // 26. The default list of the application window (internal module).
    CoreTypes::registerWindowContentData();

    // 27. The game network's request cipher (game module only; used by its documents).
    registerGameNetworkTypes(uri, 2);

    // 28. Image providers; the engine owns them.
    if (qmlEngine())
        CoreTypes::addImageProviders(qmlEngine());
}

void ZentoApplication::registerPhysicsTypes(const char *uri)
{
    Box2DPlugin physics;
    physics.registerTypes(uri);
    physics.registerTypes("Zento", 3, 0);
}
