/*
 * Offers three kinds of ads to QML, each with a query, a cache and a show operation in three
 * overloads: without a location, with a number and with a name. The first two end in the third,
 * which is the one implemented in the source file. The properties fall into two groups: the
 * identity strings and five flags are stored in this object, while the three service settings have
 * fixed getters and setters that forward a call without storing the value.
 */
#ifndef CHARTBOOSTITEM_H
#define CHARTBOOSTITEM_H

#include <pluginitem.h>

// Interstitials, a more-apps page and rewarded videos, each shown at a named location.
class ChartboostItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString appId READ appId WRITE setAppId)
    Q_PROPERTY(QString appSignature READ appSignature WRITE setAppSignature)
    Q_PROPERTY(bool shouldRequestInterstitial READ shouldRequestInterstitial WRITE
                       setShouldRequestInterstitial)
    Q_PROPERTY(bool shouldRequestMoreApps READ shouldRequestMoreApps WRITE setShouldRequestMoreApps)
    Q_PROPERTY(bool shouldDisplayInterstitial READ shouldDisplayInterstitial WRITE
                       setShouldDisplayInterstitial)
    Q_PROPERTY(bool shouldDisplayMoreApps READ shouldDisplayMoreApps WRITE setShouldDisplayMoreApps)
    Q_PROPERTY(bool shouldDisplayRewardedVideo READ shouldDisplayRewardedVideo WRITE
                       setShouldDisplayRewardedVideo)
    Q_PROPERTY(bool shouldRequestInterstitialsInFirstSession READ
                       shouldRequestInterstitialsInFirstSession WRITE
                               setShouldRequestInterstitialsInFirstSession)
    Q_PROPERTY(bool shouldDisplayLoadingViewForMoreApps READ shouldDisplayLoadingViewForMoreApps
                       WRITE setShouldDisplayLoadingViewForMoreApps)
    Q_PROPERTY(bool shouldPrefetchVideoContent READ shouldPrefetchVideoContent WRITE
                       setShouldPrefetchVideoContent)
public:
    // The values index the name table in the source file, so they must stay consecutive from 0 and
    // in the table's order. The enumerator names are not the service's names:
    // getLocationFromString("Home Screen") gives 2, but "HomeScreenLocation" is not in the table
    // and gives 0.
    enum Location {
        DefaultLocation = 0,
        StartupLocation = 1,
        HomeScreenLocation = 2,
        MainMenuLocation = 3,
        GameScreenLocation = 4,
        AchievementsLocation = 5,
        QuestsLocation = 6,
        PauseLocation = 7,
        LevelStartLocation = 8,
        LevelCompleteLocation = 9,
        TurnCompleteLocation = 10,
        IAPStoreLocation = 11,
        GItemStoreLocation = 12,
        GameOverLocation = 13,
        LeaderboardLocation = 14,
        SettingsLocation = 15,
        // Highest valid value. A new location goes after it with the value 17, together with a new
        // last entry in the name table.
        QuitLocation = 16
    };
    // Puts the enumerators into the meta-object, so their names can be looked up at run time.
    Q_ENUM(Location)

    explicit ChartboostItem(QQuickItem *parent = nullptr);
    ~ChartboostItem() override;

    QString appId() const { return m_appId; }
    // Stores the value only. The platform_init call made from itemInitialized() passes no
    // arguments, so the id does not travel with it.
    void setAppId(const QString &id) { m_appId = id; }
    QString appSignature() const { return m_appSignature; }
    void setAppSignature(const QString &signature) { m_appSignature = signature; }

    // This flag and the four after it are plain stored switches. No method of this class consults
    // them: showInterstitial() forwards its call even when shouldDisplayInterstitial() is false.
    Q_INVOKABLE bool shouldRequestInterstitial() const { return m_requestInterstitial; }
    void setShouldRequestInterstitial(bool value) { m_requestInterstitial = value; }
    Q_INVOKABLE bool shouldRequestMoreApps() const { return m_requestMoreApps; }
    void setShouldRequestMoreApps(bool value) { m_requestMoreApps = value; }
    Q_INVOKABLE bool shouldDisplayInterstitial() const { return m_displayInterstitial; }
    void setShouldDisplayInterstitial(bool value) { m_displayInterstitial = value; }
    Q_INVOKABLE bool shouldDisplayMoreApps() const { return m_displayMoreApps; }
    void setShouldDisplayMoreApps(bool value) { m_displayMoreApps = value; }
    Q_INVOKABLE bool shouldDisplayRewardedVideo() const { return m_displayRewardedVideo; }
    void setShouldDisplayRewardedVideo(bool value) { m_displayRewardedVideo = value; }
    // The service keeps these three; this platform has none and answers the service defaults.
    Q_INVOKABLE bool shouldRequestInterstitialsInFirstSession() const { return false; }
    // The value is not kept, so the getter answers the same before and after a call.
    void setShouldRequestInterstitialsInFirstSession(bool);
    Q_INVOKABLE bool shouldDisplayLoadingViewForMoreApps() const { return false; }
    void setShouldDisplayLoadingViewForMoreApps(bool);
    Q_INVOKABLE bool shouldPrefetchVideoContent() const { return true; }
    void setShouldPrefetchVideoContent(bool);

    // The service's name of a location; values outside the table give "Default".
    Q_INVOKABLE static QString getLocation(int location);
    // The location of a name, compared exactly; unknown names give DefaultLocation.
    Q_INVOKABLE static ChartboostItem::Location getLocationFromString(const QString &name);

