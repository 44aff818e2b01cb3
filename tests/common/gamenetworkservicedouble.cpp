/*
 * Answers a game network client's HTTP requests from memory, so that tests run without the real
 * service. LoopbackHttpServer passes each request to handle(), which reads the form parts,
 * decrypts the JSON under "api" or takes it plain under "api_dev", records it and takes the next
 * queued fault. Unless the fault replaces the answer, serve() then checks token, game and
 * timestamp and serveAuthenticated() changes users, scores, levels and pictures; answer() encrypts
 * the result again. Tests prepare state with addSession() and injectFault(), look at it with
 * user(), scores() and receivedActions(), and call reset() to empty it.
 */
#include "gamenetworkservicedouble.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtCore/qurlquery.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtQml/qqml.h>

#include <openssl/evp.h>

#include <algorithm>

namespace {

// The envelope of an accepted request. Together with failure() it gives the client one shape to
// read: "status" tells how to understand "data".
QJsonObject success(const QJsonValue &data)
{
    return QJsonObject {{QStringLiteral("status"), QStringLiteral("success")},
                        {QStringLiteral("data"), data}};
}

// The type a fault's answer declares: its option "contentType", else plain text.
QByteArray contentTypeOf(const QVariantMap &options)
{
    return options.value(QStringLiteral("contentType"), QStringLiteral("text/plain"))
            .toString()
            .toUtf8();
}

// An error at the level of the protocol, not of HTTP: when it goes out through answer(), the
// client gets status 200 and finds the error only after decrypting the body.
QJsonObject failure(int code, const QString &message)
{
    return QJsonObject {
            {QStringLiteral("status"), QStringLiteral("error")},
            {QStringLiteral("data"),
             QJsonObject {{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}};
}

// Reads a field as text whatever its JSON type, so a client may send an id as 5 or as "5" and both
// give "5". A missing key gives an empty string, which callers treat the same as an empty value.
QString text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : value.toVariant().toString();
}

struct Part
{
    QByteArray name;
    // Stays empty for a part sent without a file name; handle() relies on that to decide whether a
    // request is recorded as having an upload.
    QByteArray fileName;
    QByteArray body;
};

// Reads one parameter of a header such as form-data; name="content"; filename="a.jpg". A quoted
// value ends at the next quote, an unquoted one at the next semicolon or the end of the header. An
// absent parameter gives an empty array.
QByteArray parameter(const QByteArray &header, const QByteArray &name)
{
    const QByteArray key = name + "=";
    int start = header.indexOf(key);
    // Not the tail of a longer parameter name ("filename" when looking for "name").
    while (start > 0 && header.at(start - 1) != ' ' && header.at(start - 1) != ';')
        start = header.indexOf(key, start + 1);
    if (start < 0)
        return QByteArray();
    start += key.size();
    if (header.at(start) == '"') {
        const int end = header.indexOf('"', start + 1);
        return header.mid(start + 1, end - start - 1);
    }
    const int end = header.indexOf(';', start);
    return header.mid(start, end < 0 ? -1 : end - start).trimmed();
}

// The parts of a multipart/form-data body.
QVector<Part> multipartParts(const QByteArray &contentType, const QByteArray &body)
{
    // With the boundary X, the body "--X\r\nh\r\n\r\nab\r\n--X--" is cut at offset 12, where the
    // next delimiter begins. The chunk is "h\r\n\r\nab", its header "h" and its body "ab"; the
    // search goes on at offset 14 and stops at the closing "--X--".
    QVector<Part> parts;
    const QByteArray boundary = "--" + parameter(contentType, "boundary");
    // Only the two dashes are left when the content type names no boundary. Searching for them
    // would split the body at any double dash, so there are no parts then.
    if (boundary.size() <= 2)
        return parts;
    int position = body.indexOf(boundary);
    while (position >= 0) {
        const int start = position + boundary.size();
        if (body.mid(start, 2) == "--")
            break;
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the part's body; binary uploads keep their exact size.
        // A part with no delimiter after it is dropped.
        const int next = body.indexOf("\r\n" + boundary, start);
        if (next < 0)
            break;
        const QByteArray chunk = body.mid(start + 2, next - start - 2); // after the CRLF
        const int headerEnd = chunk.indexOf("\r\n\r\n");
        if (headerEnd >= 0) {
            Part part;
            // Splitting at the line feed leaves a carriage return at the end of each line, which
            // trimmed() removes before the parameters are read.
            for (const QByteArray &line : chunk.left(headerEnd).split('\n')) {
                if (line.toLower().startsWith("content-disposition:")) {
                    part.name = parameter(line.trimmed(), "name");
                    part.fileName = parameter(line.trimmed(), "filename");
                }
            }
            part.body = chunk.mid(headerEnd + 4);
            parts.append(part);
        }
        // Skips just the line break, so that the next round starts on the delimiter itself, as the
        // first one did.
        position = next + 2;
    }
    return parts;
}

// Key and IV both come from passphrase and salt: MD5 with one iteration, chained until 32 key
// bytes and 16 IV bytes are filled. Both directions use it, so a change here must match what the
// client does. OpenSSL returns the key length, 32 for AES-256, or 0 on failure.
bool deriveKeyAndIv(const QByteArray &passphrase, const unsigned char *salt, unsigned char *key,
                    unsigned char *iv)
{
    return EVP_BytesToKey(EVP_aes_256_cbc(), EVP_md5(), salt,
                          reinterpret_cast<const unsigned char *>(passphrase.constData()),
                          passphrase.size(), 1, key, iv)
            == 32;
}

// Runs AES-256-CBC in either direction with OpenSSL's default padding. When it fails, as
// decrypting does on a length that is no multiple of 16 or on bad padding, the output is emptied,
// so no half result gets out.
bool runCipher(bool encrypting, const unsigned char *key, const unsigned char *iv,
               const QByteArray &in, QByteArray *out)
{
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    // Leaves room for the padding, which adds 1 to 16 bytes: 20 bytes of plain text become 32. The
    // buffer is cut to the bytes really written at the end.
    out->resize(in.size() + 32);
    int written = 0;
    int last = 0;
    // The chain stops at the first failing step, so a context that could not be created is never
    // used. Freeing it afterwards is fine too, since OpenSSL accepts null there.
    const bool ok = context
            && EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr, key, iv, encrypting ? 1 : 0)
            && EVP_CipherUpdate(context, reinterpret_cast<unsigned char *>(out->data()), &written,
                                reinterpret_cast<const unsigned char *>(in.constData()), in.size())
            && EVP_CipherFinal_ex(context, reinterpret_cast<unsigned char *>(out->data()) + written,
                                  &last);
    EVP_CIPHER_CTX_free(context);
    out->resize(ok ? written + last : 0);
    return ok;
}

} // namespace

