/*
 * Gathers QML warnings into one list from two sources: the global message handler and the signal
 * of watched engines. The handler is a plain function, so it reaches the list through the single
 * shared instance.
 */
#include "qmlwarninglog.h"

#include <QtQml/qqmlengine.h>

QmlWarningLog *QmlWarningLog::instance()
{
    static QmlWarningLog log;
    return &log;
}

void QmlWarningLog::clear()
{
    m_messages.clear();
    // Recording through the handler starts with the first clear(), and each later call puts it
    // back in front if another handler was installed since.
    const QtMessageHandler current = qInstallMessageHandler(record);
    // Saving record as its own predecessor would make it call itself without end.
    if (current != record)
        m_previous = current;
}

void QmlWarningLog::record(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    QmlWarningLog *log = instance();
    // The context's file and category may be null, for instance in builds without message context.
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    const QByteArray category(context.category ? context.category : "");
    const bool fromQml = category == "qml" || category == "js"
            || file.endsWith(QLatin1String(".qml")) || file.endsWith(QLatin1String(".js"))
            || message.contains(QLatin1String(".qml:")) || message.contains(QLatin1String(".js:"));
    if ((type == QtWarningMsg || type == QtCriticalMsg) && fromQml)
        log->m_messages.append(message);
    if (log->m_previous)
        log->m_previous(type, context, message);
}

void QmlWarningLog::watch(QQmlEngine *engine)
{
    // Each call adds a connection, so watching an engine twice records its warnings twice.
    connect(engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            m_messages.append(warning.toString());
    });
}
