#ifndef CONNECTION_H
#define CONNECTION_H

#include <QtCore/qdatetime.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtWebSockets/qwebsocket.h>

// One connected live client: its socket, its udid (empty until "Connect") and, per absolute
// file path, the modification time of the file when it was last sent to this client.
class Connection : public QObject
{
    Q_OBJECT
public:
    explicit Connection(QWebSocket *socket, QObject *parent = nullptr);

    QWebSocket *socket() const { return m_socket; }
    QString udid() const { return m_udid; }
    void setUdid(const QString &udid) { m_udid = udid; }
    QDateTime getLastChangeTime(const QString &filePath) const;
    void setLastChangeTime(const QString &filePath, const QDateTime &time);

private:
    QPointer<QWebSocket> m_socket;
    QString m_udid;
    QHash<QString, QDateTime> m_lastSent;
};

#endif // CONNECTION_H
