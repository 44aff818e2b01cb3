/*
 * Records through a message handler, a plain function, so the lines and the previous handler are
 * shared by the whole program. Only one recorder may therefore live at a time.
 */
#include "sdkwarningrecorder.h"

namespace {
QStringList recorded;
QtMessageHandler previous = nullptr;

void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("WARNING:")))
        recorded.append(message);
    if (previous)
        previous(type, context, message);
}
} // namespace

SdkWarningRecorder::SdkWarningRecorder()
{
    recorded.clear();
    previous = qInstallMessageHandler(record);
}

SdkWarningRecorder::~SdkWarningRecorder()
{
    qInstallMessageHandler(previous);
}

QStringList SdkWarningRecorder::lines() const
{
    return recorded;
}