void GameNetworkServiceDouble::registerQmlType()
{
    // The static local makes the registration happen once per process, although the test setup
    // calls this for each engine.
    static const int registered = qmlRegisterType<GameNetworkServiceDouble>(
            "ZentoTest.GameNetwork", 1, 0, "GameNetworkServiceDouble");
    Q_UNUSED(registered)
}

GameNetworkServiceDouble::GameNetworkServiceDouble(QObject *parent)
    : QObject(parent)
    , m_server([this](QTcpSocket *socket, const LoopbackHttpServer::Request &request) {
        handle(socket, request);
    })
{
    // The port is read right after listening and kept, because a closed server no longer reports
    // one. setReachable() needs it to open the same port again, and the URLs stay the same while
    // the service is down.
    m_server.listen();
    m_port = m_server.serverPort();
}

QString GameNetworkServiceDouble::hostingUrl() const
{
    // The client is expected to append the game id: "api/" followed by 7 gives the two path
    // segments that handle() asks for.
    return QStringLiteral("http://127.0.0.1:%1/api/").arg(m_port);
}

QString GameNetworkServiceDouble::developmentHostingUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/api_dev/").arg(m_port);
}

void GameNetworkServiceDouble::setSecret(const QString &secret)
{
    if (secret.toUtf8() == m_secret)
        return;
    m_secret = secret.toUtf8();
    emit secretChanged();
}

void GameNetworkServiceDouble::setGameId(int gameId)
{
    if (gameId == m_gameId)
        return;
    m_gameId = gameId;
    emit gameIdChanged();
}

// Simulates the service going down and coming back. Calling it with the current state does
// nothing, so reset() can call it at any time without listening twice.
void GameNetworkServiceDouble::setReachable(bool reachable)
{
    if (reachable == m_reachable)
        return;
    m_reachable = reachable;
    // Closed, the port refuses connections; opened again, it is the same port.
    if (reachable)
        m_server.QTcpServer::listen(QHostAddress::LocalHost, m_port);
    else
        m_server.close();
    emit reachableChanged();
}

// Faults are used up in the order they were queued, one for each request that reaches the queue.
// After "503" and then "empty", the first request gets the 503, the second an empty body and the
// third a normal answer. Package downloads by GET take no fault.
void GameNetworkServiceDouble::injectFault(const QString &kind, const QVariantMap &options)
{
    m_faults.enqueue(Fault {kind, options});
}

// Empties the stored state and opens the port again if it was closed. The secret, the game id and
// the counters for user ids and tokens are not touched here, so ids handed out afterwards do not
// repeat those of an earlier test.
void GameNetworkServiceDouble::reset()
{
    setReachable(true);
    m_faults.clear();
    m_received.clear();
    m_lastRawData.clear();
    m_users.clear();
    m_scores.clear();
    m_values.clear();
    m_messages = QJsonArray();
    m_pictures.clear();
    m_levels.clear();
    resetKeyValues();
    resetSocial();
}

