#ifndef HOCKEYITEM_H
#define HOCKEYITEM_H

#include <pluginitem.h>

// Crash reporting and update checks of HockeyApp.
class HockeyItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString appId MEMBER m_appId)
    Q_PROPERTY(bool disableCrashManager MEMBER m_disableCrashManager)
    Q_PROPERTY(bool disableUpdateManager MEMBER m_disableUpdateManager)
public:
    explicit HockeyItem(QQuickItem *parent = nullptr);
    ~HockeyItem() override;

    Q_INVOKABLE void showUpdateView();
    // No crash reporter runs on this platform: the call only warns, so that testing crash
    // reports never ends the program (the live client among them).
    Q_INVOKABLE void forceCrash();

protected:
    void itemInitialized() override;

private:
    QString m_appId;
    bool m_disableCrashManager = false;
    bool m_disableUpdateManager = false;
};

#endif // HOCKEYITEM_H
