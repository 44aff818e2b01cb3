/*
 * Accepts TCP connections, upgrades them to WebSockets, groups their players into rooms and relays
 * JSON messages within each room. A connection waits in the handshaking map, becomes a client, and
 * must say hello before its other requests are dispatched by "op". Handlers return false for a
 * malformed request, which drops the client, and true once they have answered, refused or ignored
 * it. Clients name their room by key, while a room's actors point to their client, or to null
 * while a place is kept. Changes mark an application's lobby, and a timer sends the lists.
 */
#include "matchmakingserver.h"

#include "lobbyfilter.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qrandom.h>
#include <QtCore/qtimer.h>
#include <QtNetwork/qtcpserver.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtWebSockets/qwebsocket.h>
#include <QtWebSockets/qwebsocketserver.h>

// The wire protocol: one JSON object per text message, with its kind in "op".
//
// Client to server:
//   hello {appKey, appVersion, region, name, props}   first message; answered by welcome
//   setActor {name, props}                            the player's name and custom properties
//   joinLobby {lobby, type}                           answered by result; then roomList/stats
//   joinRandom {filter, lobby}                        a random open room matching the filter
//   create {name, maxPlayers, lobby, props, lobbyProps, playerTtl}
//   join {name}
//   rejoin {name, actorNr, token}                     back into a kept place
//   leave {suspend}                                   suspend keeps the place for playerTtl
//   event {code, data}                                relayed to the room's other players
//   setRoomProps {props}, setOpen {open}
// Server to client:
//   welcome {peers, masterPeers, games}
//   result {for, code, message}                       the answer to a request (code 0: done)
//   joined {for, room: {name, open, maxPlayers, props, playerTtl}, actors, actorNr, token}
//   actorJoined {actor}, actorLeft {nr, suspended}, actorProps {nr, changed}
//   roomProps {changed, by}, roomOpen {open}, event {code, data, from}
//   roomList {rooms: [{name, open, playerCount, maxPlayers, props}], ...stats}, stats {...}
//   error {code, message, for, room}                  for a refused update: its request and,
//                                                     for the room's, the room as it stays

struct MatchmakingServer::Client
{
    // Also the client's key in m_clients, which the handlers consult to see whether the client is
    // still registered.
    QWebSocket *socket = nullptr;
    // Taken from a serial, so it tells apart two connections from one address. Rooms store it for
    // the quota per connection.
    quint64 id = 0;
    QString address;
    // Until the hello: the time by which it must have come.
    qint64 greetingDeadline = 0;
    // Until this is set the only request accepted is hello, and the sweep may close the
    // connection.
    bool greeted = false;
    // Set by joinLobby and cleared on entering a room. Leaving the room does not set it again, so
    // the client has to ask for the lobby anew.
    bool inLobby = false;
    // A room list waits for the output before it to drain.
    bool lobbyStale = false;
    // Set once the unsent output has passed the cap. Until the postponed drop runs, requests are
    // ignored and nothing more is queued.
    bool dropping = false;
    // The key and version joined by a slash. It separates rooms, lobbies and statistics, and is
    // empty until the hello.
    QString app;
    QString name;
    QJsonObject props;
    // A key into m_rooms rather than a pointer: if the room is gone the lookup gives null. Empty
    // outside a room.
    QString roomKey;
    // Zero outside a room; real numbers start at 1.
    int actorNr = 0;
};

struct MatchmakingServer::Actor
{
    // Unique within the room and not given out again after a player leaves, since Room::nextNr
    // only grows.
    int nr = 0;
    QString name;
    // A copy of the client's properties that outlives the connection, so a suspended player's user
    // id can still be compared when he rejoins.
    QJsonObject props;
    // Null while the player is suspended. The actor still takes up a place then, but is sent
    // nothing and cannot be leader.
    Client *client = nullptr;
    // Needed to rejoin. It is sent in "joined" to the player himself and left out of what the
    // others get.
    QString token;
};

struct MatchmakingServer::Room
{
    QString app;
    QString name;
    // The key in m_rooms, made of application and name, so a name has to be unique only within its
    // application.
    QString key;
    bool open = true;
    // Compared with the size of `actors`, so suspended players count towards it too.
    int maxPlayers = 0;
    QString lobby;
    QJsonObject props;
    // Names of the properties shown in the lobby and seen by filters. Once the room exists, only
    // its leader may change their values.
    QStringList lobbyProps;
    // Milliseconds a suspended place is kept; with 0 a lost or leaving player is removed at once.
    int playerTtl = 0;
    // Held by value: a pointer from actorOf() is good only until an actor is appended or removed.
    QVector<Actor> actors;
    int nextNr = 1;
    // Stays after the creator has left, so the room counts against his quotas for as long as it
    // exists.
    quint64 creatorId = 0;
    QString creatorAddress;

    // A listed name the room has no property for is left out, not sent as null: names map and mode
    // with properties {map: 1, seed: 2} give {map: 1}.
    QJsonObject listedProps() const
    {
        QJsonObject listed;
        for (const QString &name : lobbyProps) {
            if (props.contains(name))
                listed.insert(name, props.value(name));
        }
        return listed;
    }
};

namespace {

// Room properties that the multiplayer component keeps and only the room's leader writes.
const char *const LeaderProperties[] = {"leader",
                                        "invited",
                                        "gameStarted",
                                        "initialPlayerIds",
                                        "playersReady",
                                        "allPlayerIdsIncludingAutoOnServer",
                                        "playersEnabledOnServer"};

const QString UserIdKey = QStringLiteral("oxgn");

// Milliseconds since the first call, not the time of day, so setting the system clock does not
// move deadlines. Only compare these values with each other.
qint64 nowMs()
{
    static const QElapsedTimer clock = []() {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

// Bytes of the compact UTF-8 form, the measure used by the property caps. An empty object already
// counts 2, for its braces.
int jsonSize(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).size();
}

// The game network user id a player gave in his properties, 0 when none.
int userIdOf(const QJsonObject &props)
{
    // A missing value, a text or a fraction gives 0. A negative number passes through, so callers
    // test for greater than 0 before treating it as an id.
    const QJsonValue value = props.value(UserIdKey);
    return value.isDouble() ? value.toInt() : 0;
}

bool isLeaderProperty(const QString &name)
{
    for (const char *key : LeaderProperties) {
        if (name == QLatin1String(key))
            return true;
    }
    return false;
}

// The application is part of the key, so "a/1" and "a/2" can each have a room "x" without seeing
// the other's.
QString roomKey(const QString &app, const QString &name)
{
    return app + QLatin1Char('\n') + name;
}

// Four 32-bit words from the operating system's generator make 16 bytes, written as 32 hex digits.
QString newToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex());
}

