#ifndef SDKWARNINGRECORDER_H
#define SDKWARNINGRECORDER_H

#include <QtCore/qglobal.h>
#include <QtCore/qstringlist.h>

// The lines the SDK's QML components log as their own warnings (debug lines that begin with
// "WARNING:") while a recorder lives, for tests that check a game logged none, or just the one
// expected. Every message is passed on to the handler installed before.
class SdkWarningRecorder
{
    Q_DISABLE_COPY(SdkWarningRecorder)
public:
    SdkWarningRecorder();
    ~SdkWarningRecorder();

    QStringList lines() const;
};

#endif // SDKWARNINGRECORDER_H
