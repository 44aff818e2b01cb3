#ifndef AES_H
#define AES_H

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

// AES (128, 192 or 256-bit keys) in CBC mode with PKCS#7 padding. The cipher text is written
// behind the 16-byte initialisation vector. Data is processed in segments of SegmentSize bytes,
// each chained from the initialisation vector; up to that size this is plain standard CBC.
class BigAES
{
public:
    struct aes_context
    {
        unsigned char keySchedule[240];
        quint8 rounds; // 10, 12 or 14; 0 without a valid key
    };

    static constexpr int BlockSize = 16;
    static constexpr int SegmentSize = 500000;

    BigAES() = default;

    static QByteArray Encrypt(const QByteArray &data, const QByteArray &key);
    static QByteArray Encrypt(const QByteArray &data, const QByteArray &key, const QByteArray &iv);
    static QByteArray Decrypt(const QByteArray &data, const QByteArray &key, bool *ok = nullptr);
    static QByteArray Decrypt(const QByteArray &data, const QByteArray &key, const QByteArray &iv,
                              bool *ok = nullptr);

    static QByteArray HexStringToByte(const QString &key);
    static void AddPadding(QByteArray *data);
    static bool RemovePadding(QByteArray *data);
    static void QByteArrayToUCharArray(const QByteArray &src, unsigned char *dest);
    static QByteArray UCharArrayToQByteArray(const unsigned char *src, int length);

    static quint8 aes_set_key(const unsigned char *key, int bits, aes_context *context);
    static quint8 aes_encrypt(const unsigned char *in, unsigned char *out,
                              const aes_context *context);
    static quint8 aes_decrypt(const unsigned char *in, unsigned char *out,
                              const aes_context *context);
    static int aes_cbc_encrypt(const unsigned char *in, unsigned char *out, int length,
                               unsigned char *iv, const aes_context *context);
    static int aes_cbc_decrypt(const unsigned char *in, unsigned char *out, int length,
                               unsigned char *iv, const aes_context *context);

private:
    static void xor_block(unsigned char *dest, const unsigned char *src);
    static void copy_and_key(unsigned char *dest, const unsigned char *src,
                             const unsigned char *key);
    static void add_round_key(unsigned char *state, const unsigned char *key);
    static void shift_sub_rows(unsigned char *state);
    static void inv_shift_sub_rows(unsigned char *state);
    static void mix_sub_columns(unsigned char *state);
    static void inv_mix_sub_columns(unsigned char *state);
};

#endif // AES_H