public Q_SLOTS:
    // DefaultLocation converts to int, which picks the int overload; that one turns 0 into
    // "Default" and calls the string overload. The other operations below follow the same path, so
    // a change in behaviour belongs in the string overloads, where all three forms meet.
    bool hasInterstitial() { return hasInterstitial(DefaultLocation); }
    // An out-of-range number is not rejected: hasInterstitial(99) asks for "Default", just as
    // hasInterstitial() does.
    bool hasInterstitial(int location) { return hasInterstitial(getLocation(location)); }
    bool hasInterstitial(const QString &location);
    void cacheInterstitial() { cacheInterstitial(DefaultLocation); }
    void cacheInterstitial(int location) { cacheInterstitial(getLocation(location)); }
    void cacheInterstitial(const QString &location);
    void showInterstitial() { showInterstitial(DefaultLocation); }
    void showInterstitial(int location) { showInterstitial(getLocation(location)); }
    void showInterstitial(const QString &location);
    bool hasMoreApps() { return hasMoreApps(DefaultLocation); }
    bool hasMoreApps(int location) { return hasMoreApps(getLocation(location)); }
    // Like the other two queries, it answers false on this platform whatever the location.
    bool hasMoreApps(const QString &location);
    void cacheMoreApps() { cacheMoreApps(DefaultLocation); }
    void cacheMoreApps(int location) { cacheMoreApps(getLocation(location)); }
    void cacheMoreApps(const QString &location);
    void showMoreApps() { showMoreApps(DefaultLocation); }
    void showMoreApps(int location) { showMoreApps(getLocation(location)); }
    void showMoreApps(const QString &location);
    bool hasRewardedVideo() { return hasRewardedVideo(DefaultLocation); }
    bool hasRewardedVideo(int location) { return hasRewardedVideo(getLocation(location)); }
    bool hasRewardedVideo(const QString &location);
    void cacheRewardedVideo() { cacheRewardedVideo(DefaultLocation); }
    void cacheRewardedVideo(int location) { cacheRewardedVideo(getLocation(location)); }
    void cacheRewardedVideo(const QString &location);
    void showRewardedVideo() { showRewardedVideo(DefaultLocation); }
    void showRewardedVideo(int location) { showRewardedVideo(getLocation(location)); }
    // Takes the name as it is: unlike the int overload, it does not replace an unknown location
    // with "Default".
    void showRewardedVideo(const QString &location);

Q_SIGNALS:
    // The location signals give the place twice, as a name and as an integer, so a handler can
    // compare numbers instead of strings.
    void interstitialCached(const QString &location, int locationType);
    void interstitialDismissed(const QString &location, int locationType);
    void interstitialClosed(const QString &location, int locationType);
    void interstitialClicked(const QString &location, int locationType);
    void interstitialDisplayed(const QString &location, int locationType);
    void moreAppsCached(const QString &location, int locationType);
    void moreAppsDismissed(const QString &location, int locationType);
    void moreAppsClosed(const QString &location, int locationType);
    void moreAppsClicked(const QString &location, int locationType);
    void moreAppsDisplayed(const QString &location, int locationType);
    void rewardedVideoCached(const QString &location, int locationType);
    void rewardedVideoDismissed(const QString &location, int locationType);
    void rewardedVideoClosed(const QString &location, int locationType);
    void rewardedVideoClicked(const QString &location, int locationType);
    void rewardedVideoDisplayed(const QString &location, int locationType);
    void rewardedVideoDisplaying(const QString &location, int locationType);
    // In the three failure signals the error text stands between the name and the number. Handlers
    // that take arguments by position must expect locationType third here, not second.
    void interstitialFailedToLoad(const QString &location, const QString &error, int locationType);
    void moreAppsFailedToLoad(const QString &location, const QString &error, int locationType);
    void rewardedVideoFailedToLoad(const QString &location, const QString &error, int locationType);
    // The reward takes the second place, so locationType is third here as well. Both are integers,
    // and swapping them in a handler would go unnoticed by the compiler.
    void rewardedVideoCompleted(const QString &location, int reward, int locationType);
    // The only signal without a location: it identifies the failed click by its URI.
    void recordClickFailed(const QString &uri, const QString &error);

protected:
    // Tells the platform to start; the destructor sends the matching platform_destroy.
    void itemInitialized() override;

private:
    QString m_appId;
    QString m_appSignature;
    // The five flags start as true, so an app that sets none of them reads every request and
    // display switch as allowed.
    bool m_requestInterstitial = true;
    bool m_requestMoreApps = true;
    bool m_displayInterstitial = true;
    bool m_displayMoreApps = true;
    bool m_displayRewardedVideo = true;
};

#endif // CHARTBOOSTITEM_H
