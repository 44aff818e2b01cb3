#ifndef HOT_RELOAD_EXCEPTION_H
#define HOT_RELOAD_EXCEPTION_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <exception>

// Thrown when a change cannot be applied to the running objects; the reload driver catches it
// and falls back to a full reload.
class hot_reload_exception : public std::exception
{
public:
    explicit hot_reload_exception(const QString &message);
    // The same, about the given line of a project file.
    hot_reload_exception(const QString &message, const QUrl &file, int line);

    const char *what() const noexcept override;
    QString message() const { return QString::fromUtf8(m_message); }
    QUrl file() const { return m_file; }
    int line() const { return m_line; }

    // Why a reload cannot be hot, as the client tells it: the message of the exception, then
    // the project file and line it is about (unless the message names lines of that file),
    // every path into the project folder made relative to that folder.
    static QString describe(const std::exception &exception, const QString &projectFolder);
    // The text with every path into the project folder (as a path or a file URL) made relative
    // to that folder: the log names a project's files by their place in the project.
    static QString inProject(QString text, const QString &projectFolder);

private:
    QByteArray m_message;
    QUrl m_file;
    int m_line = 0;
};

#endif // HOT_RELOAD_EXCEPTION_H
