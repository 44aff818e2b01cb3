/*
 * Gathers the bytes of each accepted socket in m_buffers until a whole request is there, records
 * it in m_requests and writes the answer its path calls for. incomingConnection() ties a socket's
 * signals to readRequest(), which may run several times for one request before it calls answer().
 */
#include "loopbackhttpserver.h"

#include <QtNetwork/qsslsocket.h>

LoopbackHttpServer::LoopbackHttpServer(const QSslConfiguration &tls)
    : m_tls(tls)
{
    listen(QHostAddress::LocalHost);
}

QUrl LoopbackHttpServer::url() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2")
                        .arg(m_tls.isNull() ? "http" : "https")
                        .arg(serverPort()));
}

void LoopbackHttpServer::incomingConnection(qintptr descriptor)
{
    // Counted before any TLS handshake, so a connection whose handshake fails counts here although
    // it never yields a request.
    ++m_connections;
    QTcpSocket *socket;
    if (m_tls.isNull()) {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    } else {
        auto *secure = new QSslSocket(this);
        secure->setSocketDescriptor(descriptor);
        secure->setSslConfiguration(m_tls);
        connect(secure, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), secure,
                [secure] { secure->abort(); });
        secure->startServerEncryption();
        socket = secure;
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
        // Buffers are keyed by the socket's address: one left behind could pass its bytes to a
        // later socket at the same address.
        m_buffers.remove(socket);
        socket->deleteLater();
    });
}

void LoopbackHttpServer::readRequest(QIODevice *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0) {
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                   lines.at(i).mid(colon + 1).trimmed());
        }
    }
    const int length = request.headers.value("content-length", "0").toInt();
    // The 4 is the blank line's "\r\n\r\n": with headerEnd at 50 and a length of 10, 64 bytes must
    // be there. Until then the buffer stays as it is and the next readyRead parses it again.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    // Cleared before answer(), which closes the socket and may thereby remove the buffer this
    // reference points to.
    buffer.clear();
    m_requests.append(request);
    answer(socket, request);
}

void LoopbackHttpServer::answer(QIODevice *socket, const Request &request)
{
    QByteArray status = "200 OK";
    QByteArray type = "text/plain";
    QByteArray body;
    QByteArray extra;
    if (request.path == "/slow") {
        // The socket stays open without an answer, so the client waits until its own timeout.
        return;
    } else if (request.path == "/json") {
        type = "application/json; charset=utf-8";
        body = R"({"hello":"world","n":1})";
    } else if (request.path == "/echo") {
        body = request.body;
    } else if (request.path == "/headers") {
        body = request.headers.value("x-token");
    } else if (request.path.startsWith("/status/")) {
        const QByteArray code = request.path.mid(8);
        status = code + (code == "404" ? " Not Found" : " Internal Server Error");
        body = "status " + code;
    } else if (request.path == "/redirect") {
        status = "302 Found";
        extra = "Location: /json\r\n";
    } else {
        status = "404 Not Found";
    }
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type
                  + "\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nConnection: close\r\n" + extra + "\r\n" + body);
    // Bytes still waiting to be written are sent before the connection closes.
    if (auto *tcp = qobject_cast<QTcpSocket *>(socket))
        tcp->disconnectFromHost();
}
