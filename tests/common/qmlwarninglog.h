#ifndef QMLWARNINGLOG_H
#define QMLWARNINGLOG_H

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>

class QQmlEngine;

// The QML and JavaScript warnings (and critical messages) logged since the last clear(), for tests
// that check that a screen or a game logged none. clear() puts the recording in front of the
// message handler in place (the test framework installs its own for every Qt Quick test file); the
// recording passes every message on to that handler. An engine that reports its warnings by signal
// only (as the Qt Quick test runner's do) is followed with watch().
class QmlWarningLog : public QObject
{
    Q_OBJECT
public:
    static QmlWarningLog *instance();

    Q_INVOKABLE QStringList messages() const { return m_messages; }
    Q_INVOKABLE void clear();
    void watch(QQmlEngine *engine);

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};

#endif // QMLWARNINGLOG_H
