// zento-matchmaking-server: the matchmaking server of the multiplayer component, for
// development. Listens on 127.0.0.1 unless told otherwise; the game's
// `matchmakingServerAddress` is then "ws://127.0.0.1:<port>".
#include "matchmakingserver.h"

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qcoreapplication.h>

#include <cstdio>

// The port the server listens on unless told otherwise.
static const int DefaultPort = 9191;

// Options are declared, parsed and checked before the server listens, so bad input never leads to
// a running server. Exit status 2 means an option value was refused, 1 that the address or port
// could not be listened on; otherwise the event loop's status is returned.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zento-matchmaking-server"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Matchmaking server for multiplayer games (JSON over WebSocket)."));
    parser.addHelpOption();
    const QString localHost = QHostAddress(QHostAddress::LocalHost).toString();
    const QCommandLineOption host(
            QStringLiteral("host"),
            QStringLiteral("Address to listen on (default %1).").arg(localHost),
            QStringLiteral("address"), localHost);
    const QCommandLineOption port(
            QStringLiteral("port"),
            QStringLiteral("Port to listen on (default %1).").arg(DefaultPort),
            QStringLiteral("port"), QString::number(DefaultPort));
    parser.addOptions({host, port});
    // The limits: option, what it bounds, its default and its least value. Each option's help
    // names its default.
    struct Limit
    {
        const char *name;
        const char *help;
        const char *unit;
        qint64 value;
        // The least value accepted, itself included. Zero passes for keep-ms and
        // lobby-interval-ms; the other rows need more than zero.
        qint64 least;
        // The setters in the table share one signature, so a single loop can apply every row. The
        // two byte caps that are read as 64-bit numbers are handled after the table instead.
        void (MatchmakingServer::*set)(int);
    };
    const Limit limits[] = {
            {"keep-ms", "Longest time a suspended player's place is kept", "ms",
             MatchmakingServer::DefaultKeepTimeMs, 0, &MatchmakingServer::setKeepTimeMs},
            {"max-rooms", "Most rooms at once", "count", MatchmakingServer::DefaultMaxRooms, 1,
             &MatchmakingServer::setMaxRooms},
            {"max-rooms-per-app", "Most rooms of one application (key and version)", "count",
             MatchmakingServer::DefaultMaxRoomsPerApp, 1, &MatchmakingServer::setMaxRoomsPerApp},
            {"max-rooms-per-address", "Most rooms created from one address", "count",
             MatchmakingServer::DefaultMaxRoomsPerAddress, 1,
             &MatchmakingServer::setMaxRoomsPerAddress},
            {"max-rooms-per-connection", "Most rooms created by one connection that still exist",
             "count", MatchmakingServer::DefaultMaxRoomsPerConnection, 1,
             &MatchmakingServer::setMaxRoomsPerConnection},
            {"max-room-size", "Most players in a room", "players",
             MatchmakingServer::DefaultMaxRoomSize, 1, &MatchmakingServer::setMaxRoomSize},
            {"max-room-props-bytes", "Largest room: its name, properties and listed names as JSON",
             "bytes", MatchmakingServer::DefaultMaxRoomPropsBytes, 256,
             &MatchmakingServer::setMaxRoomPropsBytes},
            {"max-listed-bytes", "Largest lobby entry: a room's name and listed properties",
             "bytes", MatchmakingServer::DefaultMaxListedBytes, 64,
             &MatchmakingServer::setMaxListedBytes},
            {"max-player-props-bytes", "Largest player: his name and properties as JSON", "bytes",
             MatchmakingServer::DefaultMaxPlayerPropsBytes, 64,
             &MatchmakingServer::setMaxPlayerPropsBytes},
            {"greeting-timeout-ms",
             "Time a new connection has for its WebSocket handshake and its hello", "ms",
             MatchmakingServer::DefaultGreetingTimeoutMs, 1,
             &MatchmakingServer::setGreetingTimeoutMs},
            {"lobby-interval-ms", "Shortest time between two room lists to a lobby member", "ms",
             MatchmakingServer::DefaultLobbyIntervalMs, 0, &MatchmakingServer::setLobbyIntervalMs},
    };
    // Kept in the order of `limits`: after parsing, option i is paired with row i, so an option
    // added to or moved in only one of the two lists would set the wrong limit.
    QList<QCommandLineOption> limitOptions;
    for (const Limit &limit : limits) {
        // The chained arg() calls fill the lowest marker left, so a row's help text must not
        // contain one such as %1 itself: the default value would land there.
        limitOptions.append(QCommandLineOption(
                QLatin1String(limit.name),
                QStringLiteral("%1 (default %2).").arg(QLatin1String(limit.help)).arg(limit.value),
                QLatin1String(limit.unit), QString::number(limit.value)));
        parser.addOption(limitOptions.last());
    }
    const QCommandLineOption message(QStringLiteral("max-message-bytes"),
                                     QStringLiteral("Largest incoming message (default %1).")
                                             .arg(MatchmakingServer::DefaultMaxMessageBytes),
                                     QStringLiteral("bytes"),
                                     QString::number(MatchmakingServer::DefaultMaxMessageBytes));
    const QCommandLineOption output(
            QStringLiteral("max-output-bytes"),
            QStringLiteral("Most output waiting for a client; a client past it does not read and "
                           "is dropped (default %1).")
                    .arg(MatchmakingServer::DefaultMaxOutputBytes),
            QStringLiteral("bytes"), QString::number(MatchmakingServer::DefaultMaxOutputBytes));
    parser.addOptions({message, output});
    // Ends the process itself for --help and for unknown or incomplete options, so it has to come
    // after all options are added and before any value is read.
    parser.process(app);

    // Takes a numeric IPv4 or IPv6 address; a host name is not looked up and gives a null address,
    // which the check below refuses.
    const QHostAddress address(parser.value(host));
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // The range is checked while the number is still wide: cast to quint16 first, 70000 would
    // quietly become port 4464.
    bool valid = !address.isNull() && portOk && portNumber <= 65535;
    MatchmakingServer server;
    for (int i = 0; i < limitOptions.size(); ++i) {
        bool ok = false;
        // Text that is no number, or one beyond the int range, gives 0 and clears `ok`. The setter
        // still runs with it, but `valid` then stays false and the program ends before listening.
        const int value = parser.value(limitOptions.at(i)).toInt(&ok);
        valid = valid && ok && value >= limits[i].least;
        (server.*limits[i].set)(value);
    }
    bool ok = false;
    const qint64 maxBytes = parser.value(message).toLongLong(&ok);
    valid = valid && ok && maxBytes >= 256;
    const qint64 maxOutput = parser.value(output).toLongLong(&ok);
    valid = valid && ok && maxOutput >= 4096;
    if (!valid) {
        std::fprintf(stderr, "zento-matchmaking-server: invalid option value\n");
        return 2;
    }
    // Applied only once all values have passed, and before listening, so the first connection
    // already gets these caps.
    server.setMaxMessageBytes(maxBytes);
    server.setMaxOutputBytes(maxOutput);
    if (!server.listen(address, quint16(portNumber))) {
        std::fprintf(stderr, "zento-matchmaking-server: cannot listen: %s\n",
                     qPrintable(server.errorString()));
        return 1;
    }
    // Prints the address really in use: with --port 0 the system picks a free port, and a parent
    // process can read it from this line.
    std::printf("zento-matchmaking-server listening on %s\n", qPrintable(server.url()));
    // Output to a pipe or file is held back in a buffer; without the flush a waiting reader would
    // not see the line while the server runs.
    std::fflush(stdout);
    return app.exec();
}
