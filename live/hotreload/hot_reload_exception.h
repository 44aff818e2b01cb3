#ifndef HOT_RELOAD_EXCEPTION_H
#define HOT_RELOAD_EXCEPTION_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

// Thrown when a change cannot be applied to the running objects; the reload driver catches it
// and falls back to a full reload.
class hot_reload_exception : public std::exception
{
public:
    explicit hot_reload_exception(const QString &message);

    const char *what() const noexcept override;

private:
    QByteArray m_message;
};

#endif // HOT_RELOAD_EXCEPTION_H
