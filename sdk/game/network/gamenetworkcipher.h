#ifndef GAMENETWORKCIPHER_H
#define GAMENETWORKCIPHER_H

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>

class QThread;

// The game network's request and response encryption for QML: the salted AES-256-CBC text
// format (see saltedaes.h) with the game's secret as passphrase. Encryption runs on the
// calling thread; decryptInBackground() runs on a thread of this object's own and answers
// with decrypted() on the object's thread, one answer per call.
class GameNetworkCipher : public QObject
{
    Q_OBJECT
public:
    explicit GameNetworkCipher(QObject *parent = nullptr);
    ~GameNetworkCipher() override;

    Q_INVOKABLE QString encrypt(const QString &plainText, const QString &passphrase) const;
    // The plain text, or null when the text does not decrypt with the passphrase.
    Q_INVOKABLE QVariant decrypt(const QString &text, const QString &passphrase) const;
    // With `encryptionDisabled` the text is handed back as it is. Returns the job number that
    // decrypted() carries.
    Q_INVOKABLE int decryptInBackground(const QString &text, const QString &passphrase,
                                        bool encryptionDisabled);

Q_SIGNALS:
    void decrypted(int job, bool ok, const QString &plainText);

private:
    QThread *m_thread = nullptr;
    QObject *m_worker = nullptr;
    int m_nextJob = 1;
};

void registerGameNetworkTypes(const char *uri, int major);

#endif // GAMENETWORKCIPHER_H
