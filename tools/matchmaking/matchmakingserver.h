#ifndef MATCHMAKINGSERVER_H
#define MATCHMAKINGSERVER_H

#include <QtCore/qhash.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qobject.h>
#include <QtCore/qset.h>
#include <QtCore/qtimer.h>
#include <QtCore/qvector.h>
#include <QtNetwork/qhostaddress.h>

#include <memory>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

// The matchmaking server of the multiplayer component: lobbies with room lists, rooms with
// custom properties and actors, events relayed between the actors of a room, and places kept
// for suspended players. Its wire protocol is JSON text over WebSocket (see the .cpp file).
// Rooms are separate per application key and version.
//
// Limits, each with a setter (and an option of the program): the rooms at once, per application,
// per address and per connection; the players a room may hold; the size of one message, of a
// room's properties, of its lobby entry and of a player's properties; the output waiting for a
// client; the time a new connection has for its handshake and hello. A client that sends
// anything but a well-formed request, stays silent too long or does not read what it is sent is
// dropped; the others go on. Lobby members get at most one room list per lobby interval.
//
// Authority in a room: a room whose "anonymousPlayers" property is false is private and only
// players named in its "invited" list enter it; the leader (the room's "leader" while that
// player is active, else the active player with the lowest user id) alone changes "leader",
// the multiplayer component's own room properties, the properties listed in the lobby and the
// open flag; a player's user id ("oxgn") does not change while he is in a room, and two players
// of a room never share one.
class MatchmakingServer : public QObject
{
    Q_OBJECT
public:
    // Error codes of the answers.
    enum ErrorCode {
        Ok = 0,
        BadRequest = 1,
        RoomFull = 2,
        RoomNotFound = 3,
        NoMatchFound = 4,
        RoomExists = 5,
        TooManyRooms = 6,
        RoomSizeRefused = 7,
        InvalidFilter = 8,
        NotInRoom = 9,
        RoomClosed = 10,
        RejoinRefused = 11,
        NotAllowed = 12,
        PropertiesTooLarge = 13,
        NotInvited = 14
    };
    Q_ENUM(ErrorCode)

    static const int DefaultKeepTimeMs = 10000;
    static const int DefaultMaxRooms = 1000;
    static const int DefaultMaxRoomsPerApp = 500;
    static const int DefaultMaxRoomsPerAddress = 100;
    static const int DefaultMaxRoomsPerConnection = 8;
    static const int DefaultMaxRoomSize = 16;
    static const int DefaultMaxMessageBytes = 64 * 1024;
    static const int DefaultMaxRoomPropsBytes = 16 * 1024;
    static const int DefaultMaxListedBytes = 512;
    static const int DefaultMaxPlayerPropsBytes = 2 * 1024;
    static const int DefaultMaxOutputBytes = 1024 * 1024;
    static const int DefaultGreetingTimeoutMs = 10000;
    static const int DefaultLobbyIntervalMs = 100;

    explicit MatchmakingServer(QObject *parent = nullptr);
    ~MatchmakingServer() override;

    // Listens on the address (127.0.0.1 unless given) and port (0: any free one).
    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const;
    QString url() const;
    QString errorString() const;

    // The longest time a suspended player's place is kept; a room asks for its own time, at
    // most this long.
    int keepTimeMs() const { return m_keepTimeMs; }
    void setKeepTimeMs(int ms) { m_keepTimeMs = ms; }
    int maxRooms() const { return m_maxRooms; }
    void setMaxRooms(int count) { m_maxRooms = count; }
    int maxRoomsPerApp() const { return m_maxRoomsPerApp; }
    void setMaxRoomsPerApp(int count) { m_maxRoomsPerApp = count; }
    int maxRoomsPerAddress() const { return m_maxRoomsPerAddress; }
    void setMaxRoomsPerAddress(int count) { m_maxRoomsPerAddress = count; }
    // Rooms that one connection created and that still exist (kept places count).
    int maxRoomsPerConnection() const { return m_maxRoomsPerConnection; }
    void setMaxRoomsPerConnection(int count) { m_maxRoomsPerConnection = count; }
    int maxRoomSize() const { return m_maxRoomSize; }
    void setMaxRoomSize(int players) { m_maxRoomSize = players; }
    qint64 maxMessageBytes() const { return m_maxMessageBytes; }
    void setMaxMessageBytes(qint64 bytes) { m_maxMessageBytes = bytes; }
    // A room's name, properties and listed names as compact JSON; its lobby entry (name and
    // listed properties); a player's name and properties. An update past them is refused.
    int maxRoomPropsBytes() const { return m_maxRoomPropsBytes; }
    void setMaxRoomPropsBytes(int bytes) { m_maxRoomPropsBytes = bytes; }
    int maxListedBytes() const { return m_maxListedBytes; }
    void setMaxListedBytes(int bytes) { m_maxListedBytes = bytes; }
    int maxPlayerPropsBytes() const { return m_maxPlayerPropsBytes; }
    void setMaxPlayerPropsBytes(int bytes) { m_maxPlayerPropsBytes = bytes; }
    // Output waiting for a client that does not read: past it the client is dropped.
    qint64 maxOutputBytes() const { return m_maxOutputBytes; }
    void setMaxOutputBytes(qint64 bytes) { m_maxOutputBytes = bytes; }
    // From the TCP connection to the hello: the handshake and the first message.
    int greetingTimeoutMs() const { return m_greetingTimeoutMs; }
    void setGreetingTimeoutMs(int ms);
    // The shortest time between two room lists sent to a lobby member.
    int lobbyIntervalMs() const { return m_lobbyIntervalMs; }
    void setLobbyIntervalMs(int ms) { m_lobbyIntervalMs = ms; }