QStringList GameNetworkServiceDouble::receivedActions() const
{
    QStringList actions;
    for (const QVariant &request : m_received)
        actions << request.toMap().value(QStringLiteral("action")).toString();
    return actions;
}

// Adds to the client's view of a user the fields that record() leaves out, so a test can check the
// session and the e-mail. An unknown id gives an empty map.
QVariantMap GameNetworkServiceDouble::user(int userId) const
{
    const auto it = m_users.constFind(userId);
    if (it == m_users.constEnd())
        return QVariantMap();
    QVariantMap map = record(*it).toVariantMap();
    map.insert(QStringLiteral("token"), it->token);
    map.insert(QStringLiteral("expectedTimestamp"), it->expectedTimestamp);
    map.insert(QStringLiteral("email"), it->email);
    map.insert(QStringLiteral("deviceId"), it->deviceId);
    map.insert(QStringLiteral("gameId"), it->gameId);
    return map;
}

QVariantList GameNetworkServiceDouble::scores(const QString &leaderboard) const
{
    // value() returns an empty list for an unknown leaderboard without creating it, which the
    // subscript operator would do.
    return m_scores.value(leaderboard).toVariantList();
}

// Creates a user who is already logged in, so a test can begin with a session without sending a
// login request. A game id of 0 or less stands for the double's own game id.
QVariantMap GameNetworkServiceDouble::addSession(const QString &deviceId, int gameId)
{
    User &user = newUser(deviceId, gameId > 0 ? gameId : m_gameId);
    user.token = QStringLiteral("token-%1").arg(m_nextToken++);
    return QVariantMap {{QStringLiteral("id"), user.id}, {QStringLiteral("token"), user.token}};
}

void GameNetworkServiceDouble::setUserLocale(int userId, const QString &locale)
{
    // The check is needed because the subscript operator would create a user for an unknown id.
    if (m_users.contains(userId))
        m_users[userId].locale = locale;
}

// Produces Base64 of the marker "Salted__", the 8 salt bytes and the cipher text, the layout of
// OpenSSL's command line tool. 20 bytes of plain text give 32 of cipher text, 48 in all and so 64
// characters. An empty result means that encryption failed.
QByteArray GameNetworkServiceDouble::encrypt(const QByteArray &plain, const QByteArray &passphrase)
{
    // The salt travels with the text, so decrypt() needs only the passphrase. It also makes equal
    // answers differ in general, so tests cannot compare encrypted bodies directly.
    unsigned char salt[8];
    for (unsigned char &byte : salt)
        byte = static_cast<unsigned char>(std::rand() & 0xff);
    unsigned char key[32];
    unsigned char iv[16];
    QByteArray cipherText;
    if (!deriveKeyAndIv(passphrase, salt, key, iv) || !runCipher(true, key, iv, plain, &cipherText))
        return QByteArray();
    return (QByteArray("Salted__") + QByteArray(reinterpret_cast<char *>(salt), 8) + cipherText)
            .toBase64();
}

// Reverses encrypt(). The flag is cleared first and set only at the end, so each early return
// counts as a failure; callers must look at it, since an empty result alone could also be an empty
// plain text.
QByteArray GameNetworkServiceDouble::decrypt(const QByteArray &text, const QByteArray &passphrase,
                                             bool *ok)
{
    *ok = false;
    const QByteArray raw = QByteArray::fromBase64(QByteArray(text).replace('\n', ""));
    // The shortest valid input is 32 bytes: the 8-byte marker, 8 bytes of salt and one cipher
    // block of 16. This also guarantees that the salt can be read at offset 8.
    if (raw.size() < 32 || !raw.startsWith("Salted__"))
        return QByteArray();
    unsigned char key[32];
    unsigned char iv[16];
    QByteArray plain;
    if (!deriveKeyAndIv(passphrase, reinterpret_cast<const unsigned char *>(raw.constData()) + 8,
                        key, iv)
        || !runCipher(false, key, iv, raw.mid(16), &plain))
        return QByteArray();
    *ok = true;
    return plain;
}

