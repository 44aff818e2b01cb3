/*
 * Encrypts and decrypts byte strings with a passphrase, in the layout header, salt, cipher text.
 * Both directions get key and IV from makeContext() and then run CBC in place on the bytes behind
 * header and salt. Decryption reads the salt back from the message, so the passphrase is all that
 * both sides have to share.
 */
#include "saltedaes.h"

#include "aes.h"

#include <QtCore/qcryptographichash.h>
#include <QtCore/qrandom.h>

namespace {
const QByteArray header = QByteArrayLiteral("Salted__");
constexpr int KeySize = 32;

// EVP_BytesToKey with MD5 and one iteration: D_i = MD5(D_(i-1) + passphrase + salt), until
// key and IV are filled.
void deriveKeyAndIv(const QByteArray &passphrase, const QByteArray &salt, QByteArray *key,
                    QByteArray *iv)
{
    QByteArray material;
    QByteArray block;
    // 32 bytes of key and 16 of IV make 48, which takes three MD5 results of 16 bytes. `block` is
    // empty in the first round, so D_1 is MD5(passphrase + salt).
    while (material.size() < KeySize + BigAES::BlockSize) {
        QCryptographicHash md5(QCryptographicHash::Md5);
        md5.addData(block);
        md5.addData(passphrase);
        md5.addData(salt);
        block = md5.result();
        material += block;
    }
    *key = material.left(KeySize);
    *iv = material.mid(KeySize, BigAES::BlockSize);
}

struct Context
{
    BigAES::aes_context schedule;
    unsigned char iv[BigAES::BlockSize];
};

Context makeContext(const QByteArray &passphrase, const QByteArray &salt)
{
    QByteArray key;
    QByteArray iv;
    deriveKeyAndIv(passphrase, salt, &key, &iv);
    Context context;
    // The key length is passed in bits: 32 * 8 = 256.
    BigAES::aes_set_key(reinterpret_cast<const unsigned char *>(key.constData()), KeySize * 8,
                        &context.schedule);
    BigAES::QByteArrayToUCharArray(iv, context.iv);
    return context;
}
} // namespace

namespace SaltedAes {

QByteArray encrypt(const QByteArray &plainText, const QByteArray &passphrase)
{
    QByteArray salt(SaltSize, Qt::Uninitialized);
    // fillRange() counts 32-bit words, here two for 8 bytes. SaltSize has to stay a multiple of
    // four, or the last bytes would remain uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          SaltSize / int(sizeof(quint32)));
    return encrypt(plainText, passphrase, salt);
}

QByteArray encrypt(const QByteArray &plainText, const QByteArray &passphrase,
                   const QByteArray &salt)
{
    if (salt.size() != SaltSize)
        return QByteArray();
    Context context = makeContext(passphrase, salt);
    QByteArray data = header + salt + plainText;
    // Header and salt take 8 + 8 = 16 bytes, one AES block, so padding the whole buffer to a block
    // boundary also aligns the part behind them.
    const int start = header.size() + SaltSize;
    BigAES::AddPadding(&data); // the header and salt are two whole blocks' worth of 16 bytes
    // The pointer is taken after the padding, because growing the array may move its data.
    auto *bytes = reinterpret_cast<unsigned char *>(data.data()) + start;
    BigAES::aes_cbc_encrypt(bytes, bytes, data.size() - start, context.iv, &context.schedule);
    return data.toBase64();
}

QByteArray decrypt(const QByteArray &text, const QByteArray &passphrase, bool *ok)
{
    if (ok)
        *ok = false;
    // The strict decoding below would reject line breaks, so they are taken out first.
    QByteArray compact = text;
    compact.replace('\n', QByteArray()).replace('\r', QByteArray());
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
            compact, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    const int start = header.size() + SaltSize;
    // At least one whole cipher block must follow the first 16 bytes: 32 bytes pass, 16 and 40 do
    // not.
    if (!decoded || !decoded.decoded.startsWith(header) || decoded.decoded.size() <= start
        || (decoded.decoded.size() - start) % BigAES::BlockSize)
        return QByteArray();
    QByteArray data = decoded.decoded;
    Context context = makeContext(passphrase, data.mid(header.size(), SaltSize));
    auto *bytes = reinterpret_cast<unsigned char *>(data.data()) + start;
    if (BigAES::aes_cbc_decrypt(bytes, bytes, data.size() - start, context.iv, &context.schedule))
        return QByteArray();
    data.remove(0, start);
    if (!BigAES::RemovePadding(&data))
        return QByteArray();
    // Set only at the very end, so `ok` tells an empty plain text from a failure; both return an
    // empty array.
    if (ok)
        *ok = true;
    return data;
}

} // namespace SaltedAes