    int clientCount() const { return int(m_clients.size()); }
    int roomCount() const;
    // The actors of a room of any application, as {nr, name, props, active}.
    QJsonArray actors(const QString &roomName) const;
    // Closes the connection of a room's actor as a lost network would.
    bool dropActorConnection(const QString &roomName, int actorNr);

signals:
    void clientDropped(const QString &reason);

private:
    struct Client;
    struct Actor;
    struct Room;

    void onTcpConnection();
    void onNewConnection();
    void sweepSilentConnections();
    void onBytesWritten(Client *client);
    void onText(Client *client, const QString &text);
    void onDisconnected(Client *client);
    void drop(Client *client, const QString &reason, bool keepPlace = false);
    void dropLater(Client *client, const QString &reason);
    bool handle(Client *client, const QJsonObject &request);

    bool hello(Client *client, const QJsonObject &request);
    bool joinLobby(Client *client, const QJsonObject &request);
    bool joinRandom(Client *client, const QJsonObject &request);
    bool create(Client *client, const QJsonObject &request);
    bool join(Client *client, const QJsonObject &request);
    bool rejoin(Client *client, const QJsonObject &request);
    bool leave(Client *client, const QJsonObject &request);
    bool event(Client *client, const QJsonObject &request);
    bool setRoomProps(Client *client, const QJsonObject &request);
    bool setActorProps(Client *client, const QJsonObject &request);
    bool setOpen(Client *client, const QJsonObject &request);

    void enter(Client *client, Room *room, const QString &kind);
    void announceEntry(Client *client, Room *room, const Actor &actor, const QString &kind);
    QJsonArray actorList(const Room &room) const;
    // Tells the rest of the room that the player left, or that his place is kept for him.
    void announceLeaving(Room *room, int actorNr, bool suspended);
    void removeActor(Room *room, int actorNr);
    void suspendOrRemove(Client *client, bool suspend);
    void expire(const QString &key, int actorNr, const QString &token);
    void removeRoomIfEmpty(Room *room);
    QString roomQuotaError(const Client *client) const;
    bool mayEnter(const Client *client, const Room &room, int *code, QString *message) const;
    int leaderOf(const Room &room) const;
    bool fitsRoom(const Room &room) const;
    void refuse(Client *client, const QString &kind, int code, const QString &message,
                const Room *room);
    Room *roomOf(const Client *client) const;
    Actor *actorOf(Room *room, int actorNr) const;

    void send(Client *client, const QJsonObject &message);
    void sendText(Client *client, const QString &text);
    void sendToRoom(Room *room, const QJsonObject &message, int exceptActorNr);
    void answer(Client *client, const QString &kind, int code, const QString &message);
    QJsonObject actorJson(const Actor &actor) const;
    QJsonObject roomJson(const Room &room) const;
    QJsonObject stats(const QString &app) const;
    void updateLobby(const QString &app);
    void flushLobbies();
    QString lobbyText(const QString &app) const;

    std::unique_ptr<QTcpServer> m_listener;
    std::unique_ptr<QWebSocketServer> m_server;
    QHash<QWebSocket *, Client *> m_clients;
    // Accepted TCP connections before their handshake, with their greeting deadlines.
    QHash<QTcpSocket *, qint64> m_handshaking;
    QTimer m_sweep;
    QSet<QString> m_dirtyLobbies;
    QTimer m_lobbyTimer;
    quint64 m_clientSerial = 0;
    QHash<QString, Room *> m_rooms;
    QVector<Room *> m_roomOrder;
    int m_keepTimeMs = DefaultKeepTimeMs;
    int m_maxRooms = DefaultMaxRooms;
    int m_maxRoomsPerApp = DefaultMaxRoomsPerApp;
    int m_maxRoomsPerAddress = DefaultMaxRoomsPerAddress;
    int m_maxRoomsPerConnection = DefaultMaxRoomsPerConnection;
    int m_maxRoomSize = DefaultMaxRoomSize;
    qint64 m_maxMessageBytes = DefaultMaxMessageBytes;
    int m_maxRoomPropsBytes = DefaultMaxRoomPropsBytes;
    int m_maxListedBytes = DefaultMaxListedBytes;
    int m_maxPlayerPropsBytes = DefaultMaxPlayerPropsBytes;
    qint64 m_maxOutputBytes = DefaultMaxOutputBytes;
    int m_greetingTimeoutMs = DefaultGreetingTimeoutMs;
    int m_lobbyIntervalMs = DefaultLobbyIntervalMs;
    int m_roomSerial = 0;
};

#endif // MATCHMAKINGSERVER_H
