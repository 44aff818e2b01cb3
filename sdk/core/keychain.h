#ifndef KEYCHAIN_H
#define KEYCHAIN_H

#include <QtCore/qstring.h>

#include <memory>

// A store of secret texts by identifier, scoped to one application. Implementations never
// write a stored value into a log message.
class Keychain
{
public:
    virtual ~Keychain();

    // The text stored under the identifier, or an empty text when there is none.
    virtual QString read(const QString &identifier) = 0;
    virtual bool write(const QString &identifier, const QString &value) = 0;
    virtual bool remove(const QString &identifier) = 0;

    // The desktop session's secret service when one answers on the session bus, otherwise a
    // file only the user can read. The scope names the application.
    static std::unique_ptr<Keychain> create(const QString &scope);
};

#endif // KEYCHAIN_H
