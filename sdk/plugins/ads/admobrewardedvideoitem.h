/*
 * Passes requests to load and to show a rewarded video on to the platform by method name, and
 * declares the signals that stand for its course.
 */
#ifndef ADMOBREWARDEDVIDEOITEM_H
#define ADMOBREWARDEDVIDEOITEM_H

#include "admobitem.h"

// A video ad that rewards the user for watching it.
class AdMobRewardedVideoItem : public AdMobItem
{
    Q_OBJECT
public:
    using AdMobItem::AdMobItem;

public Q_SLOTS:
    void loadRewardedVideo() { platformCall("loadRewardedVideo"); }
    void showRewardedVideoIfLoaded() { platformCall("showRewardedVideoIfLoaded"); }

Q_SIGNALS:
    // The one signal here with arguments: it carries the kind and the amount of the reward.
    void rewardedVideoRewarded(const QString &type, int amount);
    void rewardedVideoClosed();
    void rewardedVideoFailedToReceive();
    void rewardedVideoOpened();
    void rewardedVideoStarted();
    void rewardedVideoReceived();
    void rewardedVideoLeftApplication();
};

#endif // ADMOBREWARDEDVIDEOITEM_H
