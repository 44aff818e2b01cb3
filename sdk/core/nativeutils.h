#ifndef NATIVEUTILS_H
#define NATIVEUTILS_H

#include <QtCore/qobject.h>

class QQmlEngine;

// Dialogs, device facts and system services for QML; published as "nativeUtils".
// Incomplete: only the display-sleep switch that the live client uses is here so far.
class NativeUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool displaySleepEnabled READ displaySleepEnabled WRITE setDisplaySleepEnabled NOTIFY
                       displaySleepEnabledChanged)
public:
    explicit NativeUtils(QQmlEngine *engine, QObject *parent = nullptr);

    bool displaySleepEnabled() const { return m_displaySleepEnabled; }
    void setDisplaySleepEnabled(bool enabled);

Q_SIGNALS:
    void displaySleepEnabledChanged();

private:
    bool m_displaySleepEnabled = true;
};

#endif // NATIVEUTILS_H
