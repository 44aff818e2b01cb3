#include "nativeutils.h"

NativeUtils::NativeUtils(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
{
    Q_UNUSED(engine)
}

void NativeUtils::setDisplaySleepEnabled(bool enabled)
{
    if (m_displaySleepEnabled == enabled)
        return;
    m_displaySleepEnabled = enabled;
    emit displaySleepEnabledChanged();
}