void GameNetworkServiceDouble::handle(QTcpSocket *socket,
                                      const LoopbackHttpServer::Request &request)
{
    // The server keeps a request list of its own, so that one is emptied as well when recording is
    // off; otherwise it would hold on to requests during a long run.
    if (!m_recordRequests)
        m_server.requests.clear();
    const QUrl url(QString::fromLatin1(request.path));
    // Empty segments are skipped, so "/api/7" and "/api/7/" both give "api" and "7". The size is
    // checked before the first segment is accessed with at(); value() is used above it because the
    // list may be empty.
    const QStringList path = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool development = path.value(0) == QLatin1String("api_dev");
    if (path.size() != 2 || (path.at(0) != QLatin1String("api") && !development)) {
        LoopbackHttpServer::respond(socket, "404 Not Found", "text/plain", "not found");
        return;
    }
    const int gameId = path.at(1).toInt();

    // A package download: GET with the encrypted request in the query.
    if (request.method == "GET") {
        bool ok = false;
        // The encrypted text is Base64 and may contain characters that are percent-encoded in a
        // URL, so it is fully decoded before decrypting.
        const QByteArray data = QUrlQuery(url)
                                        .queryItemValue(QStringLiteral("data"), QUrl::FullyDecoded)
                                        .toLatin1();
        const QJsonObject object = QJsonDocument::fromJson(decrypt(data, m_secret, &ok)).object();
        if (!ok
            || object.value(QStringLiteral("action")).toString() != QLatin1String("get_package")) {
            LoopbackHttpServer::respond(socket, "403 Forbidden", "application/json",
                                        QJsonDocument(failure(13, QStringLiteral("Bad request")))
                                                .toJson(QJsonDocument::Compact));
            return;
        }
        // The package is sent unencrypted and names the requested key, so a test can tell which
        // one arrived. Downloads return here, so they are neither counted nor recorded.
        LoopbackHttpServer::respond(
                socket, "200 OK", "application/octet-stream",
                "package " + object.value(QStringLiteral("key")).toString().toUtf8());
        return;
    }

    ++m_requestCount;
    emit requestCountChanged();
    QByteArray data;
    QByteArray content;
    QByteArray contentName;
    for (const Part &part : multipartParts(request.headers.value("content-type"), request.body)) {
        if (part.name == "data")
            data = part.body;
        else if (part.name == "content") {
            content = part.body;
            contentName = part.fileName;
        }
    }
    m_lastRawData = QString::fromUtf8(data);
    // A development request is plain JSON and counts as readable from the start; for the others
    // decrypt() decides. A wrong key can by chance still give valid padding, which is why the code
    // below also asks for a JSON object.
    bool ok = development;
    const QByteArray plain = development ? data : decrypt(data, m_secret, &ok);
    const QJsonDocument document = QJsonDocument::fromJson(plain);
    QVariantMap received = document.object().toVariantMap();
    // An unreadable request is still recorded, with a marker in place of its fields, so a test can
    // see that it arrived. The keys with two leading underscores are added by the double and not
    // sent by the client.
    if (!ok || !document.isObject())
        received = QVariantMap {{QStringLiteral("__undecryptable"), true}};
    received.insert(QStringLiteral("__path"), url.path());
    if (!contentName.isEmpty()) {
        received.insert(QStringLiteral("__contentSize"), content.size());
        received.insert(QStringLiteral("__contentName"), QString::fromUtf8(contentName));
    }
    if (m_recordRequests)
        m_received.append(received);
    // Emitted even when recording is off, and before the fault is taken from the queue: a directly
    // connected slot can still inject a fault for this very request if the queue is empty.
    emit requestReceived(received);

    const Fault fault = m_faults.isEmpty() ? Fault() : m_faults.dequeue();
    if (fault.kind == QLatin1String("drop") || fault.kind == QLatin1String("close")) {
        // The request is served; then the connection is gone: in the middle of the answer
        // ("drop"), or before any answer byte ("close": the client's network stack then sends
        // the request again by itself).
        if (ok && document.isObject())
            serve(document.object(), gameId, content);
        // The header promises 400 bytes but only 8 follow, so the client sees an answer cut short.
        // The flush is needed because abort() throws away what is still waiting to be written.
        if (fault.kind == QLatin1String("drop")) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                          "400\r\n\r\nU2FsdGVk");
            socket->flush();
        }
        socket->abort();
        return;
    }
    // This fault and the ones below it that return an answer of their own do not call serve(), so
    // the state stays as it was. A repeated request with the same timestamp is then accepted,
    // while after "drop" or "close" it is refused as already used.
    if (fault.kind == QLatin1String("503")) {
        LoopbackHttpServer::respond(socket, "503 Service Unavailable", "text/html",
                                    "<html><body>Service Unavailable</body></html>");
        return;
    }
    if (fault.kind == QLatin1String("empty")) {
        LoopbackHttpServer::respond(socket, "200 OK", "text/plain");
        return;
    }
    if (fault.kind == QLatin1String("garbage")) {
        LoopbackHttpServer::respond(
                socket, "200 OK", contentTypeOf(fault.options),
                fault.options
                        .value(QStringLiteral("body"), QStringLiteral("#!%garbage, not Base64%!#"))
                        .toString()
                        .toUtf8());
        return;
    }
    if (fault.kind == QLatin1String("403")) {
        const QJsonObject error = failure(
                fault.options.value(QStringLiteral("code"), 100).toInt(),
                fault.options.value(QStringLiteral("message"), QStringLiteral("Forbidden"))
                        .toString());
        // A given body replaces the JSON error, even when it is an empty string, as only a missing
        // option is invalid. Either way it goes out unencrypted, unlike the "error" fault.
        const QVariant body = fault.options.value(QStringLiteral("body"));
        LoopbackHttpServer::respond(socket, "403 Forbidden", "application/json",
                                    body.isValid()
                                            ? body.toString().toUtf8()
                                            : QJsonDocument(error).toJson(QJsonDocument::Compact));
        return;
    }
    if (fault.kind == QLatin1String("error")) {
        // Goes through answer(), so the client gets a well-formed, encrypted failure with status
        // 200, just as if serve() had refused the request.
        answer(socket,
               failure(fault.options.value(QStringLiteral("code")).toInt(),
                       fault.options.value(QStringLiteral("message"), QStringLiteral("Injected"))
                               .toString()),
               development, fault);
        return;
    }
    const QJsonObject response = ok && document.isObject()
            ? serve(document.object(), gameId, content)
            : failure(13, QStringLiteral("The request could not be decrypted"));
    answer(socket, response, development, fault);
}