// JSON has one kind of number, so 3.0 passes and 3.5 fails, as it turns into 3 on the way through
// qint64. The int range is not checked: 3000000000 passes, and a later toInt() gives 0 for it.
bool isInteger(const QJsonValue &value)
{
    return value.isDouble() && value.toDouble() == double(qint64(value.toDouble()));
}

// A missing value is no array and fails as well. On failure `out` may already hold the entries
// before the bad one, so the caller must not use it.
bool stringList(const QJsonValue &value, QStringList *out)
{
    if (!value.isArray())
        return false;
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isString())
            return false;
        out->append(entry.toString());
    }
    return true;
}

} // namespace

// The WebSocket server never listens by itself: the TCP listener accepts, and onTcpConnection
// hands each socket over for the handshake.
MatchmakingServer::MatchmakingServer(QObject *parent)
    : QObject(parent)
    , m_listener(new QTcpServer)
    , m_server(new QWebSocketServer(QStringLiteral("zento-matchmaking"),
                                    QWebSocketServer::NonSecureMode))
{
    // Game events are small and must not wait for more data to fill a packet: the
    // connections are accepted here to switch that delay off before the handshake.
    connect(m_listener.get(), &QTcpServer::newConnection, this,
            &MatchmakingServer::onTcpConnection);
    // Out of descriptors the listener stops accepting: it tries again shortly, when silent
    // connections may have been closed.
    connect(m_listener.get(), &QTcpServer::acceptError, this, [this]() {
        QTimer::singleShot(100, this, [this]() { m_listener->resumeAccepting(); });
    });
    connect(m_server.get(), &QWebSocketServer::newConnection, this,
            &MatchmakingServer::onNewConnection);
    // A quarter of the timeout, kept between 20 ms and 1 s: 2000 gives 500, 40 gives 20 and 10000
    // gives 1000. A silent connection is thus closed at most about one interval late.
    m_sweep.setInterval(qBound(20, m_greetingTimeoutMs / 4, 1000));
    connect(&m_sweep, &QTimer::timeout, this, &MatchmakingServer::sweepSilentConnections);
    m_lobbyTimer.setSingleShot(true);
    connect(&m_lobbyTimer, &QTimer::timeout, this, &MatchmakingServer::flushLobbies);
}

// Deadlines already handed out stay as they are; the new time holds for connections accepted from
// now on.
void MatchmakingServer::setGreetingTimeoutMs(int ms)
{
    m_greetingTimeoutMs = ms;
    m_sweep.setInterval(qBound(20, ms / 4, 1000));
}

// Signals are cut before sockets are aborted or destroyed. Otherwise an abort would reach
// onDisconnected, which removes and deletes the client while this loop is still walking m_clients,
// and a dying handshake socket would call back into a map that may be gone.
MatchmakingServer::~MatchmakingServer()
{
    for (auto it = m_handshaking.constBegin(); it != m_handshaking.constEnd(); ++it)
        it.key()->disconnect(this);
    for (Client *client : qAsConst(m_clients)) {
        client->socket->disconnect(this);
        client->socket->abort();
        delete client->socket;
        delete client;
    }
    // The rooms are owned through this list; m_rooms points to the same objects and must not
    // delete them as well.
    qDeleteAll(m_roomOrder);
}

// With port 0 the system chooses one, which port() and url() then report.
bool MatchmakingServer::listen(const QHostAddress &address, quint16 port)
{
    return m_listener->listen(address, port);
}

quint16 MatchmakingServer::port() const
{
    return m_listener->serverPort();
}

QString MatchmakingServer::url() const
{
    const QHostAddress address = m_listener->serverAddress();
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
            ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
            : address.toString();
    return QStringLiteral("ws://%1:%2").arg(host).arg(port());
}

QString MatchmakingServer::errorString() const
{
    return m_listener->errorString();
}

int MatchmakingServer::roomCount() const
{
    return m_roomOrder.size();
}

// Looks at the name alone, not the application, and takes the oldest room that bears it. An
// unknown name gives an empty array.
QJsonArray MatchmakingServer::actors(const QString &roomName) const
{
    for (const Room *room : m_roomOrder) {
        if (room->name != roomName)
            continue;
        return actorList(*room);
    }
    return {};
}

// Cuts the connection without a closing handshake, as a network failure would. The disconnection
// then takes the usual path through onDisconnected, which keeps the place if the room has a
// playerTtl. False means that no connected player has that number in a room of that name.
bool MatchmakingServer::dropActorConnection(const QString &roomName, int actorNr)
{
    for (Room *room : qAsConst(m_roomOrder)) {
        Actor *actor = room->name == roomName ? actorOf(room, actorNr) : nullptr;
        if (actor && actor->client) {
            actor->client->socket->abort();
            return true;
        }
    }
    return false;
}

void MatchmakingServer::onTcpConnection()
{
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
        // Game events are small and must not wait for more data to fill a packet.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // Recorded before the socket is handed over, so the time runs from the accepted connection
        // and covers handshake and hello together.
        m_handshaking.insert(socket, nowMs() + m_greetingTimeoutMs);
        // A socket deleted during a failed handshake takes its entry along; otherwise the sweep
        // would later abort a dead pointer.
        connect(socket, &QObject::destroyed, this,
                [this, socket]() { m_handshaking.remove(socket); });
        if (!m_sweep.isActive())
            m_sweep.start();
        m_server->handleConnection(socket);
    }
}

