#ifndef LOOPBACKHTTPSERVER_H
#define LOOPBACKHTTPSERVER_H

#include <QtCore/qmap.h>
#include <QtCore/qurl.h>
#include <QtCore/qvector.h>
#include <QtNetwork/qsslconfiguration.h>
#include <QtNetwork/qtcpserver.h>

// A small HTTP/1.1 server on 127.0.0.1 for the tests of the HTTP kit. Every answer closes the
// connection. Paths:
//   /json        200 with a JSON body
//   /echo        200 with the request body as text
//   /headers     200 with the value of the request header X-Token as text
//   /status/<n>  status n with a short text body
//   /redirect    302 to /json
//   /slow        no answer at all
class LoopbackHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
    };

    // With a configuration the server speaks TLS only.
    explicit LoopbackHttpServer(const QSslConfiguration &tls = QSslConfiguration());

    QUrl url() const;
    const QVector<Request> &requests() const { return m_requests; }
    int connections() const { return m_connections; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readRequest(QIODevice *socket);
    void answer(QIODevice *socket, const Request &request);

    QSslConfiguration m_tls;
    QVector<Request> m_requests;
    QMap<QIODevice *, QByteArray> m_buffers;
    int m_connections = 0;
};

#endif // LOOPBACKHTTPSERVER_H
