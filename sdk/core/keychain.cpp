/*
 * Picks the backend for secrets: the desktop's secret service if it answers, otherwise a per-scope
 * file.
 */
#include "keychain.h"

#include "filekeychain.h"
#include "secretservicekeychain.h"

Keychain::~Keychain() = default;

std::unique_ptr<Keychain> Keychain::create(const QString &scope)
{
    if (SecretServiceKeychain::isAvailable())
        return std::make_unique<SecretServiceKeychain>(scope);
    return std::make_unique<FileKeychain>(FileKeychain::defaultPath(scope));
}
