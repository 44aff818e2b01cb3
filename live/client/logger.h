#ifndef LOGGER_H
#define LOGGER_H

#include <QtCore/qobject.h>
#include <QtCore/qurl.h>

// Captures the process's log output while enabled and reports every message through
// message(). Only one instance may exist. Messages still reach the handler that was installed
// before, so the console keeps its output.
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

Q_SIGNALS:
    void message(int type, const QString &msg, const QUrl &url = QUrl(), int line = -1,
                 int column = -1);

private:
    static void handleMessage(QtMsgType type, const QMessageLogContext &context,
                              const QString &msg);

    bool m_enabled = false;
};

#endif // LOGGER_H
