#include "loopbackhttpserver.h"

#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtNetwork/qsslkey.h>
#include <QtNetwork/qsslsocket.h>

#include <memory>

LoopbackHttpServer::LoopbackHttpServer(Handler handler, const QSslConfiguration &tls)
    : m_handler(std::move(handler))
    , m_tls(tls)
{
}

QString LoopbackHttpServer::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
            .arg(m_tls.isNull() ? "http" : "https")
            .arg(serverPort());
}

void LoopbackHttpServer::respond(QTcpSocket *socket, const QByteArray &status,
                                 const QByteArray &contentType, const QByteArray &body,
                                 const QByteArray &headers)
{
    QByteArray answer = "HTTP/1.1 " + status + "\r\n";
    if (!contentType.isEmpty())
        answer += "Content-Type: " + contentType + "\r\n";
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n"
            + headers + "\r\n" + body;
    socket->write(answer);
    socket->disconnectFromHost();
}

void LoopbackHttpServer::streamBody(QTcpSocket *socket, qint64 size, qint64 stallAfter)
{
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                  + QByteArray::number(size) + "\r\nConnection: close\r\n\r\n");
    const qint64 end = stallAfter >= 0 ? qMin(size, stallAfter) : size;
    auto written = std::make_shared<qint64>(0);
    auto more = [socket, size, end, written] {
        const qint64 piece = 256 * 1024;
        // Keep a few pieces queued in the socket, no more.
        while (*written < end && socket->bytesToWrite() < 4 * piece) {
            QByteArray chunk(int(qMin(piece, end - *written)), Qt::Uninitialized);
            for (int i = 0; i < chunk.size(); ++i)
                chunk[i] = generatedByte(*written + i);
            socket->write(chunk);
            *written += chunk.size();
        }
        if (*written == size && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

void LoopbackHttpServer::incomingConnection(qintptr descriptor)
{
    ++m_connections;
    QTcpSocket *socket;
    if (m_tls.isNull()) {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    } else {
        auto *secure = new QSslSocket(this);
        secure->setSocketDescriptor(descriptor);
        secure->setSslConfiguration(m_tls);
        secure->startServerEncryption();
        socket = secure;
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
    });
}

void LoopbackHttpServer::read(QTcpSocket *socket)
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
    const int length = request.headers.value("content-length").toInt();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.clear();
    requests.append(request);
    if (m_handler)
        m_handler(socket, request);
}

QSslConfiguration throwawayServerTls(QString *reason)
{
    if (!QSslSocket::supportsSsl()) {
        *reason = QStringLiteral("No TLS support in this build");
        return QSslConfiguration();
    }
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        *reason = QStringLiteral("openssl is needed to make a throwaway certificate");
        return QSslConfiguration();
    }
    QTemporaryDir dir;
    QProcess process;
    process.start(openssl,
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                   "/CN=127.0.0.1", "-keyout", dir.filePath("key.pem"), "-out",
                   dir.filePath("cert.pem")});
    QFile keyFile(dir.filePath("key.pem"));
    if (!process.waitForFinished(60000) || process.exitCode() != 0
        || !keyFile.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("openssl could not make a certificate");
        return QSslConfiguration();
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate::fromPath(dir.filePath("cert.pem")).value(0));
    configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}
