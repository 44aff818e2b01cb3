// zento-matchmaking-server: the matchmaking server of the multiplayer component, for
// development. Listens on 127.0.0.1 unless told otherwise; the game's
// `matchmakingServerAddress` is then "ws://127.0.0.1:<port>".
#include "matchmakingserver.h"

#include <QtCore/qcommandlineparser.h>
#include <QtCore/qcoreapplication.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zento-matchmaking-server"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Matchmaking server for multiplayer games (JSON over WebSocket)."));
    parser.addHelpOption();
    const QCommandLineOption host(QStringLiteral("host"),
                                  QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on (default 9191)."),
                                  QStringLiteral("port"), QStringLiteral("9191"));
    const QCommandLineOption keep(
            QStringLiteral("keep-ms"),
            QStringLiteral("Longest time a suspended player's place is kept (default 10000)."),
            QStringLiteral("ms"), QString::number(MatchmakingServer::DefaultKeepTimeMs));
    const QCommandLineOption rooms(QStringLiteral("max-rooms"),
                                   QStringLiteral("Most rooms at once (default 1000)."),
                                   QStringLiteral("count"), QStringLiteral("1000"));
    const QCommandLineOption size(QStringLiteral("max-room-size"),
                                  QStringLiteral("Most players in a room (default 16)."),
                                  QStringLiteral("players"), QStringLiteral("16"));
    const QCommandLineOption message(QStringLiteral("max-message-bytes"),
                                     QStringLiteral("Largest message (default 65536)."),
                                     QStringLiteral("bytes"), QStringLiteral("65536"));
    parser.addOptions({host, port, keep, rooms, size, message});
    parser.process(app);

    const QHostAddress address(parser.value(host));
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    const int keepMs = parser.value(keep).toInt();
    const int maxRooms = parser.value(rooms).toInt();
    const int maxSize = parser.value(size).toInt();
    const qint64 maxBytes = parser.value(message).toLongLong();
    if (address.isNull() || !portOk || portNumber > 65535 || keepMs < 0 || maxRooms < 1
        || maxSize < 1 || maxBytes < 256) {
        std::fprintf(stderr, "zento-matchmaking-server: invalid option value\n");
        return 2;
    }
    MatchmakingServer server;
    server.setKeepTimeMs(keepMs);
    server.setMaxRooms(maxRooms);
    server.setMaxRoomSize(maxSize);
    server.setMaxMessageBytes(maxBytes);
    if (!server.listen(address, quint16(portNumber))) {
        std::fprintf(stderr, "zento-matchmaking-server: cannot listen: %s\n",
                     qPrintable(server.errorString()));
        return 1;
    }
    std::printf("zento-matchmaking-server listening on %s\n", qPrintable(server.url()));
    std::fflush(stdout);
    return app.exec();
}
