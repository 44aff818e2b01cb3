#ifndef MATCHMAKINGSERVER_H
#define MATCHMAKINGSERVER_H

#include <QtCore/qhash.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qobject.h>
#include <QtCore/qvector.h>
#include <QtNetwork/qhostaddress.h>

#include <memory>

class QTcpServer;
class QWebSocket;
class QWebSocketServer;

// The matchmaking server of the multiplayer component: lobbies with room lists, rooms with
// custom properties and actors, events relayed between the actors of a room, and places kept
// for suspended players. Its wire protocol is JSON text over WebSocket (see the .cpp file).
// Rooms are separate per application key and version.
//
// Limits: the number of rooms, the players a room may hold and the size of one message. A
// client that sends anything but a well-formed request is dropped; the others go on.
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
        RejoinRefused = 11
    };
    Q_ENUM(ErrorCode)

    static const int DefaultKeepTimeMs = 10000;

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
    int maxRoomSize() const { return m_maxRoomSize; }
    void setMaxRoomSize(int players) { m_maxRoomSize = players; }
    qint64 maxMessageBytes() const { return m_maxMessageBytes; }
    void setMaxMessageBytes(qint64 bytes) { m_maxMessageBytes = bytes; }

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

    void onNewConnection();
    void onText(Client *client, const QString &text);
    void onDisconnected(Client *client);
    void drop(Client *client, const QString &reason);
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
    void removeActor(Room *room, int actorNr, bool suspended);
    void suspendOrRemove(Client *client, bool suspend);
    void expire(const QString &key, int actorNr, const QString &token);
    void removeRoomIfEmpty(Room *room);
    Room *roomOf(const Client *client) const;
    Actor *actorOf(Room *room, int actorNr) const;

    void send(Client *client, const QJsonObject &message);
    void sendToRoom(Room *room, const QJsonObject &message, int exceptActorNr);
    void answer(Client *client, const QString &kind, int code, const QString &message);
    QJsonObject actorJson(const Actor &actor) const;
    QJsonObject roomJson(const Room &room) const;
    QJsonObject stats(const QString &app) const;
    void updateLobby(const QString &app);

    std::unique_ptr<QTcpServer> m_listener;
    std::unique_ptr<QWebSocketServer> m_server;
    QHash<QWebSocket *, Client *> m_clients;
    QHash<QString, Room *> m_rooms;
    QVector<Room *> m_roomOrder;
    int m_keepTimeMs = DefaultKeepTimeMs;
    int m_maxRooms = 1000;
    int m_maxRoomSize = 16;
    qint64 m_maxMessageBytes = 64 * 1024;
    int m_roomSerial = 0;
};

#endif // MATCHMAKINGSERVER_H