// Sends a served or injected result, encrypted unless the request came by the development path.
// Two faults act here, after the request has already changed the state: "wrongSecret" encrypts
// with another passphrase, and "delay" holds the answer back.
void GameNetworkServiceDouble::answer(QTcpSocket *socket, const QJsonObject &response,
                                      bool development, const Fault &fault)
{
    const QByteArray json = QJsonDocument(response).toJson(QJsonDocument::Compact);
    const QByteArray body = development
            ? json
            : encrypt(json,
                      fault.kind == QLatin1String("wrongSecret") ? m_secret + "-other" : m_secret);
    const QByteArray type = contentTypeOf(fault.options);
    if (fault.kind == QLatin1String("delay")) {
        // The client may give up during the delay and the socket be deleted, so it is held by a
        // guarded pointer and its state is checked before writing. With this object as the timer's
        // context, no answer is attempted after the double is gone.
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(fault.options.value(QStringLiteral("ms"), 100).toInt(), this,
                           [guarded, type, body] {
                               if (guarded && guarded->state() == QAbstractSocket::ConnectedState)
                                   LoopbackHttpServer::respond(guarded, "200 OK", type, body);
                           });
        return;
    }
    LoopbackHttpServer::respond(socket, "200 OK", type, body);
}

// Ids only grow, so a higher id means a newer user; login() relies on that. The reference is to
// the stored user, not the local copy, and must not be used after that user is removed or others
// are added.
GameNetworkServiceDouble::User &GameNetworkServiceDouble::newUser(const QString &deviceId,
                                                                  int gameId)
{
    User user;
    user.id = m_nextUserId++;
    user.gameId = gameId;
    user.deviceId = deviceId;
    m_users.insert(user.id, user);
    return m_users[user.id];
}

GameNetworkServiceDouble::User *GameNetworkServiceDouble::userByToken(const QString &token)
{
    // Logged-out users have an empty token, so without this check a request that carries none
    // would be served as one of them.
    if (token.isEmpty())
        return nullptr;
    for (User &user : m_users) {
        if (user.token == token)
            return &user;
    }
    return nullptr;
}

// The user as the client sees it, without token, e-mail, password or device id. A picture id of 3
// gives "pictures/3.jpg", the same form that "save_picture" returns; 0 means no picture and gives
// an empty path.
QJsonObject GameNetworkServiceDouble::record(const User &user) const
{
    return QJsonObject {
            {QStringLiteral("id"), user.id},
            {QStringLiteral("screen_name"), user.screenName},
            {QStringLiteral("profile_picture"),
             user.pictureId ? QStringLiteral("pictures/%1.jpg").arg(user.pictureId) : QString()},
            {QStringLiteral("picture_id"), user.pictureId},
            {QStringLiteral("platform"), QStringLiteral("Linux")},
            {QStringLiteral("facebook_id"), user.facebookId},
            {QStringLiteral("data"), user.data},
            {QStringLiteral("ranking"), user.ranking},
            {QStringLiteral("gender"), QString()},
            {QStringLiteral("blocked"), false},
            {QStringLiteral("locale"), user.locale}};
}

// Starts a new session. The new token replaces the old one, so another client still using that
// gets error 12 from serve(), and timestamps begin at 1 again.
QJsonObject GameNetworkServiceDouble::sessionAnswer(User &user)
{
    user.token = QStringLiteral("token-%1").arg(m_nextToken++);
    user.expectedTimestamp = 1;
    return success(
            QJsonObject {{QStringLiteral("token"), user.token},
                         {QStringLiteral("user"), record(user)},
                         {QStringLiteral("oauth_token"), user.facebookToken},
                         {QStringLiteral("oauth_token_valid"), !user.facebookToken.isEmpty()}});
}

