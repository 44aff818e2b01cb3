/*
 * Turns UDP datagrams from clients that look for a server into the clientConnectionRequest signal.
 * Nothing is answered while reading: the code that handles the signal decides, and passes the
 * signal's address and port to unicastDatagram when it wants to reply. One socket serves both
 * directions, and its readyRead signal drives the reading.
 */
#include "broadcast.h"

#include <QtCore/qdebug.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtNetwork/qnetworkdatagram.h>

Broadcast::Broadcast(QObject *parent)
    : Broadcast(ServerPort, ClientPort, parent)
{
}

Broadcast::Broadcast(quint16 listenPort, quint16 clientPort, QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
    , m_clientPort(clientPort)
{
    if (!m_socket->bind(QHostAddress::Any, listenPort, QUdpSocket::ShareAddress)) {
        qWarning().noquote() << "Live Server: discovery port" << listenPort
                             << "unavailable:" << m_socket->errorString();
    }
    connect(m_socket, &QUdpSocket::readyRead, this, &Broadcast::processPendingDatagrams);
}

void Broadcast::processPendingDatagrams()
{
    // One readyRead can stand for several datagrams, so the loop reads until none is pending.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        // senderPort() is -1 when the port is unknown; that becomes 0, which unicastDatagram takes
        // as no extra port.
        const auto requestPort = quint16(qMax(0, datagram.senderPort()));
        QByteArray bytes = datagram.data();
        // The JSON parser rejects bytes after the document, so a terminating NUL and what follows
        // it must go first.
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        const QString text = QString::fromUtf8(bytes);

        if (text.startsWith(QLatin1String("OrvixLiveClient"), Qt::CaseInsensitive)) {
            qDebug().noquote() << "received old connect request of outdated client: " + text;
            // A missing field reads as an empty string: "OrvixLiveClient;a;b" gives ip a, name b
            // and an empty version.
            const QStringList fields = text.split(QLatin1Char(';'));
            emit clientConnectionRequest(false, fields.value(1), fields.value(2), fields.value(3),
                                         QString(), requestPort);
            continue;
        }

        qDebug().noquote() << "received new connect request of client: " + text;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            qDebug("Unknown message format");
            continue;
        }
        const QJsonObject request = document.object();
        if (!request.contains(QLatin1String("role"))) {
            qDebug("Unknown message");
            continue;
        }
        if (request.value(QLatin1String("role")).toString() != QLatin1String("LiveClient")) {
            qDebug("Unknown sender");
            continue;
        }
        // Going through QVariant also turns a number into text, so a versionCode of 12 arrives as
        // "12"; an absent member becomes an empty string.
        auto member = [&request](const char *key) {
            return request.value(QLatin1String(key)).toVariant().toString();
        };
        emit clientConnectionRequest(true, member("ip"), member("name"), member("versionCode"),
                                     member("udid"), requestPort);
    }
}

void Broadcast::unicastDatagram(const QString &clientIp, const QString &serverIp,
                                const QString &serverUrl, quint16 requestPort)
{
    qDebug().noquote() << "sending unicast to " + clientIp;
    const QJsonObject answer {{QStringLiteral("role"), QStringLiteral("LiveServer")},
                              {QStringLiteral("serverIp"), serverIp},
                              {QStringLiteral("serverUrl"), serverUrl},
                              {QStringLiteral("protocolVersion"), 10}};
    const QByteArray datagram = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    m_socket->writeDatagram(datagram, QHostAddress(clientIp), m_clientPort);
    // With client port 6790, a request from port 50000 is answered twice, one from 6790 or with
    // port 0 once.
    if (requestPort != 0 && requestPort != m_clientPort)
        m_socket->writeDatagram(datagram, QHostAddress(clientIp), requestPort);
}
