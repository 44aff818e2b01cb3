#ifndef CRASHLYTICSITEM_H
#define CRASHLYTICSITEM_H

#include <pluginitem.h>

// Crash reporting of Crashlytics.
class CrashlyticsItem : public PluginItem
{
    Q_OBJECT
public:
    explicit CrashlyticsItem(QQuickItem *parent = nullptr);
    ~CrashlyticsItem() override;

    // Where a crash reporter runs, ends the app to test it; here it returns normally.
    Q_INVOKABLE void forceCrash();

protected:
    void itemInitialized() override;
};

#endif // CRASHLYTICSITEM_H
