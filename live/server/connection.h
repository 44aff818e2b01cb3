#ifndef CONNECTION_H
#define CONNECTION_H

#include <QtCore/qdatetime.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtWebSockets/qwebsocket.h>

// One connected live client: its socket and the address it connected from, its udid (empty
// until a "Connect" that the server lets in) and, per absolute file path, the modification time
// of the file when it was last sent to this client.
//
// What one socket can make the server hold is bounded: a message larger than MaxMessageBytes
// closes the socket before it is read whole, and a socket that sends no "Connect" within
// ConnectTimeoutMs of opening is closed. What the server wrote and the peer has not taken yet
// is counted (unsentBytes): the server stops writing to a peer over its bound and drops it.
class Connection : public QObject
{
    Q_OBJECT
public:
    // The largest message a client sends is a log line: its text escaped for HTML and JSON
    // (at most six bytes a character) plus some 250 bytes of envelope. Everything else is a
    // few hundred bytes. 4 MiB holds a log line of more than 690,000 characters however they
    // are escaped.
    static const int MaxMessageBytes = 4 * 1024 * 1024;
    // A client sends "Connect" as soon as its socket opens.
    static const int ConnectTimeoutMs = 5000;
    // What a peer may leave unread before it is dropped: several saves of the largest files a
    // project usually has, the whole of a usual project's first send.
    static const qint64 MaxUnsentBytes = 64 * 1024 * 1024;

    explicit Connection(QWebSocket *socket, QObject *parent = nullptr);

    QWebSocket *socket() const { return m_socket; }
    QHostAddress peerAddress() const { return m_peerAddress; }
    QString udid() const { return m_udid; }
    void setUdid(const QString &udid);
    // The udid of a "Connect" that waits for the user's answer; the connection stays anonymous
    // until then.
    QString requestedUdid() const { return m_requestedUdid; }
    void setRequestedUdid(const QString &udid);
    QDateTime getLastChangeTime(const QString &filePath) const;
    void setLastChangeTime(const QString &filePath, const QDateTime &time);
    // Every file counts as not sent yet.
    void forgetSentFiles() { m_lastSent.clear(); }

    // Bytes handed to the socket that it has not written to the network yet.
    qint64 unsentBytes() const { return m_unsentBytes; }
    // Hands a text message to the socket; false when the socket did not take it.
    bool sendTextMessage(const QString &message);
    // Pushes to the network what the peer takes without waiting.
    void flush();
    // Ends the connection at once, unsent bytes and all; nothing is written to it afterwards.
    void drop();
    bool isDropped() const { return m_dropped; }

private:
    QPointer<QWebSocket> m_socket;
    QHostAddress m_peerAddress;
    QString m_udid;
    QString m_requestedUdid;
    QHash<QString, QDateTime> m_lastSent;
    QTimer m_connectTimer;
    qint64 m_unsentBytes = 0;
    bool m_dropped = false;
};

#endif // CONNECTION_H
