/*
 * Passes requests to load and to show a full-screen ad on to the platform by method name, and
 * declares the signals that stand for the ad's course.
 */
#ifndef ADMOBINTERSTITIALITEM_H
#define ADMOBINTERSTITIALITEM_H

#include "admobitem.h"

// A full-screen ad, loaded first and then shown.
class AdMobInterstitialItem : public AdMobItem
{
    Q_OBJECT
public:
    using AdMobItem::AdMobItem;

public Q_SLOTS:
    void loadInterstitial() { platformCall("loadInterstitial"); }
    // This class keeps no loaded state, so nothing is checked here and the call is forwarded in
    // any case.
    void showInterstitialIfLoaded() { platformCall("showInterstitialIfLoaded"); }

Q_SIGNALS:
    void interstitialReceived();
    void interstitialFailedToReceive();
    void interstitialOpened();
    void interstitialClosed();
    void interstitialLeftApplication();
};

#endif // ADMOBINTERSTITIALITEM_H
