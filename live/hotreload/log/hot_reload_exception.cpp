/*
 * Carries a message with an optional file and line, and turns any exception into text for the log.
 * describe appends the location only for this class with a valid file, then inProject strips the
 * project folder.
 */
#include "log/hot_reload_exception.h"

#include <QtCore/QDir>

hot_reload_exception::hot_reload_exception(const QString &message)
    : m_message(message.toUtf8())
{
}

hot_reload_exception::hot_reload_exception(const QString &message, const QUrl &file, int line)
    : m_message(message.toUtf8())
    , m_file(file)
    , m_line(line)
{
}

const char *hot_reload_exception::what() const noexcept
{
    // The pointer stays valid only as long as the exception, which owns the UTF-8 bytes.
    return m_message.constData();
}

QString hot_reload_exception::describe(const std::exception &exception,
                                       const QString &projectFolder)
{
    QString text = QString::fromUtf8(exception.what()).trimmed();
    const auto *located = dynamic_cast<const hot_reload_exception *>(&exception);
    if (located && located->m_file.isValid()) {
        const QString file = located->m_file.isLocalFile() ? located->m_file.toLocalFile()
                                                           : located->m_file.toString();
        // Compiler errors name their own lines of the file.
        const QString named = file + QLatin1Char(':');
        if (!text.contains(named) && !text.contains(QUrl::fromLocalFile(file).toString() + ':')) {
            text += QStringLiteral(" (") + file;
            if (located->m_line > 0)
                text += QLatin1Char(':') + QString::number(located->m_line);
            text += QLatin1Char(')');
        }
    }
    return inProject(text, projectFolder);
}

QString hot_reload_exception::inProject(QString text, const QString &projectFolder)
{
    if (projectFolder.isEmpty())
        return text;
    // The client's copy of the project is named by its place in the project.
    const QString folder = QDir::cleanPath(projectFolder) + QLatin1Char('/');
    text.replace(QUrl::fromLocalFile(folder).toString(), QString());
    text.replace(folder, QString());
    return text;
}