// Finds or creates the user for a login and hands it to sessionAnswer(). E-mail logins are handled
// first and return on their own; the rest log in by social-network account or by device. Users of
// other games are never matched.
QJsonObject GameNetworkServiceDouble::login(const QJsonObject &request, int gameId)
{
    const QString deviceId = text(request, "device_id");
    const QString method = text(request, "method");
    if (method == QLatin1String("email")) {
        const QString email = text(request, "user_identifier");
        const QString password = request.value(QStringLiteral("credentials"))
                                         .toObject()
                                         .value(QStringLiteral("password"))
                                         .toString();
        const QString action = text(request, "auth_action");
        User *existing = nullptr;
        for (User &user : m_users) {
            if (user.gameId == gameId && !email.isEmpty() && user.email == email)
                existing = &user;
        }
        // Missing input is refused before the account is looked at. An action other than
        // "register" or "login" passes both checks after this one, so it logs in an existing
        // account or creates a new one.
        if (email.isEmpty() || password.isEmpty())
            return failure(155, QStringLiteral("E-mail and password are needed"));
        if (action == QLatin1String("register") && existing)
            return failure(156, QStringLiteral("User already exists"));
        if (action == QLatin1String("login") && !existing)
            return failure(157, QStringLiteral("User not found"));
        if (existing) {
            if (existing->password != password)
                return failure(155, QStringLiteral("Wrong password"));
            return sessionAnswer(*existing);
        }
        // The e-mail set here keeps this user out of later device logins, which consider only
        // users without one.
        User &user = newUser(deviceId, gameId);
        user.email = email;
        user.password = password;
        return sessionAnswer(user);
    }
    // A social-network account logs in as the user it was connected to before, else it is
    // connected to the device's user; its access token counts as valid when it is given.
    const QString facebookId = text(request, "facebook_id");
    User *account = nullptr;
    for (User &user : m_users) {
        if (!facebookId.isEmpty() && user.gameId == gameId && user.facebookId == facebookId)
            account = &user;
    }
    // Reached when no account was given or it is not known yet. If the device has the users 3 and
    // 5, both without e-mail, 5 is chosen.
    if (!account) {
        // The device's own user: its newest one, as the users are kept in no order.
        for (User &user : m_users) {
            if (user.gameId == gameId && user.deviceId == deviceId && user.email.isEmpty()
                && (!account || user.id > account->id))
                account = &user;
        }
    }
    if (!account)
        account = &newUser(deviceId, gameId);
    // Connects the account to the user found or created above, replacing an earlier connection.
    // Without an access token the stored one becomes empty, and the session answer then reports it
    // as not valid.
    if (!facebookId.isEmpty()) {
        account->facebookId = facebookId;
        account->facebookToken = text(request, "oauth_token");
    }
    return sessionAnswer(*account);
}

// Dispatches in a fixed order: logins and key-value requests that ignore the token come first, as
// they need no session, then the device session actions. Only what is left must pass the checks of
// token, game and timestamp before serveAuthenticated() runs.
QJsonObject GameNetworkServiceDouble::serve(const QJsonObject &request, int gameId,
                                            const QByteArray &content)
{
    const QString action = text(request, "action");
    if (action == QLatin1String("login") || action == QLatin1String("authenticate"))
        return login(request, gameId);
    if (request.value(QStringLiteral("ignoreToken")).toBool()
        && (action == QLatin1String("get_data") || action == QLatin1String("set_data")))
        return serveKeyValue(QString(), request);
    QJsonObject deviceAnswer;
    if (serveDeviceSession(request, gameId, content, &deviceAnswer))
        return deviceAnswer;
    User *user = userByToken(text(request, "token"));
    if (!user)
        return failure(12, QStringLiteral("Session token not found"));
    if (user->gameId != gameId)
        return failure(16, QStringLiteral("The token belongs to another game"));
    if (!request.contains(QStringLiteral("timestamp")))
        return failure(14, QStringLiteral("Request without timestamp"));
    // Each timestamp works once and they must rise, though gaps are allowed. After a login 1 is
    // expected: 1 is accepted and makes it 2, a second 1 gives error 15, and 5 is accepted and
    // makes it 6. The timestamp is used up even if the action then fails.
    const int timestamp = request.value(QStringLiteral("timestamp")).toInt();
    if (timestamp < user->expectedTimestamp)
        return failure(15, QStringLiteral("Request timestamp already used"));
    user->expectedTimestamp = timestamp + 1;
    return serveAuthenticated(*user, request, content);
}

