/*
 * Passes game centre operations by name to platformCall and answers some of them at once with a
 * signal. Reports and resets are answered with false, so QML that waits for a result is not left
 * hanging.
 */
#include "gamecenteritem.h"

GameCenterItem::GameCenterItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.gamecenter"), QStringLiteral("1.0"));
}

GameCenterItem::~GameCenterItem()
{
    platformCall("platform_destroy");
}

void GameCenterItem::authenticateLocalPlayer()
{
    platformCall("authenticateLocalPlayer");
    emit authenticatedChanged();
}

void GameCenterItem::showLeaderboard(const QString &)
{
    platformCall("showLeaderboard");
}

void GameCenterItem::showAchievements()
{
    platformCall("showAchievements");
}

void GameCenterItem::reportScore(int, const QString &)
{
    platformCall("reportScore");
    // Emitted before reportScore returns, so a handler has to be connected before the call.
    emit scoreReported(false);
}

void GameCenterItem::reportAchievement(const QString &, double, bool)
{
    platformCall("reportAchievement");
    emit achievementReported(false);
}

void GameCenterItem::resetAchievements()
{
    platformCall("resetAchievements");
    // False tells QML that nothing was reset.
    emit achievementsReset(false);
}

void GameCenterItem::itemInitialized()
{
    platformCall("platform_init");
}