// Closes the connections that did not finish their handshake, or did not say hello, in time.
void MatchmakingServer::sweepSilentConnections()
{
    const qint64 now = nowMs();
    // A copy of the keys, as the loop removes entries from the map.
    const QList<QTcpSocket *> handshaking = m_handshaking.keys();
    for (QTcpSocket *socket : handshaking) {
        if (m_handshaking.value(socket) > now)
            continue;
        m_handshaking.remove(socket);
        // Comes before the abort, so that none of this socket's signals reach the server any more;
        // its entry is already gone.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        emit clientDropped(QStringLiteral("no handshake in time"));
    }
    // Collected first and dropped afterwards, because drop() takes the client out of m_clients,
    // which is being walked here.
    QVector<Client *> silent;
    for (Client *client : qAsConst(m_clients)) {
        if (!client->greeted && client->greetingDeadline <= now)
            silent.append(client);
    }
    for (Client *client : qAsConst(silent))
        drop(client, QStringLiteral("no hello in time"));
    // The timer only runs while somebody still owes a handshake or a hello; the next connection
    // starts it again.
    bool waiting = !m_handshaking.isEmpty();
    for (const Client *client : qAsConst(m_clients))
        waiting = waiting || !client->greeted;
    if (!waiting)
        m_sweep.stop();
}

void MatchmakingServer::onNewConnection()
{
    while (QWebSocket *socket = m_server->nextPendingConnection()) {
        auto *client = new Client;
        client->socket = socket;
        client->id = ++m_clientSerial;
        client->address = socket->peerAddress().toString();
        // The deadline of the TCP connection it came on goes on until the hello.
        client->greetingDeadline = nowMs() + m_greetingTimeoutMs;
        // The WebSocket is matched to its TCP connection by the peer's address and port, to take
        // over the old deadline. With a timeout of 5000 ms and a handshake done after 4000, the
        // client has 1000 left for its hello instead of a fresh 5000.
        for (auto it = m_handshaking.begin(); it != m_handshaking.end(); ++it) {
            if (it.key()->peerPort() == socket->peerPort()
                && it.key()->peerAddress() == socket->peerAddress()) {
                client->greetingDeadline = it.value();
                // From here on the client record stands for this connection, so the handler that
                // clears the map entry is no longer needed.
                it.key()->disconnect(this);
                m_handshaking.erase(it);
                break;
            }
        }
        if (!m_sweep.isActive())
            m_sweep.start();
        // Both limits are needed: a message may come as one large frame or as many small ones that
        // add up.
        socket->setMaxAllowedIncomingMessageSize(quint64(m_maxMessageBytes));
        socket->setMaxAllowedIncomingFrameSize(quint64(m_maxMessageBytes));
        m_clients.insert(socket, client);
        // These handlers hold the bare client pointer. That works because onDisconnected cuts the
        // socket's connections to the server before it deletes the client.
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, client](const QString &text) { onText(client, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this, client](const QByteArray &) {
                    // The protocol consists of text messages, so a binary one counts as a breach
                    // and the player's place is not kept.
                    drop(client, QStringLiteral("binary message"));
                });
        connect(socket, &QWebSocket::disconnected, this,
                [this, client]() { onDisconnected(client); });
        connect(socket, &QWebSocket::bytesWritten, this,
                [this, client]() { onBytesWritten(client); });
    }
}

// A lobby member whose output drained gets the room list it missed.
void MatchmakingServer::onBytesWritten(Client *client)
{
    // The signal comes for every piece written, so the list waits until nothing is left in the
    // buffer.
    if (!client->lobbyStale || client->socket->bytesToWrite() > 0
        || !m_clients.contains(client->socket))
        return;
    client->lobbyStale = false;
    // The client may have entered a room since the list was held back. The text is built now, so
    // it shows the present rooms and not those of the skipped round.
    if (client->inLobby && client->roomKey.isEmpty())
        sendText(client, lobbyText(client->app));
}

void MatchmakingServer::onText(Client *client, const QString &text)
{
    if (!m_clients.contains(client->socket))
        return;
    if (text.size() > m_maxMessageBytes) {
        drop(client, QStringLiteral("message too large"));
        return;
    }
    QJsonParseError error;
    // Besides broken JSON, a top-level array is refused too, since each message has to be an
    // object with an "op".
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        drop(client, QStringLiteral("unreadable message"));
        return;
    }
    if (!handle(client, document.object()))
        drop(client, QStringLiteral("malformed request"));
}

// The place is settled first because onDisconnected would keep it in any case: after
// suspendOrRemove the client has no room, so the second call inside onDisconnected changes
// nothing. With keepPlace false the player is gone from the room at once.
void MatchmakingServer::drop(Client *client, const QString &reason, bool keepPlace)
{
    if (!m_clients.contains(client->socket))
        return;
    emit clientDropped(reason);
    // The place is not kept for a client that broke the protocol; one that did not read is
    // treated as lost.
    suspendOrRemove(client, keepPlace);
    QWebSocket *socket = client->socket;
    // Read now, because onDisconnected deletes the client. The socket is only marked for later
    // deletion and can still be closed below.
    const bool reading = !client->dropping;
    onDisconnected(client);
    // A client that reads is told the reason in a close frame. Behind a full output buffer that
    // frame would not get through, so there the connection is cut.
    if (reading)
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, reason);
    else
        socket->abort();
}

// Drops a client that does not read after the present work (which may go through its room).
void MatchmakingServer::dropLater(Client *client, const QString &reason)
{
    // Several messages may pass the cap in one go; the flag lets only the first of them schedule a
    // drop.
    if (client->dropping)
        return;
    client->dropping = true;
    QWebSocket *socket = client->socket;
    // sendToRoom and flushLobbies get here while walking actors or clients, which a drop at once
    // would change under them. The socket is captured and looked up again, since the client may
    // have been deleted before the timer fires.
    QTimer::singleShot(0, this, [this, socket, reason]() {
        if (Client *client = m_clients.value(socket))
            drop(client, reason, true);
    });
}

// The one place where a client is deleted during operation, reached from the socket's signal and
// from drop(). A lost connection keeps the player's place if the room allows it.
void MatchmakingServer::onDisconnected(Client *client)
{
    if (!m_clients.contains(client->socket))
        return;
    suspendOrRemove(client, true);
    // Copied because the client is deleted before the lobby is marked. The mark is needed even if
    // he was in no room, as the lists also carry the number of peers. Without a hello there is no
    // application to mark.
    const QString app = client->app;
    m_clients.remove(client->socket);
    client->socket->disconnect(this);
    // Deletion is put off because this may be running inside a signal of that very socket.
    client->socket->deleteLater();
    delete client;
    if (!app.isEmpty())
        updateLobby(app);
}