QJsonObject GameNetworkServiceDouble::serveAuthenticated(User &user, const QJsonObject &request,
                                                         const QByteArray &content)
{
    // The social actions are tried first and win over an action of the same name below. The flag
    // is needed because the returned object alone does not tell whether the action was known.
    bool handled = false;
    const QJsonObject social = serveSocial(user, request, &handled);
    if (handled)
        return social;
    const QString action = text(request, "action");
    const QString key = text(request, "key");
    if (action == QLatin1String("update_user")) {
        // Only fields present in the request are changed. One that is present but empty clears the
        // value, which is why presence is checked and not the text.
        if (request.contains(QStringLiteral("screen_name")))
            user.screenName = text(request, "screen_name");
        if (request.contains(QStringLiteral("data")))
            user.data = text(request, "data");
        if (request.contains(QStringLiteral("ranking")))
            user.ranking = request.value(QStringLiteral("ranking")).toInt();
        if (request.contains(QStringLiteral("locale")))
            user.locale = text(request, "locale");
        if (request.contains(QStringLiteral("picture_id")))
            user.pictureId = request.value(QStringLiteral("picture_id")).toInt();
        return success(record(user));
    }
    if (action == QLatin1String("update_user_identifier")) {
        const QString email = text(request, "user_identifier");
        if (email.isEmpty())
            return failure(151, QStringLiteral("Email address can't be blank"));
        if (!email.contains(QLatin1Char('@')))
            return failure(154, QStringLiteral("Email address is invalid"));
        // An e-mail must be unique within one game only. The user itself is left out of the
        // comparison, so sending its current e-mail again succeeds.
        for (const User &other : qAsConst(m_users)) {
            if (other.id != user.id && other.gameId == user.gameId && other.email == email)
                return failure(156, QStringLiteral("User already exists"));
        }
        user.email = email;
        return success(record(user));
    }
    if (action == QLatin1String("update_credentials")) {
        const QString oldPassword = request.value(QStringLiteral("old_credentials"))
                                            .toObject()
                                            .value(QStringLiteral("password"))
                                            .toString();
        const QString newPassword = request.value(QStringLiteral("new_credentials"))
                                            .toObject()
                                            .value(QStringLiteral("password"))
                                            .toString();
        // A missing field reads as an empty string, which equals the password of a user who never
        // had one, so that user can set a first password this way.
        if (oldPassword != user.password)
            return failure(158, QStringLiteral("Old password is wrong"));
        if (newPassword.isEmpty())
            return failure(151, QStringLiteral("New password can't be blank"));
        user.password = newPassword;
        return success(record(user));
    }
    if (action == QLatin1String("invalidate_token")) {
        // The user stays stored; only the session ends, and the next request with this token gets
        // error 12.
        user.token.clear();
        return success(QJsonObject());
    }
    if (action == QLatin1String("disconnect_device") || action == QLatin1String("delete_user")) {
        // The session goes on with a new user of the device; a disconnected user is no longer
        // the device's (its social-network account or e-mail still logs it in).
        const QString token = user.token;
        // Everything needed later is copied before the change, because removing the user leaves
        // the reference dangling.
        const int oldId = user.id;
        const QString deviceId = text(request, "device_id");
        const int gameId = user.gameId;
        if (action == QLatin1String("delete_user")) {
            m_users.remove(oldId);
        } else {
            // The old user must lose its token, since the new one takes it over and userByToken()
            // expects a token to belong to one user.
            m_users[oldId].token.clear();
            m_users[oldId].deviceId.clear();
        }
        User &fresh = newUser(deviceId, gameId);
        fresh.token = token;
        // The new user did not pass through the timestamp check in serve(), so the count is
        // carried over here: a request with timestamp 7 leaves 8 as the next one accepted.
        fresh.expectedTimestamp = request.value(QStringLiteral("timestamp")).toInt() + 1;
        return success(record(fresh));
    }
    if (action == QLatin1String("delete_user_facebook_data"))
        return success(QJsonObject());
    // Keeps one entry per user and leaderboard. With 50 stored, submitting 40 leaves 50, or gives
    // 40 when the lowest is best, while adding 40 gives 90. The data is replaced even when the old
    // score stays.
    if (action == QLatin1String("submit_score") || action == QLatin1String("add_score")) {
        const QString board = key.isEmpty() ? QStringLiteral("defaultLeaderboard") : key;
        QJsonArray &entries = m_scores[board];
        const double value = request.value(QStringLiteral("value")).toDouble();
        const bool lowestIsBest = text(request, "sort_order") == QLatin1String("lowest_is_best");
        int index = -1;
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).toObject().value(QStringLiteral("user_id")).toInt() == user.id)
                index = i;
        }
        QJsonObject entry = index >= 0 ? entries.at(index).toObject() : QJsonObject();
        const double old = entry.value(QStringLiteral("value")).toDouble();
        // A first score is taken as it is. Comparing it with the 0 that a missing entry yields
        // would turn a first score of -5 into 0.
        double best = value;
        if (action == QLatin1String("add_score"))
            best = old + value;
        else if (index >= 0)
            best = lowestIsBest ? std::min(old, value) : std::max(old, value);
        entry = QJsonObject {{QStringLiteral("user_id"), user.id},
                             {QStringLiteral("key"), board},
                             {QStringLiteral("value"), best},
                             {QStringLiteral("data"), request.value(QStringLiteral("data"))}};
        if (index >= 0)
            entries[index] = entry;
        else
            entries.append(entry);
        return success(entry);
    }
    if (action == QLatin1String("get_user_scores")) {
        QJsonArray result;
        const QJsonArray keys = request.value(QStringLiteral("keys")).toArray();
        for (auto it = m_scores.constBegin(); it != m_scores.constEnd(); ++it) {
            // No keys means all leaderboards, not none.
            if (!keys.isEmpty() && !keys.contains(it.key()))
                continue;
            for (const QJsonValue &entry : it.value()) {
                if (entry.toObject().value(QStringLiteral("user_id")).toInt() == user.id)
                    result.append(entry);
            }
        }
        return success(result);
    }
    if (action == QLatin1String("get_scores") || action == QLatin1String("get_scoreboards")) {
        const QString board = key.isEmpty() ? QStringLiteral("defaultLeaderboard") : key;
        // Entries come in the order they were first stored, not by rank, and an unknown
        // leaderboard gives an empty list.
        return success(QJsonObject {{QStringLiteral("key"), board},
                                    {QStringLiteral("scores"), m_scores.value(board)}});
    }
    // Nothing is stored for these actions, so the answer is an empty list whatever was sent
    // before; the group after it just returns the key.
    if (action == QLatin1String("get_achievements")
        || action == QLatin1String("get_achievement_progress")
        || action == QLatin1String("get_friends") || action == QLatin1String("get_challenges")
        || action == QLatin1String("get_user_challenges")
        || action == QLatin1String("get_user_best_levels"))
        return success(QJsonArray());
    if (action == QLatin1String("add_achievement_progress")
        || action == QLatin1String("save_achievement")
        || action == QLatin1String("create_challenge")
        || action == QLatin1String("accept_challenge"))
        return success(QJsonObject {{QStringLiteral("key"), key}});
    if (action == QLatin1String("get_friend_count"))
        return success(QJsonObject {{QStringLiteral("count"), 0}});
    if (action == QLatin1String("get_user_data") || action == QLatin1String("set_user_data"))
        return serveKeyValue(QString::number(user.id), request);
    if (action == QLatin1String("search_user") || action == QLatin1String("get_users")) {
        const QString query = text(request, "query");
        // Ids are compared as whole strings, so "3,15" finds the users 3 and 15 but not 5. A
        // search instead looks for the text anywhere in the name, ignoring case, so an empty query
        // finds every user of the game.
        const QStringList ids = query.split(QLatin1Char(','));
        QJsonArray result;
        for (const User &other : qAsConst(m_users)) {
            const bool match = action == QLatin1String("get_users")
                    ? ids.contains(QString::number(other.id))
                    : other.screenName.contains(query, Qt::CaseInsensitive);
            if (other.gameId == user.gameId && match)
                result.append(record(other));
        }
        return success(result);
    }
    if (action == QLatin1String("save_picture")) {
        if (content.isEmpty())
            return failure(20, QStringLiteral("No picture"));
        // Saving a picture does not assign it to the user; that takes an "update_user" with the
        // returned id as "picture_id".
        const int id = m_nextPictureId++;
        m_pictures.insert(id, content);
        return success(
                QJsonObject {{QStringLiteral("id"), id},
                             {QStringLiteral("url"), QStringLiteral("pictures/%1.jpg").arg(id)}});
    }
    if (action == QLatin1String("save_level")) {
        // A positive id overwrites the level stored under it, while a missing one, 0 or a negative
        // number gets a new id. The request itself becomes the level, so the token is taken out to
        // keep it from being returned to other users.
        int id = request.value(QStringLiteral("level_id")).toInt();
        if (id <= 0)
            id = m_nextLevelId++;
        QJsonObject level = request;
        level.remove(QStringLiteral("token"));
        level.insert(QStringLiteral("level_id"), id);
        level.insert(QStringLiteral("user_id"), user.id);
        m_levels.insert(id, level);
        return success(level);
    }
    if (action == QLatin1String("get_levels") || action == QLatin1String("get_user_levels")) {
        QJsonArray result;
        for (const QJsonObject &level : qAsConst(m_levels))
            result.append(level);
        return success(result);
    }
    if (action == QLatin1String("get_level") || action == QLatin1String("play_level")
        || action == QLatin1String("download_level") || action == QLatin1String("rate_level")
        || action == QLatin1String("delete_level")) {
        const int id = request.value(QStringLiteral("level_id")).toInt();
        if (!m_levels.contains(id))
            return failure(30, QStringLiteral("Level not found"));
        // The level is copied before a deletion, so "delete_level" can still return what it
        // removed. The other actions here leave it unchanged.
        const QJsonObject level = m_levels.value(id);
        if (action == QLatin1String("delete_level"))
            m_levels.remove(id);
        return success(level);
    }
    // Naming the action in the message lets a failing test show which request the double does not
    // support.
    return failure(10, QStringLiteral("Unknown action: %1").arg(action));
}
