#ifndef FILEKEYCHAIN_H
#define FILEKEYCHAIN_H

#include "keychain.h"

#include <QtCore/qvariant.h>

// Keeps the secrets in one JSON file that only the user may read or write (mode 0600, in a
// folder of mode 0700), replaced atomically on every change. The secrets are as safe as the
// file permissions make them: the file itself is not encrypted.
class FileKeychain : public Keychain
{
public:
    explicit FileKeychain(const QString &filePath);

    // The file for an application scope under the user's data folder.
    static QString defaultPath(const QString &scope);

    QString filePath() const { return m_filePath; }

    QString read(const QString &identifier) override;
    bool write(const QString &identifier, const QString &value) override;
    bool remove(const QString &identifier) override;

private:
    bool load(QVariantMap &entries) const;
    bool save(const QVariantMap &entries) const;

    QString m_filePath;
};

#endif // FILEKEYCHAIN_H
