/*
 * Scans the arguments once for a server URL and the mode switch; if several URLs are given, the
 * last one wins.
 */
#include "clientstartoptions.h"

ClientStartOptions ClientStartOptions::parse(const QStringList &arguments,
                                             const QByteArray &liveClientModeEnv)
{
    ClientStartOptions options;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1String("ws://localhost:")))
            options.serverUrl = QUrl(argument);
        // Any non-empty environment value counts, even "0".
        if (argument == QLatin1String("--liveclient-mode") || !liveClientModeEnv.isEmpty())
            options.devApp = false;
    }
    return options;
}
