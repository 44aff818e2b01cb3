/*
 * Encrypts and decrypts byte arrays with AES in CBC mode, using 128, 192 or 256-bit keys. The
 * lookup tables are computed at compile time from the field arithmetic, and the round functions
 * work on a 16-byte state through them. Encrypt pads the data, expands the key into a context,
 * runs CBC segment by segment and puts the IV in front of the result; Decrypt takes the same steps
 * backwards and strips the padding last. A context has to go through aes_set_key before a block
 * function uses it. The CBC functions overwrite the IV buffer they are given, so callers pass a
 * copy.
 */
#include "aes.h"

#include <QtCore/qdebug.h>
#include <QtCore/quuid.h>

#include <array>
#include <cstring>
#include <vector>

namespace {
using Table = std::array<quint8, 256>;

// Multiplication by x in GF(2^8) with the AES polynomial x^8 + x^4 + x^3 + x + 1.
constexpr quint8 xtime(quint8 a)
{
    // The shift is done in int and the cast drops the ninth bit: 0x80 gives 0x100 ^ 0x1b = 0x11b,
    // cut to 0x1b.
    return quint8((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
}

// Shift-and-add multiplication where adding is XOR: each set bit of b contributes a times that
// power of x. For 0x57 times 3 it is 0x57 ^ 0xae = 0xf9.
constexpr quint8 gfMultiply(quint8 a, quint8 b)
{
    quint8 product = 0;
    while (b) {
        if (b & 1)
            product ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return product;
}

// a^254, the multiplicative inverse of a (0 for 0).
constexpr quint8 gfInverse(quint8 a)
{
    quint8 result = 1;
    quint8 base = a;
    // Square and multiply: 254 is 11111110 in binary, so the result gathers a^2, a^4 and so on up
    // to a^128, whose exponents add up to 254.
    for (int exponent = 254; exponent; exponent >>= 1) {
        if (exponent & 1)
            result = gfMultiply(result, base);
        base = gfMultiply(base, base);
    }
    return a ? result : 0;
}

// Rotates within 8 bits, for n from 0 to 8; the cast discards what the left shift pushes beyond
// the byte. 0x81 rotated by 1 is 0x03.
constexpr quint8 rotateLeft(quint8 a, int n)
{
    return quint8((a << n) | (a >> (8 - n)));
}

// Each entry is the field inverse of its index followed by the affine step. Index 0 has inverse 0
// and gives 0x63; index 1 gives 0x1f ^ 0x63 = 0x7c.
constexpr Table makeSbox()
{
    Table table {};
    for (int i = 0; i < 256; ++i) {
        const quint8 b = gfInverse(quint8(i));
        table[i] = quint8(b ^ rotateLeft(b, 1) ^ rotateLeft(b, 2) ^ rotateLeft(b, 3)
                          ^ rotateLeft(b, 4) ^ 0x63);
    }
    return table;
}

constexpr Table sbox = makeSbox();

// Swaps index and value. This fills every entry because the S-box is a permutation: sbox[0x53] is
// 0xed, so isbox[0xed] becomes 0x53.
constexpr Table makeInverseSbox()
{
    Table table {};
    for (int i = 0; i < 256; ++i)
        table[sbox[i]] = quint8(i);
    return table;
}

// Joins the substitution and one MixColumns factor in a single lookup: for factor 2, entry 0 is 2
// times 0x63 = 0xc6.
constexpr Table makeSboxProduct(quint8 factor)
{
    Table table {};
    for (int i = 0; i < 256; ++i)
        table[i] = gfMultiply(sbox[i], factor);
    return table;
}

// Multiplies the plain index, without the S-box, because decryption undoes MixColumns before it
// undoes the substitution.
constexpr Table makeProduct(quint8 factor)
{
    Table table {};
    for (int i = 0; i < 256; ++i)
        table[i] = gfMultiply(quint8(i), factor);
    return table;
}

constexpr Table isbox = makeInverseSbox();
constexpr Table gfm2_sbox = makeSboxProduct(2);
constexpr Table gfm3_sbox = makeSboxProduct(3);
constexpr Table gfmul_9 = makeProduct(0x09);
constexpr Table gfmul_b = makeProduct(0x0b);
constexpr Table gfmul_d = makeProduct(0x0d);
constexpr Table gfmul_e = makeProduct(0x0e);

// Checked while compiling, so a mistake in the field arithmetic above stops the build instead of
// producing wrong ciphertext.
static_assert(sbox[0x00] == 0x63 && sbox[0x53] == 0xed && sbox[0xff] == 0x16, "FIPS-197 S-box");
static_assert(isbox[0x63] == 0x00 && isbox[0x16] == 0xff, "FIPS-197 inverse S-box");

// Byte r of column c of a 16-byte state (column-major, as the bytes arrive).
constexpr int at(int row, int column)
{
    // The mask wraps the column, so callers can pass column + row without reducing it: at(1, 4) is
    // 1. The row is not wrapped and must be 0 to 3.
    return row + 4 * (column & 3);
}

// Sizes are in bytes; times 8 they are the bit counts aes_set_key accepts.
bool isValidKeySize(int size)
{
    return size == 16 || size == 24 || size == 32;
}
} // namespace

void BigAES::xor_block(unsigned char *dest, const unsigned char *src)
{
    for (int i = 0; i < BlockSize; ++i)
        dest[i] ^= src[i];
}

void BigAES::copy_and_key(unsigned char *dest, const unsigned char *src, const unsigned char *key)
{
    for (int i = 0; i < BlockSize; ++i)
        dest[i] = src[i] ^ key[i];
}

// XOR undoes itself, so encryption and decryption share this step.
void BigAES::add_round_key(unsigned char *state, const unsigned char *key)
{
    xor_block(state, key);
}

// SubBytes and ShiftRows: row r moves r places to the left.
void BigAES::shift_sub_rows(unsigned char *state)
{
    // Works from a copy, since shifting in place would overwrite bytes that later columns still
    // have to read.
    unsigned char in[BlockSize];
    std::memcpy(in, state, BlockSize);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            state[at(row, column)] = sbox[in[at(row, column + row)]];
    }
}

// InvShiftRows and InvSubBytes: row r moves r places to the right.
void BigAES::inv_shift_sub_rows(unsigned char *state)
{
    unsigned char in[BlockSize];
    std::memcpy(in, state, BlockSize);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            state[at(row, column + row)] = isbox[in[at(row, column)]];
    }
}

// SubBytes, ShiftRows and MixColumns in one pass.
void BigAES::mix_sub_columns(unsigned char *state)
{
    unsigned char in[BlockSize];
    std::memcpy(in, state, BlockSize);
    for (int column = 0; column < 4; ++column) {
        // Reading each row one column further on performs ShiftRows: column 0 is built from bytes
        // 0, 5, 10 and 15.
        const quint8 a0 = in[at(0, column)];
        const quint8 a1 = in[at(1, column + 1)];
        const quint8 a2 = in[at(2, column + 2)];
        const quint8 a3 = in[at(3, column + 3)];
        state[at(0, column)] = gfm2_sbox[a0] ^ gfm3_sbox[a1] ^ sbox[a2] ^ sbox[a3];
        state[at(1, column)] = sbox[a0] ^ gfm2_sbox[a1] ^ gfm3_sbox[a2] ^ sbox[a3];
        state[at(2, column)] = sbox[a0] ^ sbox[a1] ^ gfm2_sbox[a2] ^ gfm3_sbox[a3];
        state[at(3, column)] = gfm3_sbox[a0] ^ sbox[a1] ^ sbox[a2] ^ gfm2_sbox[a3];
    }
}

// InvMixColumns, then InvShiftRows and InvSubBytes.
void BigAES::inv_mix_sub_columns(unsigned char *state)
{
    unsigned char mixed[BlockSize];
    for (int column = 0; column < 4; ++column) {
        const quint8 a0 = state[at(0, column)];
        const quint8 a1 = state[at(1, column)];
        const quint8 a2 = state[at(2, column)];
        const quint8 a3 = state[at(3, column)];
        // Factors 14, 11, 13 and 9 form the inverse of the 2, 3, 1, 1 matrix in mix_sub_columns;
        // each row is the one above moved one place to the right.
        mixed[at(0, column)] = gfmul_e[a0] ^ gfmul_b[a1] ^ gfmul_d[a2] ^ gfmul_9[a3];
        mixed[at(1, column)] = gfmul_9[a0] ^ gfmul_e[a1] ^ gfmul_b[a2] ^ gfmul_d[a3];
        mixed[at(2, column)] = gfmul_d[a0] ^ gfmul_9[a1] ^ gfmul_e[a2] ^ gfmul_b[a3];
        mixed[at(3, column)] = gfmul_b[a0] ^ gfmul_d[a1] ^ gfmul_9[a2] ^ gfmul_e[a3];
    }
    std::memcpy(state, mixed, BlockSize);
    inv_shift_sub_rows(state);
}

// Expands the key into one 16-byte round key per round plus an initial one. Returns 0, or 255 for
// an unsupported key length.
quint8 BigAES::aes_set_key(const unsigned char *key, int bits, aes_context *context)
{
    const int words = bits / 32;
    if (bits != 128 && bits != 192 && bits != 256) {
        // Zero rounds marks the context as unusable; aes_encrypt and aes_decrypt then return 255.
        context->rounds = 0;
        return 255;
    }
    // Keys of 4, 6 or 8 words give 10, 12 or 14 rounds, which makes the schedule 176, 208 or 240
    // bytes long.
    const int rounds = words + 6;
    const int total = 4 * (rounds + 1) * 4; // bytes of the schedule in use
    unsigned char *schedule = context->keySchedule;
    std::memcpy(schedule, key, size_t(words) * 4);

    quint8 rcon = 0x01;
    for (int offset = words * 4; offset < total; offset += 4) {
        unsigned char t[4];
        std::memcpy(t, schedule + offset - 4, 4);
        const int word = offset / 4;
        // The first word of each key-length group is rotated by one byte, substituted and mixed
        // with the round constant, which then doubles in the field.
        if (word % words == 0) {
            const unsigned char first = t[0];
            t[0] = sbox[t[1]] ^ rcon;
            t[1] = sbox[t[2]];
            t[2] = sbox[t[3]];
            t[3] = sbox[first];
            rcon = xtime(rcon);
        } else if (words > 6 && word % words == 4) {
            // Only 8-word keys get here: the word halfway through each group, such as word 12, is
            // substituted without rotation or constant.
            for (unsigned char &byte : t)
                byte = sbox[byte];
        }
        for (int i = 0; i < 4; ++i)
            schedule[offset + i] = schedule[offset - words * 4 + i] ^ t[i];
    }
    context->rounds = quint8(rounds);
    return 0;
}

// Runs rounds - 1 full rounds and a last one without MixColumns. The work is done in a local
// state, so in and out may be the same buffer, as aes_cbc_encrypt relies on.
quint8 BigAES::aes_encrypt(const unsigned char *in, unsigned char *out, const aes_context *context)
{
    const int rounds = context->rounds;
    if (!rounds)
        return 255;
    const unsigned char *schedule = context->keySchedule;
    unsigned char state[BlockSize];
    copy_and_key(state, in, schedule);
    for (int round = 1; round < rounds; ++round) {
        mix_sub_columns(state);
        add_round_key(state, schedule + round * BlockSize);
    }
    shift_sub_rows(state);
    copy_and_key(out, state, schedule + rounds * BlockSize);
    return 0;
}

// Uses the encryption schedule from its end to its start: with 10 rounds, key 10 first, then 9
// down to 1, and key 0 last.
quint8 BigAES::aes_decrypt(const unsigned char *in, unsigned char *out, const aes_context *context)
{
    const int rounds = context->rounds;
    if (!rounds)
        return 255;
    const unsigned char *schedule = context->keySchedule;
    unsigned char state[BlockSize];
    copy_and_key(state, in, schedule + rounds * BlockSize);
    inv_shift_sub_rows(state);
    for (int round = rounds - 1; round > 0; --round) {
        add_round_key(state, schedule + round * BlockSize);
        inv_mix_sub_columns(state);
    }
    copy_and_key(out, state, schedule);
    return 0;
}

// Returns 0, or 1 when length is not a whole number of blocks or the context has no rounds. On
// success with at least one block, iv holds the last cipher block.
int BigAES::aes_cbc_encrypt(const unsigned char *in, unsigned char *out, int length,
                            unsigned char *iv, const aes_context *context)
{
    if (length % BlockSize)
        return 1;
    for (int offset = 0; offset < length; offset += BlockSize) {
        xor_block(iv, in + offset);
        if (aes_encrypt(iv, iv, context))
            return 1;
        std::memcpy(out + offset, iv, BlockSize);
    }
    return 0;
}

int BigAES::aes_cbc_decrypt(const unsigned char *in, unsigned char *out, int length,
                            unsigned char *iv, const aes_context *context)
{
    if (length % BlockSize)
        return 1;
    unsigned char block[BlockSize];
    for (int offset = 0; offset < length; offset += BlockSize) {
        // Keeps the cipher block: in and out may be the same buffer.
        std::memcpy(block, in + offset, BlockSize);
        if (aes_decrypt(block, out + offset, context))
            return 1;
        // The block cipher only yields plaintext XORed with the previous cipher block, or with the
        // IV for the first, so that is removed before iv moves on to the current block.
        xor_block(out + offset, iv);
        std::memcpy(iv, block, BlockSize);
    }
    return 0;
}

// fromHex skips characters that are not hex digits, so separators are tolerated; 32 digits give a
// 16-byte key.
QByteArray BigAES::HexStringToByte(const QString &key)
{
    return QByteArray::fromHex(key.toLatin1());
}

// Appends 1 to 16 bytes, each holding the count: 13 bytes get three bytes of value 3, and a full
// block gets another 16, so there is padding to remove in every case.
void BigAES::AddPadding(QByteArray *data)
{
    const int count = BlockSize - data->size() % BlockSize;
    data->append(count, char(count));
}

// Leaves the data untouched and returns false unless the tail is well-formed padding.
bool BigAES::RemovePadding(QByteArray *data)
{
    if (data->isEmpty())
        return false;
    const int count = quint8(data->back());
    // The size test also keeps the loop below from starting at a negative index.
    if (count < 1 || count > BlockSize || count > data->size())
        return false;
    for (int i = data->size() - count; i < data->size(); ++i) {
        if (quint8(data->at(i)) != count)
            return false;
    }
    data->chop(count);
    return true;
}

// dest must have room for src.size() bytes; no terminator is added.
void BigAES::QByteArrayToUCharArray(const QByteArray &src, unsigned char *dest)
{
    std::memcpy(dest, src.constData(), size_t(src.size()));
}

QByteArray BigAES::UCharArrayToQByteArray(const unsigned char *src, int length)
{
    return QByteArray(reinterpret_cast<const char *>(src), length);
}

// Creates a fresh 16-byte IV for each call, so the same data and key normally give different
// output. The IV travels at the front of the result, where the Decrypt overload without an IV
// parameter looks for it.
QByteArray BigAES::Encrypt(const QByteArray &data, const QByteArray &key)
{
    if (data.isEmpty()) {
        qDebug("BigAES::Encrypt(..): cannot encrypt empty input");
        return QByteArray();
    }
    // A version-4 UUID: 122 random bits.
    return Encrypt(data, key, QUuid::createUuid().toRfc4122());
}

// Returns the IV followed by the ciphertext, or an empty array when an argument is rejected. 20
// bytes of data are padded to 32 and give 48 bytes.
QByteArray BigAES::Encrypt(const QByteArray &data, const QByteArray &key, const QByteArray &iv)
{
    if (data.isEmpty()) {
        qDebug("BigAES::Encrypt(...): cannot encrypt empty input");
        return QByteArray();
    }
    if (!isValidKeySize(key.size())) {
        qDebug("BigAES::Encrypt(): INVALID KEYSIZE");
        return QByteArray();
    }
    if (iv.size() != BlockSize) {
        qDebug("BigAES::Encrypt(): INVALID IVSIZE");
        return QByteArray();
    }
    QByteArray padded = data;
    AddPadding(&padded);

    aes_context context;
    std::vector<unsigned char> keyBytes(size_t(key.size()));
    QByteArrayToUCharArray(key, keyBytes.data());
    aes_set_key(keyBytes.data(), key.size() * 8, &context);

    QByteArray result = iv;
    // Padding was added once to the whole data, so only the last segment carries it. SegmentSize
    // has to be a multiple of BlockSize, as aes_cbc_encrypt refuses partial blocks.
    for (int offset = 0; offset < padded.size(); offset += SegmentSize) {
        const QByteArray segment = padded.mid(offset, SegmentSize);
        std::vector<unsigned char> chain(BlockSize);
        std::vector<unsigned char> in(size_t(segment.size()));
        std::vector<unsigned char> out(size_t(segment.size()));
        // The chain restarts from the IV in every segment, and Decrypt does the same. Changing
        // this or SegmentSize on one side only makes longer data unreadable.
        QByteArrayToUCharArray(iv, chain.data());
        QByteArrayToUCharArray(segment, in.data());
        aes_cbc_encrypt(in.data(), out.data(), segment.size(), chain.data(), &context);
        result.append(UCharArrayToQByteArray(out.data(), segment.size()));
    }
    return result;
}

// Splits off the leading IV. Input of 16 bytes or fewer leaves nothing to decrypt and is rejected
// by the other overload.
QByteArray BigAES::Decrypt(const QByteArray &data, const QByteArray &key, bool *ok)
{
    if (ok)
        *ok = false;
    if (data.isEmpty()) {
        qDebug("BigAES::Decrypt(..): cannot decrypt empty input");
        return QByteArray();
    }
    return Decrypt(data.mid(BlockSize), key, data.left(BlockSize), ok);
}

// Expects data without the IV in front. ok may be null; it becomes true only at the very end, and
// it is what tells a failure from a valid message that is empty after unpadding.
QByteArray BigAES::Decrypt(const QByteArray &data, const QByteArray &key, const QByteArray &iv,
                           bool *ok)
{
    if (ok)
        *ok = false;
    if (data.isEmpty()) {
        qDebug("BigAES::Decrypt(...): cannot decrypt empty input");
        return QByteArray();
    }
    if (!isValidKeySize(key.size())) {
        qDebug("BigAES::Decrypt(): INVALID KEYSIZE");
        return QByteArray();
    }
    if (iv.size() != BlockSize) {
        qDebug("BigAES::Decrypt(): INVALID IVSIZE");
        return QByteArray();
    }
    if (data.size() % BlockSize) {
        qDebug("BigAES::Decrypt(): INVALID DATASIZE");
        return QByteArray();
    }

    aes_context context;
    std::vector<unsigned char> keyBytes(size_t(key.size()));
    QByteArrayToUCharArray(key, keyBytes.data());
    aes_set_key(keyBytes.data(), key.size() * 8, &context);

    QByteArray plain;
    plain.reserve(data.size());
    for (int offset = 0; offset < data.size(); offset += SegmentSize) {
        const QByteArray segment = data.mid(offset, SegmentSize);
        std::vector<unsigned char> chain(BlockSize);
        std::vector<unsigned char> in(size_t(segment.size()));
        std::vector<unsigned char> out(size_t(segment.size()));
        QByteArrayToUCharArray(iv, chain.data());
        QByteArrayToUCharArray(segment, in.data());
        if (aes_cbc_decrypt(in.data(), out.data(), segment.size(), chain.data(), &context)) {
            qDebug("BigAES::Decrypt(): INVALID DATASIZE");
            return QByteArray();
        }
        plain.append(UCharArrayToQByteArray(out.data(), segment.size()));
    }
    // Done after the segments are joined, because the padding sits at the end of the whole
    // message.
    if (!RemovePadding(&plain)) {
        qDebug("BigAES::Decrypt(): INVALID PADDING");
        return QByteArray();
    }
    if (ok)
        *ok = true;
    return plain;
}
