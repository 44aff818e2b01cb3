/*
 * Forwards each ad request to the platform by method name and translates between location numbers
 * and the service's location names. The platform calls carry no arguments, so locations and
 * setting values passed in are not used on this side, and the has... queries answer false after
 * forwarding. Only the two translation functions compute a result, both from the same name table.
 */
#include "chartboostitem.h"

namespace {
// The position in this table is the value in the Location enum, for example index 7 is "Pause" and
// PauseLocation is 7. Insert, remove or reorder entries in both places together, or numbers and
// names no longer match.
const char *const LocationNames[] = {
        "Default",       "Startup",   "Home Screen", "Main Menu",   "Game Screen",
        "Achievements",  "Quests",    "Pause",       "Level Start", "Level Complete",
        "Turn Complete", "IAP Store", "GItem Store", "Game Over",   "Leaderboard",
        "Settings",      "Quit",
};
// Computed from the table, so the bounds check and the search follow its length, now 17.
const int LocationCount = int(sizeof(LocationNames) / sizeof(LocationNames[0]));
} // namespace

ChartboostItem::ChartboostItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.chartboost"), QStringLiteral("1.1"));
}

ChartboostItem::~ChartboostItem()
{
    platformCall("platform_destroy");
}

void ChartboostItem::itemInitialized()
{
    platformCall("platform_init");
}

void ChartboostItem::setShouldRequestInterstitialsInFirstSession(bool)
{
    platformCall("setShouldRequestInterstitialsInFirstSession");
}

void ChartboostItem::setShouldDisplayLoadingViewForMoreApps(bool)
{
    platformCall("setShouldDisplayLoadingViewForMoreApps");
}

void ChartboostItem::setShouldPrefetchVideoContent(bool)
{
    platformCall("setShouldPrefetchVideoContent");
}

QString ChartboostItem::getLocation(int location)
{
    // Both ends are checked because callers pass plain integers: -1 and 17 both become 0, while 16
    // still gives "Quit".
    if (location < 0 || location >= LocationCount)
        location = DefaultLocation;
    return QLatin1String(LocationNames[location]);
}

ChartboostItem::Location ChartboostItem::getLocationFromString(const QString &name)
{
    for (int i = 0; i < LocationCount; ++i) {
        if (name == QLatin1String(LocationNames[i]))
            return Location(i);
    }
    // The result 0 stands for "Default" as well as for a name that is not in the table, so callers
    // cannot tell the two apart.
    return DefaultLocation;
}

bool ChartboostItem::hasInterstitial(const QString &)
{
    platformCall("hasInterstitial");
    // A fixed answer: the platform call gives no result that is used here.
    return false;
}

void ChartboostItem::cacheInterstitial(const QString &)
{
    platformCall("cacheInterstitial");
}

void ChartboostItem::showInterstitial(const QString &)
{
    platformCall("showInterstitial");
}

bool ChartboostItem::hasMoreApps(const QString &)
{
    platformCall("hasMoreApps");
    return false;
}

void ChartboostItem::cacheMoreApps(const QString &)
{
    platformCall("cacheMoreApps");
}

void ChartboostItem::showMoreApps(const QString &)
{
    platformCall("showMoreApps");
}

bool ChartboostItem::hasRewardedVideo(const QString &)
{
    platformCall("hasRewardedVideo");
    return false;
}

void ChartboostItem::cacheRewardedVideo(const QString &)
{
    platformCall("cacheRewardedVideo");
}

void ChartboostItem::showRewardedVideo(const QString &)
{
    platformCall("showRewardedVideo");
}
