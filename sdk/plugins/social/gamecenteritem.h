/*
 * Declares a QML item whose slots ask for Game Center actions and return nothing; a report or a
 * reset has a matching signal that carries its success as a bool.
 */
#ifndef GAMECENTERITEM_H
#define GAMECENTERITEM_H

#include <pluginitem.h>

// Apple's Game Center: leaderboards and achievements. Without the service every report fails
// at once.
class GameCenterItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(bool authenticated READ authenticated NOTIFY authenticatedChanged)
public:
    explicit GameCenterItem(QQuickItem *parent = nullptr);
    ~GameCenterItem() override;

    // Constant here, so the property reads false whatever authenticateLocalPlayer() does.
    bool authenticated() const { return false; }

public Q_SLOTS:
    void authenticateLocalPlayer();
    void showLeaderboard(const QString &identifier = QString());
    void showAchievements();
    void reportScore(int score, const QString &identifier = QString());
    // Leaving out percentComplete reports 100, a fully earned achievement.
    void reportAchievement(const QString &identifier, double percentComplete = 100,
                           bool bannerVisible = false);
    void resetAchievements();

Q_SIGNALS:
    void authenticatedChanged();
    void scoreReported(bool success);
    void achievementReported(bool success);
    void achievementsReset(bool success);

protected:
    void itemInitialized() override;
};

#endif // GAMECENTERITEM_H
