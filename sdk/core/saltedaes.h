#ifndef SALTEDAES_H
#define SALTEDAES_H

#include <QtCore/qbytearray.h>

// The passphrase format of "openssl enc -aes-256-cbc -md md5 -a -A": "Salted__", an 8-byte
// salt and the AES-256-CBC cipher text (PKCS#7 padding) in standard Base64 without line
// breaks. Key and IV come from passphrase and salt by EVP_BytesToKey with MD5, one iteration.
namespace SaltedAes {

constexpr int SaltSize = 8;

// With a fresh random salt for every call.
QByteArray encrypt(const QByteArray &plainText, const QByteArray &passphrase);
// With the given salt (SaltSize bytes); empty on a salt of another size.
QByteArray encrypt(const QByteArray &plainText, const QByteArray &passphrase,
                   const QByteArray &salt);
// Line breaks in `text` are ignored. On bad Base64, a missing header, a wrong length or
// padding (as a wrong passphrase gives) the result is empty and *ok false.
QByteArray decrypt(const QByteArray &text, const QByteArray &passphrase, bool *ok = nullptr);

} // namespace SaltedAes

#endif // SALTEDAES_H
