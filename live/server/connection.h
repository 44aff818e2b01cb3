#ifndef CONNECTION_H
#define CONNECTION_H

#include <QtCore/qdatetime.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qqueue.h>
#include <QtCore/qtimer.h>
#include <QtWebSockets/qwebsocket.h>

#include <functional>

// One connected live client: its socket and the address it connected from, its udid (empty
// until a "Connect" that the server lets in) and, per absolute file path, the modification time
// of the file when it was last sent to this client.
//
// What one socket can make the server hold is bounded: a message larger than MaxMessageBytes
// closes the socket before it is read whole, and a socket that sends no "Connect" within
// ConnectTimeoutMs of opening is closed. Messages go out in their order as the peer takes them:
// the socket is given the next one only while it has less than WriteWindowBytes left to write,
// and the others wait here, counted (unsentBytes), so that the server can drop a peer that
// leaves too much unread. A file waits as its path and is read only when its turn comes, so a
// project of any size goes to a peer that reads without the server holding all of it.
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
    // What the socket may have left to write and still be given the next message.
    static const qint64 WriteWindowBytes = 1024 * 1024;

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

    // What waits for its turn, not given to the socket yet: the messages' bytes (UTF-8, as
    // they go out) and the paths of the files.
    qint64 unsentBytes() const { return m_unsentBytes; }
    // Sends a text message after everything sent before; false when the connection is gone.
    bool sendTextMessage(const QString &message);
    // Sends a file after everything sent before, as the message that the maker (see
    // setFileMessageMaker) makes of it when its turn comes; nothing when the maker makes none.
    void sendFileInTurn(const QString &path);
    void setFileMessageMaker(const std::function<QByteArray(const QString &path)> &maker)
    {
        m_fileMessageMaker = maker;
    }
    // Pushes to the network what the peer takes without waiting, and gives the socket what
    // waits as far as it drained.
    void flush();
    // The message before closing: what still waits is not sent, the message goes out at once,
    // and the socket closes once it has written it.
    void sendLastAndClose(const QString &message);
    // Ends the connection at once, unsent bytes and all; nothing is written to it afterwards.
    void drop();
    bool isDropped() const { return m_dropped; }

private:
    struct Waiting
    {
        QByteArray message;
        QString filePath; // when the message is made in its turn
    };
    static qint64 bytesOf(const Waiting &waiting);
    void writeWaiting();

    QPointer<QWebSocket> m_socket;
    QHostAddress m_peerAddress;
    QString m_udid;
    QString m_requestedUdid;
    QHash<QString, QDateTime> m_lastSent;
    QTimer m_connectTimer;
    QQueue<Waiting> m_waiting;
    std::function<QByteArray(const QString &)> m_fileMessageMaker;
    qint64 m_unsentBytes = 0;
    bool m_writing = false;
    bool m_dropped = false;
};

#endif // CONNECTION_H
