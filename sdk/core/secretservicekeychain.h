#ifndef SECRETSERVICEKEYCHAIN_H
#define SECRETSERVICEKEYCHAIN_H

#include "keychain.h"

// Keeps the secrets in the desktop session's secret service (the session keyring), one item
// per identifier, labelled and looked up by the application scope and the identifier.
class SecretServiceKeychain : public Keychain
{
public:
    explicit SecretServiceKeychain(const QString &scope);

    // Whether a secret service runs on the session bus now. Never starts a bus or a service:
    // without a session bus address or with no owner of the service name the answer is false.
    static bool isAvailable();

    QString read(const QString &identifier) override;
    bool write(const QString &identifier, const QString &value) override;
    bool remove(const QString &identifier) override;

private:
    QString m_scope;
};

#endif // SECRETSERVICEKEYCHAIN_H
