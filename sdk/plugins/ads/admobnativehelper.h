#ifndef ADMOBNATIVEHELPER_H
#define ADMOBNATIVEHELPER_H

#include <QtCore/qobject.h>
#include <QtQml/qjsvalue.h>

// Asks the user's permission for ad tracking where the platform requires it.
class AdMobNativeHelper : public QObject
{
    Q_OBJECT
public:
    explicit AdMobNativeHelper(QObject *parent = nullptr);

    // The callback receives the answer; this platform never asks and never calls it.
    Q_INVOKABLE void requestAppTrackingAuthorization(const QJSValue &callback);

private:
    void platform_init();
};

#endif // ADMOBNATIVEHELPER_H
