#ifndef MATCHMAKINGPROBE_H
#define MATCHMAKINGPROBE_H

#include <QtCore/qjsonobject.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtWebSockets/qwebsocket.h>

// A bare client of the matchmaking server speaking its JSON protocol, for tests and benchmarks:
// it keeps what the server sends in arrival order until a test takes it.
class MatchmakingProbe : public QObject
{
    Q_OBJECT
public:
    explicit MatchmakingProbe(QObject *parent = nullptr);

    bool open(const QString &url, int timeoutMs = 5000);
    // Opens and says hello with the player's user id as "oxgn", as the component does.
    bool greet(const QString &url, const QString &name, int userId,
               const QString &appKey = QStringLiteral("test-app"));
    void send(const QJsonObject &message);
    void sendText(const QString &text);
    // The first kept message of that kind (earlier ones of other kinds stay kept); an empty
    // object when none comes in time.
    QJsonObject take(const QString &op, int timeoutMs = 5000);
    // Whether a message of that kind arrives in the time (without taking it).
    bool has(const QString &op) const;
    bool waitForClose(int timeoutMs = 5000);
    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    QWebSocket &socket() { return m_socket; }
    void clear() { m_kept.clear(); }

signals:
    void received(const QJsonObject &message);

private:
    QWebSocket m_socket;
    QList<QJsonObject> m_kept;
};

#endif // MATCHMAKINGPROBE_H
