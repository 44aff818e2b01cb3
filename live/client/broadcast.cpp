/*
 * Looks for a live server over UDP: a compact JSON request goes out, and JSON replies arriving on
 * either of two sockets become a server URL announced by a signal. The three request slots all end
 * in send(), which opens a search by setting the deadline, the expected address and an empty list
 * of answers. readReplies() checks each datagram against that state, so a reply outside a running
 * search changes nothing. A URL can also be set directly, which uses the same signal.
 */
#include "broadcast.h"

#include <QtCore/qdebug.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qsettings.h>
#include <QtNetwork/qnetworkdatagram.h>

namespace {
// Cuts at the first NUL, since bytes after the JSON text would make the parser reject the whole
// datagram.
QByteArray untilNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}
} // namespace

Broadcast::Broadcast(QObject *parent)
    : Broadcast(ClientPort, ServerPort, parent)
{
}

Broadcast::Broadcast(quint16 listenPort, quint16 serverPort, QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
    , m_requestSocket(new QUdpSocket(this))
    , m_networkInfo(new NetworkInfo(this))
    , m_serverPort(serverPort)
{
    m_socket->bind(QHostAddress::Any, listenPort,
                   QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    // Port 0 lets the system pick a free port. If even that fails, send() falls back to the
    // listening socket.
    if (!m_requestSocket->bind(QHostAddress(QHostAddress::Any), 0))
        qDebug().noquote() << "No port of its own for discovery requests:"
                           << m_requestSocket->errorString();
    for (QUdpSocket *socket : {m_socket, m_requestSocket}) {
        connect(socket, &QUdpSocket::readyRead, this, &Broadcast::processPendingDatagrams);
        connect(socket, &QUdpSocket::errorOccurred, this,
                [socket](QAbstractSocket::SocketError error) {
                    qDebug().noquote() << int(error) << socket->errorString();
                });
    }
}

void Broadcast::setServerUrl(const QUrl &serverUrl)
{
    // Setting the current URL again emits nothing, so a listener that writes the value back does
    // not start a loop.
    if (m_serverUrl == serverUrl)
        return;
    m_serverUrl = serverUrl;
    emit serverConnectionResponse(m_serverUrl);
}

QString Broadcast::ownAddress() const
{
    // Tests for null, not for empty: an override that is empty but not null still replaces the
    // lookup.
    return m_ownAddressOverride.isNull() ? m_networkInfo->ip() : m_ownAddressOverride;
}

QByteArray Broadcast::getMessage(const QString &customName, const QString &versionCode) const
{
    QString name = customName;
    const int nul = name.indexOf(QChar(0));
    if (nul >= 0)
        name.truncate(nul);
    // Checked after the cut, so a name that begins with a NUL gets the default too.
    if (name.isEmpty())
        name = QStringLiteral("Live Client");
    const QJsonObject request {{QStringLiteral("ip"), ownAddress()},
                               {QStringLiteral("name"), name},
                               {QStringLiteral("protocolVersion"), 10},
                               {QStringLiteral("role"), QStringLiteral("LiveClient")},
                               {QStringLiteral("udid"), m_udid},
                               {QStringLiteral("versionCode"), versionCode}};
    return QJsonDocument(request).toJson(QJsonDocument::Compact);
}

void Broadcast::send(const QHostAddress &address, const QString &name, const QString &versionCode)
{
    QUdpSocket *from
            = m_requestSocket->state() == QAbstractSocket::BoundState ? m_requestSocket : m_socket;
    // Text that is no IP address gives a null address, which is treated like a failed write.
    const qint64 written = address.isNull()
            ? -1
            : from->writeDatagram(getMessage(name, versionCode), address, m_serverPort);
    qDebug().noquote() << "sent" << written;
    // A request that never left cannot be answered; the search before it, if any, goes on.
    if (written < 0)
        return;
    // These three change together: the new search gets the full time-out, may be answered by a
    // server that also answered the last one, and expects the new address.
    m_searchDeadline.setRemainingTime(m_searchTimeout);
    m_answeredUrls.clear();
    // Null stands for any sender, because replies to a broadcast come from the servers' own
    // addresses.
    m_searchedAddress = address == QHostAddress(QHostAddress::Broadcast) ? QHostAddress() : address;
}

bool Broadcast::isAnswerToSearch(const QHostAddress &sender) const
{
    // A default-constructed deadline counts as expired, so no reply is accepted before the first
    // request.
    if (m_searchDeadline.hasExpired())
        return false;
    // The tolerant comparison also matches an IPv4 address with its IPv6-mapped form, in which a
    // socket may report the sender.
    return m_searchedAddress.isNull()
            || m_searchedAddress.isEqual(sender, QHostAddress::TolerantConversion);
}

void Broadcast::broadcastDatagram(const QString &customName, const QString &versionCode)
{
    qDebug("sending broadcast");
    send(QHostAddress::Broadcast, customName, versionCode);
}

void Broadcast::unicastDatagram(const QString &ip, const QString &customName,
                                const QString &versionCode)
{
    qDebug().noquote() << "sending unicast to" << ip;
    send(QHostAddress(ip), customName, versionCode);
}

void Broadcast::unicastLocalDatagram(const QString &versionCode)
{
    qDebug("sending local unicast");
    send(QHostAddress(ownAddress()), QStringLiteral("Desktop"), versionCode);
}

void Broadcast::processPendingDatagrams()
{
    // The signal of either socket reads both; one with nothing pending ends its loop at once.
    readReplies(m_socket);
    readReplies(m_requestSocket);
}

void Broadcast::readReplies(QUdpSocket *socket)
{
    // Reads until the socket is empty, because readyRead() is not emitted again while a datagram
    // is left unread.
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        const QByteArray text = untilNul(datagram.data());
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        // A broken or foreign datagram is skipped; valid replies behind it are still read.
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            qDebug("Unknown message format");
            continue;
        }
        const QJsonObject reply = document.object();
        if (!reply.contains(QLatin1String("role"))) {
            qDebug("Unknown message");
            continue;
        }
        if (reply.value(QLatin1String("role")).toString() != QLatin1String("LiveServer")) {
            qDebug("Unknown sender");
            continue;
        }
        if (!isAnswerToSearch(datagram.senderAddress())) {
            qDebug().noquote() << "Ignored an unrequested reply from"
                               << datagram.senderAddress().toString();
            continue;
        }
        // A server answers at both ports; the second copy is no new answer.
        const QString serverUrl = reply.value(QLatin1String("serverUrl")).toString();
        if (m_answeredUrls.contains(serverUrl))
            continue;
        // Noted only after all checks, so a rejected reply does not block a later valid one with
        // the same URL.
        m_answeredUrls << serverUrl;
        const QString serverIp = reply.value(QLatin1String("serverIp")).toString();
        QSettings().setValue(QStringLiteral("lastServerIp"), serverIp);
        // Set here and not through setServerUrl(), which would stay silent when the server answers
        // with the URL already known.
        m_serverUrl = QUrl(serverUrl);
        emit serverConnectionResponse(m_serverUrl);
    }
}
