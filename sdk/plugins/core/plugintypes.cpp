/*
 * Makes the service plugin classes known to the QML engine, in one function that has to run before
 * QML importing the given URI is loaded. Most classes become creatable elements under the caller's
 * URI and major version; a few get other treatment: an upload task that QML can name but not
 * create, base types without a QML name, and two enums for the meta-type system.
 */
#include "plugintypes.h"

#include "../ads/admobbanneritem.h"
#include "../ads/admobinterstitialitem.h"
#include "../ads/admobnativehelper.h"
#include "../ads/admobrewardedvideoitem.h"
#include "../ads/chartboostitem.h"
#include "../analytics/amplitudeitem.h"
#include "../analytics/analyticsrequest.h"
#include "../analytics/googleanalyticsitem.h"
#include "../firebase/firebaseauthitem.h"
#include "../firebase/firebaseconfigitem.h"
#include "../firebase/firebasedatabaseitem.h"
#include "../firebase/firebasestorageitem.h"
#include "../firebase/firebasestorageuploadtask.h"
#include "../push/gcmitem.h"
#include "../push/notificationitem.h"
#include "../push/notificationmanageritem.h"
#include "../push/onesignalitem.h"
#include "../push/parseitem.h"
#include "../reporting/branchitem.h"
#include "../reporting/crashlyticsitem.h"
#include "../reporting/flurryitem.h"
#include "../reporting/hockeyitem.h"
#include "../reporting/tagmanageritem.h"
#include "../scanning/anylineitem.h"
#include "../scanning/wikitudeitem.h"
#include "../social/applesigninitem.h"
#include "../social/facebookitem.h"
#include "../social/facebookprofile.h"
#include "../social/gamecenteritem.h"
#include "../social/gigyaitem.h"
#include "../store/currencyitem.h"
#include "../store/currencypackitem.h"
#include "../store/itempurchaseitem.h"
#include "../store/lifetimegooditem.h"
#include "../store/marketpurchaseitem.h"
#include "../store/singleusegooditem.h"
#include "../store/singleusepackgooditem.h"
#include "../store/storeitem.h"

#include <QtQml/qqml.h>

void registerPluginTypes(const char *uri, int major)
{
    // The string is the name QML code writes, separate from the class name, so a C++ class can be
    // renamed without touching QML, while changing the string breaks existing QML. With major 2,
    // for example, the element is available from version 2.0 of the URI.
    qmlRegisterType<AdMobBannerItem>(uri, major, 0, "AdMobBanner");
    qmlRegisterType<AdMobInterstitialItem>(uri, major, 0, "AdMobInterstitial");
    qmlRegisterType<AdMobRewardedVideoItem>(uri, major, 0, "AdMobRewardedVideo");
    qmlRegisterType<AdMobNativeHelper>(uri, major, 0, "AdMobNativeHelper");
    qmlRegisterType<AmplitudeItem>(uri, major, 0, "Amplitude");
    AnalyticsRequest::registerType();
    qmlRegisterType<AnylineItem>(uri, major, 0, "AnylineScanView");
    // This element keeps the Item suffix in QML, unlike its neighbours.
    qmlRegisterType<AppleSignInItem>(uri, major, 0, "AppleSignInItem");
    qmlRegisterType<BranchItem>(uri, major, 0, "Branch");
    qmlRegisterType<ChartboostItem>(uri, major, 0, "Chartboost");
    qmlRegisterType<CrashlyticsItem>(uri, major, 0, "Crashlytics");
    qmlRegisterType<FacebookItem>(uri, major, 0, "Facebook");
    // Registered by name so that values of these enums can be carried in a QVariant and in queued
    // signal arguments.
    qRegisterMetaType<FacebookItem::SessionState>("FacebookItem::SessionState");
    qRegisterMetaType<FacebookItem::ResultState>("FacebookItem::ResultState");
    // The QML name is just Profile, so another import with a Profile element needs a qualifier
    // beside this one.
    qmlRegisterType<FacebookProfile>(uri, major, 0, "Profile");
    qmlRegisterType<FirebaseAuthItem>(uri, major, 0, "FirebaseAuth");
    qmlRegisterType<FirebaseDatabaseItem>(uri, major, 0, "FirebaseDatabase");
    qmlRegisterType<FirebaseStorageItem>(uri, major, 0, "FirebaseStorage");
    // QML may refer to this type, but an attempt to create one fails with the message given here.
    qmlRegisterUncreatableType<FirebaseStorageUploadTask>(
            uri, major, 0, "FirebaseStorageUploadTask",
            QStringLiteral("FirebaseStorageUploadTask can only be returned by "
                           "FirebaseStoreage.uploadFile()"));
    // Also the type of the config property that the Firebase client items share, so QML can assign
    // one of these to it.
    qmlRegisterType<FirebaseConfigItem>(uri, major, 0, "FirebaseConfig");
    qmlRegisterType<FlurryItem>(uri, major, 0, "Flurry");
    qmlRegisterType<GameCenterItem>(uri, major, 0, "GameCenter");
    qmlRegisterType<GcmItem>(uri, major, 0, "GoogleCloudMessaging");
    qmlRegisterType<GoogleAnalyticsItem>(uri, major, 0, "GoogleAnalytics");
    qmlRegisterType<HockeyItem>(uri, major, 0, "HockeyApp");
    qmlRegisterType<NotificationManagerItem>(uri, major, 0, "NotificationManager");
    qmlRegisterType<NotificationItem>(uri, major, 0, "Notification");
    qmlRegisterType<OneSignalItem>(uri, major, 0, "OneSignal");
    qmlRegisterType<ParseItem>(uri, major, 0, "Parse");
    // These three get no element name: QML cannot create them, but the engine knows their
    // properties and can handle them as the types of other objects' properties.
    qmlRegisterAnonymousType<BaseItem>("", 1);
    qmlRegisterAnonymousType<PurchaseTypeItem>("", 1);
    qmlRegisterAnonymousType<GoodItem>("", 1);
    qmlRegisterType<StoreItem>(uri, major, 0, "Store");
    qmlRegisterType<CurrencyItem>(uri, major, 0, "Currency");
    qmlRegisterType<CurrencyPackItem>(uri, major, 0, "CurrencyPack");
    // Here and on the next line the QML name differs from the class name in more than the suffix:
    // search for StorePurchase and VirtualPurchase when tracing QML use.
    qmlRegisterType<MarketPurchaseItem>(uri, major, 0, "StorePurchase");
    qmlRegisterType<ItemPurchaseItem>(uri, major, 0, "VirtualPurchase");
    qmlRegisterType<LifetimeGoodItem>(uri, major, 0, "LifetimeGood");
    qmlRegisterType<SingleUseGoodItem>(uri, major, 0, "SingleUseGood");
    qmlRegisterType<SingleUsePackGoodItem>(uri, major, 0, "SingleUsePackGood");
    qmlRegisterType<TagManagerItem>(uri, major, 0, "TagManager");
    qmlRegisterType<WikitudeItem>(uri, major, 0, "WikitudeArView");
    qmlRegisterType<GigyaItem>(uri, major, 0, "GigyaView");
}
