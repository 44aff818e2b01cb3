/*
 * Lets QML hold a WebSocket connection declaratively: writing url, active or timeoutMs drives the
 * connection, while status, errorString and textMessageReceived report back. As a QQmlParserStatus
 * it learns when its creation begins and ends, and it does not connect in between.
 */
#ifndef ORVIXWEBSOCKET_H
#define ORVIXWEBSOCKET_H

#include <QtCore/qtimer.h>
#include <QtCore/qurl.h>
#include <QtNetwork/qabstractsocket.h>
#include <QtQml/qqmlparserstatus.h>

#include <memory>

class QWebSocket;

// A client WebSocket for QML, open to `url` while `active` is true. With `timeoutMs` above 0
// it sends a ping every period and drops a connection whose pong does not come back in time.
class QQmlWebSocket : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int timeoutMs READ timeoutMs WRITE setTimeoutMs NOTIFY timeoutMsChanged)
public:
    // The first four follow the socket's state. Error is set by a socket error or by sending while
    // not open, and the next state change replaces it.
    enum Status { Connecting = 0, Open = 1, Closing = 2, Closed = 3, Error = 4 };
    Q_ENUM(Status)

    explicit QQmlWebSocket(QObject *parent = nullptr);
    ~QQmlWebSocket() override;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url);
    Status status() const { return m_status; }
    QString errorString() const { return m_errorString; }
    bool isActive() const { return m_active; }
    void setActive(bool active);
    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int timeoutMs);

    // Returns the number of bytes sent, or 0 with the status set to Error if the connection is not
    // open.
    Q_INVOKABLE qint64 sendTextMessage(const QString &message);
    // Gives CloseCodeNormal as long as no socket exists.
    Q_INVOKABLE int closeCode() const;
    Q_INVOKABLE QString closeReason() const;

    void classBegin() override;
    void componentComplete() override;

signals:
    void urlChanged();
    void statusChanged(QQmlWebSocket::Status status);
    void errorStringChanged(const QString &errorString);
    void activeChanged(bool isActive);
    void timeoutMsChanged();
    void textMessageReceived(const QString &message);

private slots:
    void onError(QAbstractSocket::SocketError error);
    void onStateChanged(QAbstractSocket::SocketState state);
    void pongReceived();
    void pongTimeout();

private:
    void open();
    void close();
    void sendPing();
    void setStatus(Status status);
    void setErrorString(const QString &text);

    // Null until componentComplete creates it.
    std::unique_ptr<QWebSocket> m_socket;
    QUrl m_url;
    Status m_status = Closed;
    QString m_errorString;
    bool m_active = false;
    // In milliseconds; zero or less means that no pings are sent.
    int m_timeoutMs = 0;
    // Cleared by classBegin and set again by componentComplete. It starts out true with no socket
    // yet, which is why open() and close() test m_socket too.
    bool m_completed = true;
    QTimer m_pongTimer;
    // Cleared with each ping and evaluated only when m_pongTimer fires.
    bool m_pongReceived = false;
};

#endif // ORVIXWEBSOCKET_H
