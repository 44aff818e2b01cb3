#ifndef CONNECTION_H
#define CONNECTION_H

#include <QtCore/qdatetime.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtWebSockets/qwebsocket.h>

// One connected live client: its socket and the address it connected from, its udid (empty
// until a "Connect" that the server lets in) and, per absolute file path, the modification time
// of the file when it was last sent to this client.
class Connection : public QObject
{
    Q_OBJECT
public:
    explicit Connection(QWebSocket *socket, QObject *parent = nullptr);

    QWebSocket *socket() const { return m_socket; }
    QHostAddress peerAddress() const { return m_peerAddress; }
    QString udid() const { return m_udid; }
    void setUdid(const QString &udid) { m_udid = udid; }
    // The udid of a "Connect" that waits for the user's answer; the connection stays anonymous
    // until then.
    QString requestedUdid() const { return m_requestedUdid; }
    void setRequestedUdid(const QString &udid) { m_requestedUdid = udid; }
    QDateTime getLastChangeTime(const QString &filePath) const;
    void setLastChangeTime(const QString &filePath, const QDateTime &time);

private:
    QPointer<QWebSocket> m_socket;
    QHostAddress m_peerAddress;
    QString m_udid;
    QString m_requestedUdid;
    QHash<QString, QDateTime> m_lastSent;
};

#endif // CONNECTION_H
