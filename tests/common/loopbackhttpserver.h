#ifndef LOOPBACKHTTPSERVER_H
#define LOOPBACKHTTPSERVER_H

#include <QtCore/qmap.h>
#include <QtCore/qvector.h>
#include <QtNetwork/qsslconfiguration.h>
#include <QtNetwork/qtcpserver.h>

#include <functional>

class QTcpSocket;

// An HTTP/1.1 server for tests on 127.0.0.1 that records every request and hands it to a
// handler, which answers it (see respond()) or leaves it open.
class LoopbackHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    using Handler = std::function<void(QTcpSocket *socket, const Request &request)>;

    // With a TLS configuration the server speaks TLS only. Without a handler nothing is
    // answered.
    explicit LoopbackHttpServer(Handler handler = Handler(),
                                const QSslConfiguration &tls = QSslConfiguration());

    bool listen() { return QTcpServer::listen(QHostAddress::LocalHost, 0); }
    QString url() const;
    int connections() const { return m_connections; }

    // Writes a whole answer and closes the connection; `headers` are extra header lines, each
    // ending in "\r\n".
    static void respond(QTcpSocket *socket, const QByteArray &status,
                        const QByteArray &contentType = QByteArray(),
                        const QByteArray &body = QByteArray(),
                        const QByteArray &headers = QByteArray());

    QVector<Request> requests;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void read(QTcpSocket *socket);

    Handler m_handler;
    QSslConfiguration m_tls;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    int m_connections = 0;
};

// A TLS configuration for a test server with a self-signed certificate for 127.0.0.1, made for
// this run only. Null, with the reason set, where TLS or the openssl program is missing.
QSslConfiguration throwawayServerTls(QString *reason);

#endif // LOOPBACKHTTPSERVER_H
