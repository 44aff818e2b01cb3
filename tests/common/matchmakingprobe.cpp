/*
 * Drives a web socket from blocking test code. Each text message is parsed and queued as it
 * arrives, and the waiting calls run the event loop until a condition on the socket or the queue
 * holds or the time is up. Messages are delivered while that loop runs, so a test sees new ones
 * after a waiting call or its own event processing.
 */
#include "matchmakingprobe.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qjsondocument.h>

#include <functional>

namespace {

// The condition is tested before the clock, so one that already holds succeeds without running the
// event loop, even with a timeout of 0.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Socket signals are delivered here, which is what lets the condition change. The 5 ms
        // limit brings control back to the deadline check.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

} // namespace

MatchmakingProbe::MatchmakingProbe(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
        // Text that is not a JSON object becomes an empty object, which is still kept and
        // signalled.
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        // Kept before the signal goes out, so a slot that runs directly already finds the message
        // in the queue.
        m_kept.append(message);
        emit received(message);
    });
}

bool MatchmakingProbe::open(const QString &url, int timeoutMs)
{
    m_socket.open(QUrl(url));
    return waitUntil([this]() { return isOpen(); }, timeoutMs);
}

bool MatchmakingProbe::greet(const QString &url, const QString &name, int userId,
                             const QString &appKey)
{
    if (!open(url))
        return false;
    send({{QStringLiteral("op"), QStringLiteral("hello")},
          {QStringLiteral("appKey"), appKey},
          {QStringLiteral("appVersion"), QStringLiteral("1.0.0")},
          {QStringLiteral("region"), QStringLiteral("eu")},
          {QStringLiteral("name"), name},
          {QStringLiteral("props"), QJsonObject {{QStringLiteral("oxgn"), userId}}}});
    // A taken welcome holds at least its "op", so an empty object here means that none came in
    // time. Messages of other kinds that arrived meanwhile stay queued.
    return !take(QStringLiteral("welcome")).isEmpty();
}

void MatchmakingProbe::send(const QJsonObject &message)
{
    sendText(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void MatchmakingProbe::sendText(const QString &text)
{
    m_socket.sendTextMessage(text);
    m_socket.flush();
}

bool MatchmakingProbe::has(const QString &op) const
{
    for (const QJsonObject &message : m_kept) {
        if (message.value(QStringLiteral("op")).toString() == op)
            return true;
    }
    return false;
}

QJsonObject MatchmakingProbe::take(const QString &op, int timeoutMs)
{
    if (!waitUntil([&]() { return has(op); }, timeoutMs))
        return {};
    // The search runs again because has() tells only that there is a match, not where. With kinds
    // a, b, a kept, taking b leaves a, a in arrival order.
    for (int i = 0; i < m_kept.size(); ++i) {
        if (m_kept.at(i).value(QStringLiteral("op")).toString() == op)
            return m_kept.takeAt(i);
    }
    return {};
}

bool MatchmakingProbe::waitForClose(int timeoutMs)
{
    // A socket that was never opened is already unconnected, so this returns true at once for it.
    return waitUntil([this]() { return m_socket.state() == QAbstractSocket::UnconnectedState; },
                     timeoutMs);
}