// The result says whether the request was well formed, not whether it was granted: refusals are
// sent by the handlers and return true. False makes onText drop the client.
bool MatchmakingServer::handle(Client *client, const QJsonObject &request)
{
    // Already condemned for not reading: its requests are swallowed, not treated as malformed.
    if (client->dropping)
        return true;
    const QString op = request.value(QStringLiteral("op")).toString();
    // Any other request before hello ends the connection. A second hello does too, as it matches
    // none of the names below.
    if (!client->greeted)
        return op == QLatin1String("hello") && hello(client, request);
    if (op == QLatin1String("event"))
        return event(client, request);
    if (op == QLatin1String("setRoomProps"))
        return setRoomProps(client, request);
    if (op == QLatin1String("setActor"))
        return setActorProps(client, request);
    if (op == QLatin1String("joinLobby"))
        return joinLobby(client, request);
    if (op == QLatin1String("joinRandom"))
        return joinRandom(client, request);
    if (op == QLatin1String("create"))
        return create(client, request);
    if (op == QLatin1String("join"))
        return join(client, request);
    if (op == QLatin1String("rejoin"))
        return rejoin(client, request);
    if (op == QLatin1String("leave"))
        return leave(client, request);
    if (op == QLatin1String("setOpen"))
        return setOpen(client, request);
    return false;
}

bool MatchmakingServer::hello(Client *client, const QJsonObject &request)
{
    const QJsonValue appKey = request.value(QStringLiteral("appKey"));
    const QJsonValue appVersion = request.value(QStringLiteral("appVersion"));
    const QJsonValue name = request.value(QStringLiteral("name"));
    const QJsonValue props = request.value(QStringLiteral("props"));
    // Name and props may be left out, but a null or another type in their place makes the request
    // malformed.
    if (!appKey.isString() || !appVersion.isString() || !(name.isString() || name.isUndefined())
        || !(props.isObject() || props.isUndefined()))
        return false;
    // Name bytes plus the compact JSON: a 10-byte name without properties counts 12. A refused
    // client stays connected but not greeted, so it can send a smaller hello until its deadline.
    if (name.toString().toUtf8().size() + jsonSize(props.toObject()) > m_maxPlayerPropsBytes) {
        send(client,
             QJsonObject {{QStringLiteral("op"), QStringLiteral("error")},
                          {QStringLiteral("code"), PropertiesTooLarge},
                          {QStringLiteral("message"),
                           QStringLiteral("The player's properties are too large")},
                          {QStringLiteral("for"), QStringLiteral("hello")}});
        return true;
    }
    client->greeted = true;
    client->app = appKey.toString() + QLatin1Char('/') + appVersion.toString();
    client->name = name.toString();
    client->props = props.toObject();
    // Taken after `app` is set, so the client counts itself: the first one of an application
    // without rooms reads peers 1, masterPeers 1, games 0.
    QJsonObject welcome = stats(client->app);
    welcome.insert(QStringLiteral("op"), QStringLiteral("welcome"));
    send(client, welcome);
    return true;
}

