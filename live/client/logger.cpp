/*
 * Routes Qt's log messages through a single registered logger. While capture is on, the static
 * handler emits each message from that instance, rewrites its text for the console and passes it
 * to the handler that was installed before. The instance pointer and kept handler are shared by
 * all threads, so both are accessed under one mutex.
 */
#include "logger.h"

#include "log/hot_reload_exception.h"

#include <QtCore/qmutex.h>
#include <QtCore/qregularexpression.h>

namespace {

// Guards the instance pointer and the kept handler. Recursive to be safe should a slot connected
// directly to message() log again; Qt itself writes such nested output straight to stderr.
QRecursiveMutex &loggerMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

Logger *loggerInstance = nullptr;
QtMessageHandler keptHandler = nullptr;

} // namespace

Logger::Logger(QObject *parent)
    : QObject(parent)
{
    bool duplicate = false;
    {
        QMutexLocker locker(&loggerMutex());
        duplicate = loggerInstance != nullptr;
        if (!duplicate)
            loggerInstance = this;
    }
    if (duplicate)
        qFatal("Cannot create more than one Logger");
    setEnabled(true);
}

Logger::~Logger()
{
    // The handler is taken out before the instance pointer is cleared, while the object can still
    // emit.
    setEnabled(false);
    QMutexLocker locker(&loggerMutex());
    if (loggerInstance == this)
        loggerInstance = nullptr;
}

Logger *Logger::instance()
{
    QMutexLocker locker(&loggerMutex());
    return loggerInstance;
}

void Logger::setEnabled(bool enabled)
{
    if (enabled) {
        const QtMessageHandler replaced = qInstallMessageHandler(handleMessage);
        // Enabling twice gets handleMessage itself back. Keeping that would make the handler call
        // itself without end, so the earlier kept handler stays.
        if (replaced != handleMessage) {
            QMutexLocker locker(&loggerMutex());
            keptHandler = replaced;
        }
    } else if (m_enabled) {
        QtMessageHandler kept;
        {
            QMutexLocker locker(&loggerMutex());
            kept = keptHandler;
        }
        const QtMessageHandler replaced = qInstallMessageHandler(kept);
        // Another handler took over since: it stays installed.
        if (replaced != handleMessage)
            qInstallMessageHandler(replaced);
    }
    m_enabled = enabled;
}

void Logger::setProjectFolder(const QString &folder)
{
    QMutexLocker locker(&loggerMutex());
    m_projectFolder = folder;
}

QString Logger::consoleText(const QString &message, const QString &projectFolder)
{
    // "<br/>--- FULL RELOAD ---<br/>": the log view's separator, a line of its own here anyway.
    static const QRegularExpression marker(
            QStringLiteral("^\\s*<br\\s*/?>\\s*(--- (?:HOT|FULL) RELOAD ---)\\s*<br\\s*/?>\\s*$"));
    // The whole message must be the marker: "<br/>--- HOT RELOAD ---<br/>" becomes "--- HOT RELOAD
    // ---", while a marker with other text around it goes to inProject() instead.
    const QRegularExpressionMatch found = marker.match(message);
    if (found.hasMatch())
        return found.captured(1);
    return hot_reload_exception::inProject(message, projectFolder);
}

void Logger::writeToConsole(QtMsgType type, const QString &text)
{
    QtMessageHandler kept = nullptr;
    {
        QMutexLocker locker(&loggerMutex());
        if (loggerInstance && loggerInstance->m_enabled)
            kept = keptHandler;
    }
    if (kept)
        kept(type, QMessageLogContext(), text);
    else
        qt_message_output(type, QMessageLogContext(), text);
}

void Logger::handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    QtMessageHandler kept;
    QString console = msg;
    {
        QMutexLocker locker(&loggerMutex());
        kept = keptHandler;
        if (loggerInstance) {
            // Directly connected slots run here with the mutex held, in the thread that logged.
            emit loggerInstance->message(int(type), msg);
            console = consoleText(msg, loggerInstance->m_projectFolder);
        }
    }
    // Called after the lock is released, so console output does not hold up other threads that
    // log.
    if (kept)
        kept(type, context, console);
}
