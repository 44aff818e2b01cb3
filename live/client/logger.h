#ifndef LOGGER_H
#define LOGGER_H

#include <QtCore/qobject.h>
#include <QtCore/qurl.h>

// Captures the process's log output while enabled and reports every message through
// message(). Only one instance may exist. Messages still reach the handler that was installed
// before, so the console keeps its output, in the words the server's log view shows: files of
// the project's copy named by their place in the project, and the reload markers without the
// markup that sets them apart there.
class Logger : public QObject
{
    Q_OBJECT
public:
    explicit Logger(QObject *parent = nullptr);
    ~Logger() override;

    static Logger *instance();

    bool isEnabled() const { return m_enabled; }
    // Enabling also installs the handler again when another one has replaced it since.
    void setEnabled(bool enabled);
    // The folder of the running project's copy, which the console names files below by their
    // place in the project.
    void setProjectFolder(const QString &folder);

    // A message as the console shows it.
    static QString consoleText(const QString &message, const QString &projectFolder);
    // Writes a line to the console only: to the handler the logger passes messages on to, or,
    // while no logger captures, to the installed one.
    static void writeToConsole(QtMsgType type, const QString &text);

Q_SIGNALS:
    void message(int type, const QString &msg, const QUrl &url = QUrl(), int line = -1,
                 int column = -1);

private:
    static void handleMessage(QtMsgType type, const QMessageLogContext &context,
                              const QString &msg);

    bool m_enabled = false;
    QString m_projectFolder;
};

#endif // LOGGER_H