bool MatchmakingServer::setActorProps(Client *client, const QJsonObject &request)
{
    const QJsonValue name = request.value(QStringLiteral("name"));
    const QJsonValue props = request.value(QStringLiteral("props"));
    if (!(name.isString() || name.isUndefined()) || !(props.isObject() || props.isUndefined()))
        return false;
    // Given keys overwrite and the others stay: {a: 1, b: 2} changed by {b: 3} becomes {a: 1, b:
    // 3}. The work is done on a copy, so a refused update leaves the player as he was.
    const QJsonObject changed = props.toObject();
    QJsonObject merged = client->props;
    for (auto it = changed.constBegin(); it != changed.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    const QString newName = name.isString() ? name.toString() : client->name;
    Room *room = roomOf(client);
    const QString kind = QStringLiteral("setActor");
    if (newName.toUtf8().size() + jsonSize(merged) > m_maxPlayerPropsBytes) {
        refuse(client, kind, PropertiesTooLarge,
               QStringLiteral("The player's properties would be too large"), nullptr);
        return true;
    }
    // The user id decides who leads the room, who may enter and who may rejoin, so it is fixed for
    // as long as the player is in a room.
    if (room && userIdOf(merged) != userIdOf(client->props)) {
        refuse(client, kind, NotAllowed, QStringLiteral("The user id cannot change in a room"),
               nullptr);
        return true;
    }
    client->name = newName;
    client->props = merged;
    // The actor has its own copy of name and properties, and it is the one shown to newcomers, so
    // both have to be updated together.
    if (Actor *actor = room ? actorOf(room, client->actorNr) : nullptr) {
        actor->name = client->name;
        actor->props = client->props;
        sendToRoom(room,
                   QJsonObject {{QStringLiteral("op"), QStringLiteral("actorProps")},
                                {QStringLiteral("nr"), actor->nr},
                                {QStringLiteral("changed"), changed}},
                   actor->nr);
    }
    return true;
}

bool MatchmakingServer::joinLobby(Client *client, const QJsonObject &request)
{
    if (!request.value(QStringLiteral("lobby")).isString())
        return false;
    client->inLobby = true;
    // The answer is sent at once and the room list follows from the lobby timer, so the client
    // sees them in that order.
    answer(client, QStringLiteral("joinLobby"), Ok, QString());
    updateLobby(client->app);
    return true;
}

bool MatchmakingServer::joinRandom(Client *client, const QJsonObject &request)
{
    const QJsonValue filterText = request.value(QStringLiteral("filter"));
    if (!filterText.isString())
        return false;
    if (roomOf(client)) {
        answer(client, QStringLiteral("joinRandomRoom"), BadRequest,
               QStringLiteral("Already in a room"));
        return true;
    }
    // A filter that does not parse is an ordinary refusal with the parser's reason, and the client
    // stays connected.
    const LobbyFilter filter = LobbyFilter::parse(filterText.toString());
    if (!filter.isValid()) {
        answer(client, QStringLiteral("joinRandomRoom"), InvalidFilter,
               QStringLiteral("Invalid filter: ") + filter.error());
        return true;
    }
    const QString lobby = request.value(QStringLiteral("lobby")).toString();
    // Rooms are tried in the order they were created, and the first that passes every test is
    // entered.
    for (Room *room : qAsConst(m_roomOrder)) {
        // The filter sees listed properties only, so a condition on an unlisted one fails.
        // mayEnter gets null for its outputs because a room that refuses is simply passed over.
        if (room->app == client->app && room->open && room->lobby == lobby
            && room->actors.size() < room->maxPlayers && filter.matches(room->listedProps())
            && mayEnter(client, *room, nullptr, nullptr)) {
            enter(client, room, QStringLiteral("joinRandomRoom"));
            return true;
        }
    }
    answer(client, QStringLiteral("joinRandomRoom"), NoMatchFound,
           QStringLiteral("No match found"));
    return true;
}

bool MatchmakingServer::create(Client *client, const QJsonObject &request)
{
    const QJsonValue name = request.value(QStringLiteral("name"));
    const QJsonValue maxPlayers = request.value(QStringLiteral("maxPlayers"));
    const QJsonValue props = request.value(QStringLiteral("props"));
    const QJsonValue playerTtl = request.value(QStringLiteral("playerTtl"));
    QStringList lobbyProps;
    // The shape of the whole request is checked before anything is answered. lobbyProps has to be
    // there even if empty, as a missing value is no array.
    if (!name.isString() || !isInteger(maxPlayers) || !props.isObject() || !isInteger(playerTtl)
        || !stringList(request.value(QStringLiteral("lobbyProps")), &lobbyProps))
        return false;
    const QString kind = QStringLiteral("createRoom");
    if (roomOf(client)) {
        answer(client, kind, BadRequest, QStringLiteral("Already in a room"));
        return true;
    }
    // A whole number beyond the int range reads as 0 here and is refused like any size below 1.
    if (maxPlayers.toInt() < 1 || maxPlayers.toInt() > m_maxRoomSize) {
        answer(client, kind, RoomSizeRefused,
               QStringLiteral("A room holds 1 to %1 players").arg(m_maxRoomSize));
        return true;
    }
    const QString quota = roomQuotaError(client);
    if (!quota.isEmpty()) {
        answer(client, kind, TooManyRooms, quota);
        return true;
    }
    QString roomName = name.toString();
    // Without a name one is made from a serial and eight random hex digits, such as
    // "room-7-1a2b3c4d". The client learns it from the "joined" message.
    if (roomName.isEmpty())
        roomName = QStringLiteral("room-%1-%2").arg(++m_roomSerial).arg(newToken().left(8));
    const QString key = roomKey(client->app, roomName);
    if (m_rooms.contains(key)) {
        answer(client, kind, RoomExists, QStringLiteral("A room of that name exists"));
        return true;
    }
    // Filled in before it is registered, because fitsRoom measures a finished room. If that
    // refuses, deleting it is enough: nothing points to it yet.
    auto *room = new Room;
    room->app = client->app;
    room->name = roomName;
    room->key = key;
    room->maxPlayers = maxPlayers.toInt();
    room->lobby = request.value(QStringLiteral("lobby")).toString();
    room->props = props.toObject();
    room->lobbyProps = lobbyProps;
    // The wish is cut to the server's limit: with 60000 allowed, 90000 becomes 60000 and -5
    // becomes 0.
    room->playerTtl = qBound(0, playerTtl.toInt(), m_keepTimeMs);
    room->creatorId = client->id;
    room->creatorAddress = client->address;
    if (!fitsRoom(*room)) {
        delete room;
        answer(client, kind, PropertiesTooLarge,
               QStringLiteral("The room's properties are too large"));
        return true;
    }
    // A room has to be in both containers: the map finds it by key, the list keeps the order and
    // the ownership. The creator enters right away, since a room is removed only when its last
    // actor goes and an empty one would stay.
    m_rooms.insert(key, room);
    m_roomOrder.append(room);
    enter(client, room, kind);
    return true;
}

bool MatchmakingServer::join(Client *client, const QJsonObject &request)
{
    const QJsonValue name = request.value(QStringLiteral("name"));
    if (!name.isString())
        return false;
    const QString kind = QStringLiteral("joinRoom");
    // The key is built from the client's own application, so a room of another version is reported
    // as not existing.
    Room *room = m_rooms.value(roomKey(client->app, name.toString()));
    int code = Ok;
    QString refusal;
    // The first reason that applies is the only one sent. The test for null has to stay ahead of
    // those that look into the room.
    if (roomOf(client))
        answer(client, kind, BadRequest, QStringLiteral("Already in a room"));
    else if (!room)
        answer(client, kind, RoomNotFound, QStringLiteral("No such room"));
    else if (!room->open)
        answer(client, kind, RoomClosed, QStringLiteral("The room is closed"));
    else if (room->actors.size() >= room->maxPlayers)
        answer(client, kind, RoomFull, QStringLiteral("The room is full"));
    else if (!mayEnter(client, *room, &code, &refusal))
        answer(client, kind, code, refusal);
    else
        enter(client, room, kind);
    return true;
}

bool MatchmakingServer::rejoin(Client *client, const QJsonObject &request)
{
    const QJsonValue name = request.value(QStringLiteral("name"));
    const QJsonValue actorNr = request.value(QStringLiteral("actorNr"));
    const QJsonValue token = request.value(QStringLiteral("token"));
    if (!name.isString() || !isInteger(actorNr) || !token.isString())
        return false;
    // Whether the room is open, full or private does not matter here, because the place was kept
    // and is still counted. Every failed check gives the same answer.
    const QString kind = QStringLiteral("rejoinRoom");
    Room *room = m_rooms.value(roomKey(client->app, name.toString()));
    Actor *actor = room ? actorOf(room, actorNr.toInt()) : nullptr;
    // The place is his, under the user id he had in it.
    if (roomOf(client) || !actor || actor->token != token.toString()
        || userIdOf(client->props) != userIdOf(actor->props)) {
        answer(client, kind, RejoinRefused, QStringLiteral("No place to rejoin"));
        return true;
    }
    if (actor->client && actor->client != client) {
        // The old connection has not noticed its loss yet: it loses the place.
        Client *old = actor->client;
        // Cleared before the abort, which leads to onDisconnected for the old client. With its
        // room still set, that would suspend the very place being taken over and announce a
        // departure.
        old->roomKey.clear();
        old->actorNr = 0;
        old->socket->abort();
    }
    actor->client = client;
    // The player may have changed his name or properties since he left, so the actor takes them
    // from the new connection. Number and token stay the same.
    actor->name = client->name;
    actor->props = client->props;
    client->roomKey = room->key;
    client->actorNr = actor->nr;
    client->inLobby = false;
    announceEntry(client, room, *actor, kind);
    return true;
}

bool MatchmakingServer::leave(Client *client, const QJsonObject &request)
{
    const QJsonValue suspend = request.value(QStringLiteral("suspend"));
    if (!suspend.isBool() && !suspend.isUndefined())
        return false;
    if (!roomOf(client)) {
        answer(client, QStringLiteral("leave"), NotInRoom, QStringLiteral("Not in a room"));
        return true;
    }
    // A missing `suspend` reads as false and gives the place up at once. This may delete the room,
    // so it must not be used afterwards.
    suspendOrRemove(client, suspend.toBool());
    answer(client, QStringLiteral("leave"), Ok, QString());
    return true;
}

bool MatchmakingServer::event(Client *client, const QJsonObject &request)
{
    const QJsonValue code = request.value(QStringLiteral("code"));
    if (!isInteger(code))
        return false;
    Room *room = roomOf(client);
    if (!room) {
        send(client,
             QJsonObject {{QStringLiteral("op"), QStringLiteral("error")},
                          {QStringLiteral("code"), NotInRoom},
                          {QStringLiteral("message"), QStringLiteral("Not in a room")}});
        return true;
    }
    // The sender's number is filled in by the server, not taken from the request. The data is
    // passed on unread, and suspended players do not get the event later.
    sendToRoom(room,
               QJsonObject {{QStringLiteral("op"), QStringLiteral("event")},
                            {QStringLiteral("code"), code},
                            {QStringLiteral("data"), request.value(QStringLiteral("data"))},
                            {QStringLiteral("from"), client->actorNr}},
               client->actorNr);
    return true;
}

bool MatchmakingServer::setRoomProps(Client *client, const QJsonObject &request)
{
    const QJsonValue props = request.value(QStringLiteral("props"));
    if (!props.isObject())
        return false;
    Room *room = roomOf(client);
    // Ignored without an error when the player is in no room.
    if (!room)
        return true;
    const QString kind = QStringLiteral("setRoomProps");
    const QJsonObject changed = props.toObject();
    // Decided before anything is changed, so writing "leader" is judged by who leads now. The test
    // for greater than 0 matters: leaderOf gives 0 when nobody has a user id, and a player without
    // one would otherwise match it.
    const bool leader = userIdOf(client->props) > 0 && userIdOf(client->props) == leaderOf(*room);
    bool listed = false;
    for (auto it = changed.constBegin(); it != changed.constEnd(); ++it) {
        const bool isListed = room->lobbyProps.contains(it.key());
        // One forbidden key refuses the whole request, before any property has been written.
        if ((isListed || isLeaderProperty(it.key())) && !leader) {
            refuse(client, kind, NotAllowed,
                   QStringLiteral("Only the room's leader changes \"%1\"").arg(it.key()), room);
            return true;
        }
        listed = listed || isListed;
    }
    // The size can only be judged with the changes merged in, so they are made on the room itself
    // and taken back if it no longer fits.
    const QJsonObject before = room->props;
    for (auto it = changed.constBegin(); it != changed.constEnd(); ++it)
        room->props.insert(it.key(), it.value());
    if (!fitsRoom(*room)) {
        room->props = before;
        refuse(client, kind, PropertiesTooLarge,
               QStringLiteral("The room's properties would be too large"), room);
        return true;
    }
    // Sent to the others only: the writer hears back just when he is refused.
    sendToRoom(room,
               QJsonObject {{QStringLiteral("op"), QStringLiteral("roomProps")},
                            {QStringLiteral("changed"), changed},
                            {QStringLiteral("by"), client->actorNr}},
               client->actorNr);
    // Other properties do not appear in the room list, so changing them causes no new one.
    if (listed)
        updateLobby(room->app);
    return true;
}

bool MatchmakingServer::setOpen(Client *client, const QJsonObject &request)
{
    const QJsonValue open = request.value(QStringLiteral("open"));
    if (!open.isBool())
        return false;
    Room *room = roomOf(client);
    // Setting the state the room already has does nothing, whoever asks, so it is neither refused
    // nor announced.
    if (!room || room->open == open.toBool())
        return true;
    if (userIdOf(client->props) <= 0 || userIdOf(client->props) != leaderOf(*room)) {
        refuse(client, QStringLiteral("setOpen"), NotAllowed,
               QStringLiteral("Only the room's leader opens or closes it"), room);
        return true;
    }
    room->open = open.toBool();
    sendToRoom(room,
               QJsonObject {{QStringLiteral("op"), QStringLiteral("roomOpen")},
                            {QStringLiteral("open"), room->open}},
               client->actorNr);
    updateLobby(room->app);
    return true;
}

// Puts the client into a room without any check: the caller has made sure that he is in no other
// and that there is a place. The room's creator gets number 1.
void MatchmakingServer::enter(Client *client, Room *room, const QString &kind)
{
    Actor actor;
    actor.nr = room->nextNr++;
    actor.name = client->name;
    actor.props = client->props;
    actor.client = client;
    actor.token = newToken();
    // The vector stores a copy, so the announcement below uses the stored actor, not the local
    // one.
    room->actors.append(actor);
    client->roomKey = room->key;
    client->actorNr = actor.nr;
    client->inLobby = false;
    announceEntry(client, room, room->actors.last(), kind);
    updateLobby(room->app);
}

// Tells the entering player the room and everybody in it, and the others about him.
void MatchmakingServer::announceEntry(Client *client, Room *room, const Actor &actor,
                                      const QString &kind)
{
    // Built after the player was added, so the list includes himself as well as suspended players,
    // who are marked as not active.
    send(client,
         QJsonObject {{QStringLiteral("op"), QStringLiteral("joined")},
                      {QStringLiteral("for"), kind},
                      {QStringLiteral("room"), roomJson(*room)},
                      {QStringLiteral("actors"), actorList(*room)},
                      {QStringLiteral("actorNr"), actor.nr},
                      {QStringLiteral("token"), actor.token}});
    // Sent after a rejoin too, so the others may be told of a number they already know. The token
    // is not part of it.
    sendToRoom(room,
               QJsonObject {{QStringLiteral("op"), QStringLiteral("actorJoined")},
                            {QStringLiteral("actor"), actorJson(actor)}},
               actor.nr);
}

QJsonArray MatchmakingServer::actorList(const Room &room) const
{
    QJsonArray list;
    for (const Actor &actor : room.actors)
        list.append(actorJson(actor));
    return list;
}

void MatchmakingServer::suspendOrRemove(Client *client, bool suspend)
{
    Room *room = roomOf(client);
    // Number and room are read before the client forgets them. Clearing comes first so that a
    // later call for the same client finds no room and does nothing.
    const int nr = client->actorNr;
    client->roomKey.clear();
    client->actorNr = 0;
    if (!room)
        return;
    Actor *actor = actorOf(room, nr);
    // The place may meanwhile belong to another connection of the same player; then it is not this
    // client's to give up.
    if (!actor || actor->client != client)
        return;
    if (suspend && room->playerTtl > 0) {
        // The actor stays in the list, so the place counts as taken and the room goes on existing
        // even if nobody is connected.
        actor->client = nullptr;
        const QString key = room->key;
        const QString token = actor->token;
        // The timer remembers key, number and token instead of pointers, because room and actor
        // may be gone when it fires.
        QTimer::singleShot(room->playerTtl, this,
                           [this, key, nr, token]() { expire(key, nr, token); });
        announceLeaving(room, nr, true);
        return;
    }
    removeActor(room, nr);
}

void MatchmakingServer::expire(const QString &key, int actorNr, const QString &token)
{
    Room *room = m_rooms.value(key);
    Actor *actor = room ? actorOf(room, actorNr) : nullptr;
    // A player who is back has a client and is left alone. The token keeps the timer from hitting
    // a new room of the same name, where the same number belongs to somebody else.
    if (actor && !actor->client && actor->token == token)
        removeActor(room, actorNr);
}

void MatchmakingServer::announceLeaving(Room *room, int actorNr, bool suspended)
{
    sendToRoom(room,
               QJsonObject {{QStringLiteral("op"), QStringLiteral("actorLeft")},
                            {QStringLiteral("nr"), actorNr},
                            {QStringLiteral("suspended"), suspended}},
               actorNr);
}

// May delete the room when the last actor goes, so callers must not touch it afterwards.
void MatchmakingServer::removeActor(Room *room, int actorNr)
{
    for (int i = 0; i < room->actors.size(); ++i) {
        if (room->actors.at(i).nr == actorNr) {
            room->actors.remove(i);
            break;
        }
    }
    // Sent after the removal and while the room still exists, so it reaches the players who
    // remain.
    announceLeaving(room, actorNr, false);
    // Copied because the next call may delete the room.
    const QString app = room->app;
    removeRoomIfEmpty(room);
    updateLobby(app);
}

void MatchmakingServer::removeRoomIfEmpty(Room *room)
{
    // Suspended players keep the list from being empty; such a room goes when their places expire.
    if (!room->actors.isEmpty())
        return;
    m_rooms.remove(room->key);
    m_roomOrder.removeOne(room);
    delete room;
}

MatchmakingServer::Room *MatchmakingServer::roomOf(const Client *client) const
{
    return client->roomKey.isEmpty() ? nullptr : m_rooms.value(client->roomKey);
}

// The pointer leads into the room's vector, so do not keep it across enter() or removeActor().
// Null if nobody has that number.
MatchmakingServer::Actor *MatchmakingServer::actorOf(Room *room, int actorNr) const
{
    for (Actor &actor : room->actors) {
        if (actor.nr == actorNr)
            return &actor;
    }
    return nullptr;
}

void MatchmakingServer::send(Client *client, const QJsonObject &message)
{
    sendText(client, QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

// Everything a client is sent goes through here: a client whose unsent output passes the cap
// does not read and is dropped.
void MatchmakingServer::sendText(Client *client, const QString &text)
{
    if (client->dropping)
        return;
    client->socket->sendTextMessage(text);
    // Checked after queuing, so the buffer may exceed the cap by part of a message before the
    // client is marked. The mark lets the caller's loop go on undisturbed.
    if (client->socket->bytesToWrite() > m_maxOutputBytes)
        dropLater(client, QStringLiteral("output over the cap"));
}

void MatchmakingServer::sendToRoom(Room *room, const QJsonObject &message, int exceptActorNr)
{
    // Turned into text once, however many players get it.
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    for (const Actor &actor : qAsConst(room->actors)) {
        if (actor.client && actor.nr != exceptActorNr)
            sendText(actor.client, text);
    }
}

void MatchmakingServer::refuse(Client *client, const QString &kind, int code,
                               const QString &message, const Room *room)
{
    QJsonObject error {{QStringLiteral("op"), QStringLiteral("error")},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("for"), kind}};
    // For a refused room update the client gets the room as it stands, so it can undo what it had
    // assumed.
    if (room)
        error.insert(QStringLiteral("room"), roomJson(*room));
    send(client, error);
}

// An empty text means that another room may be created. The count is of existing rooms: with a
// limit of 3, a client that has created 2 gets a third and is then refused until one of them is
// gone.
QString MatchmakingServer::roomQuotaError(const Client *client) const
{
    if (m_roomOrder.size() >= m_maxRooms)
        return QStringLiteral("Too many rooms");
    int app = 0;
    int address = 0;
    int connection = 0;
    for (const Room *room : m_roomOrder) {
        app += room->app == client->app ? 1 : 0;
        address += room->creatorAddress == client->address ? 1 : 0;
        connection += room->creatorId == client->id ? 1 : 0;
    }
    // If several limits are reached, the narrowest is named, from connection over address to
    // application.
    if (connection >= m_maxRoomsPerConnection)
        return QStringLiteral("Too many rooms from this connection");
    if (address >= m_maxRoomsPerAddress)
        return QStringLiteral("Too many rooms from this address");
    if (app >= m_maxRoomsPerApp)
        return QStringLiteral("Too many rooms of this application");
    return QString();
}

// Whether a player may come into a room by its name or at random: a private room only lets in
// the players it invited, and no room two players with one user id.
bool MatchmakingServer::mayEnter(const Client *client, const Room &room, int *code,
                                 QString *message) const
{
    const int userId = userIdOf(client->props);
    const QJsonValue anonymous = room.props.value(QStringLiteral("anonymousPlayers"));
    // A room is private only if the property is there and is false; a missing value or another
    // type leaves it open to all.
    if (anonymous.isBool() && !anonymous.toBool()) {
        bool invited = false;
        for (const QJsonValue &entry : room.props.value(QStringLiteral("invited")).toArray()) {
            const QJsonValue id = entry.toObject().value(QStringLiteral("userId"));
            // A player without a user id is never on the list, and an entry of another form counts
            // as no invitation.
            invited = invited || (userId > 0 && id.isDouble() && id.toInt() == userId);
        }
        if (!invited) {
            if (code)
                *code = NotInvited;
            if (message)
                *message = QStringLiteral("The room is private");
            return false;
        }
    }
    // Suspended actors are compared as well: their player is to come back by rejoin, not by a
    // second entry. Players without a user id are not compared, so several of them can share a
    // room.
    for (const Actor &actor : room.actors) {
        if (userId > 0 && userIdOf(actor.props) == userId) {
            if (code)
                *code = NotAllowed;
            if (message)
                *message = QStringLiteral("A player with that user id is in the room");
            return false;
        }
    }
    return true;
}

// The room's "leader" while that player is active, else the active player with the lowest user
// id (the one who is to write "leader" next); 0 when no active player has a user id.
int MatchmakingServer::leaderOf(const Room &room) const
{
    const QJsonValue stored = room.props.value(QStringLiteral("leader"));
    int lowest = 0;
    for (const Actor &actor : room.actors) {
        // A suspended player counts as having no id. With stored leader 7 and players 5 and 7 the
        // result is 7; once 7 is suspended it is 5, and 7 again when he is back.
        const int id = actor.client ? userIdOf(actor.props) : 0;
        if (id <= 0)
            continue;
        if (stored.isDouble() && stored.toInt() == id)
            return id;
        if (lowest == 0 || id < lowest)
            lowest = id;
    }
    return lowest;
}

// Two caps hold at once, and the name counts towards both. A room "abc" without properties or
// listed names takes 3 + 2 = 5 bytes of the lobby cap and 3 + 2 + 2 = 7 of the room cap.
bool MatchmakingServer::fitsRoom(const Room &room) const
{
    const int nameBytes = room.name.toUtf8().size();
    if (nameBytes + jsonSize(room.listedProps()) > m_maxListedBytes)
        return false;
    return nameBytes + jsonSize(room.props)
            + QJsonDocument(QJsonArray::fromStringList(room.lobbyProps))
                      .toJson(QJsonDocument::Compact)
                      .size()
            <= m_maxRoomPropsBytes;
}

void MatchmakingServer::answer(Client *client, const QString &kind, int code,
                               const QString &message)
{
    send(client,
         QJsonObject {{QStringLiteral("op"), QStringLiteral("result")},
                      {QStringLiteral("for"), kind},
                      {QStringLiteral("code"), code},
                      {QStringLiteral("message"), message}});
}

// Goes to everybody in the room, so the token must stay out of it.
QJsonObject MatchmakingServer::actorJson(const Actor &actor) const
{
    return {{QStringLiteral("nr"), actor.nr},
            {QStringLiteral("name"), actor.name},
            {QStringLiteral("props"), actor.props},
            {QStringLiteral("active"), actor.client != nullptr}};
}

QJsonObject MatchmakingServer::roomJson(const Room &room) const
{
    return {{QStringLiteral("name"), room.name},
            {QStringLiteral("open"), room.open},
            {QStringLiteral("maxPlayers"), room.maxPlayers},
            {QStringLiteral("props"), room.props},
            {QStringLiteral("playerTtl"), room.playerTtl}};
}

QJsonObject MatchmakingServer::stats(const QString &app) const
{
    int peers = 0;
    int master = 0;
    for (const Client *client : m_clients) {
        // A connection without a hello has an empty application and is counted nowhere, as a real
        // one contains at least the slash.
        if (client->app != app)
            continue;
        ++peers;
        // These are the peers outside any room, whether or not they asked for the lobby.
        if (client->roomKey.isEmpty())
            ++master;
    }
    int games = 0;
    for (const Room *room : m_roomOrder)
        games += room->app == app ? 1 : 0;
    return {{QStringLiteral("peers"), peers},
            {QStringLiteral("masterPeers"), master},
            {QStringLiteral("games"), games}};
}

// Room lists are coalesced: a change marks the application's lobby, and each marked lobby's
// list goes out at most once per lobby interval. A member whose earlier output still waits
// gets the list when it has drained, so a member that does not read holds at most one list.
void MatchmakingServer::updateLobby(const QString &app)
{
    m_dirtyLobbies.insert(app);
    // A running timer is not started again, or steady changes would put the list off for ever.
    // With an interval of 1000 ms, changes at 0, 300 and 900 go out as one list at 1000.
    if (!m_lobbyTimer.isActive())
        m_lobbyTimer.start(m_lobbyIntervalMs);
}

void MatchmakingServer::flushLobbies()
{
    // Taken and cleared before anything is sent, so a mark set during the round is kept for the
    // next one.
    const QSet<QString> dirty = m_dirtyLobbies;
    m_dirtyLobbies.clear();
    for (const QString &app : dirty) {
        QVector<Client *> listeners;
        for (Client *client : qAsConst(m_clients)) {
            if (client->inLobby && client->app == app && client->roomKey.isEmpty())
                listeners.append(client);
        }
        if (listeners.isEmpty())
            continue;
        // Built once for all listeners, and not at all for a lobby that nobody watches.
        const QString text = lobbyText(app);
        for (Client *client : qAsConst(listeners)) {
            // Nothing is queued behind old output; the flag makes onBytesWritten build a current
            // list once the buffer is empty.
            if (client->socket->bytesToWrite() > 0)
                client->lobbyStale = true;
            else
                sendText(client, text);
        }
    }
}

QString MatchmakingServer::lobbyText(const QString &app) const
{
    QJsonArray rooms;
    // Closed and full rooms are listed as well, with the flag and counts that show it; suspended
    // players are part of playerCount.
    for (const Room *room : qAsConst(m_roomOrder)) {
        if (room->app != app)
            continue;
        rooms.append(QJsonObject {{QStringLiteral("name"), room->name},
                                  {QStringLiteral("open"), room->open},
                                  {QStringLiteral("playerCount"), room->actors.size()},
                                  {QStringLiteral("maxPlayers"), room->maxPlayers},
                                  {QStringLiteral("props"), room->listedProps()}});
    }
    QJsonObject list = stats(app);
    list.insert(QStringLiteral("op"), QStringLiteral("roomList"));
    list.insert(QStringLiteral("rooms"), rooms);
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}
