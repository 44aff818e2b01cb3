#ifndef CLIENTSTARTOPTIONS_H
#define CLIENTSTARTOPTIONS_H

#include <QtCore/qstringlist.h>
#include <QtCore/qurl.h>

// The start mode and server the live client takes from its command line and environment.
struct ClientStartOptions
{
    bool devApp = true;
    QUrl serverUrl;

    // arguments includes the program path first; liveClientModeEnv is the value of ZN_LC_MODE.
    static ClientStartOptions parse(const QStringList &arguments,
                                    const QByteArray &liveClientModeEnv);
};

#endif // CLIENTSTARTOPTIONS_H
