/*
 * Checks BigAES in both directions against the openssl program, and its single-block functions
 * against published vectors. What BigAES::Encrypt returns is the 16-byte initialisation vector
 * followed by padded CBC cipher text, so the tests cut its output at byte 16 to hand the two parts
 * to openssl. Inputs and keys come from small generators and are the same on every run. Other
 * tests feed damaged cipher text and keys or vectors of wrong length, where an empty result and a
 * false flag are expected. The openssl helper works in a temporary folder that initTestCase()
 * checks first.
 */
#include <aes.h>

#include <opensslenc.h>
#include <processrunner.h>

#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

// BigAES against the openssl command line as an independent implementation.
class tst_BigAES : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fipsVectors_data();
    void fipsVectors();
    void opensslDecrypts_data();
    void opensslDecrypts();
    void decryptsOpenssl_data();
    void decryptsOpenssl();
    void badCipherText_data();
    void badCipherText();
    void badKeyOrIv_data();
    void badKeyOrIv();
    void freshInitialisationVector();
    void segmentsChainFromInitialisationVector();

private:
    // Runs "openssl enc" on input; the result is empty when openssl failed.
    QByteArray openssl(const QStringList &options, const QByteArray &key, const QByteArray &iv,
                       const QByteArray &input, bool *ok);
    // Shared by both openssl directions, so they run over the same lengths and key sizes.
    void addLengthTable();

    QTemporaryDir m_dir;
};

namespace {
// Bytes run 3, 10, 17 and so on, wrapping at 256: index 36 gives 255 and index 37 gives 6. Since 7
// is odd, the pattern repeats only after 256 bytes, so neighbouring blocks differ and a swapped or
// repeated block shows up.
QByteArray testData(int length)
{
    QByteArray data(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        data[i] = char((i * 7 + 3) & 0xff);
    return data;
}

// Letters from 'A' on, starting over after 26. It also makes the invalid lengths for the tests of
// bad keys, so it does not check size.
QByteArray keyOfSize(int size)
{
    QByteArray key(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        key[i] = char('A' + i % 26);
    return key;
}

const QByteArray fixedIv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
} // namespace

// Qt Test runs this before the other tests and skips them when it fails, so a missing openssl
// gives this one message instead of a failure in each comparison.
void tst_BigAES::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const ProcessResult version
            = ProcessRunner::run(QStringLiteral("openssl"), {QStringLiteral("version")});
    QVERIFY2(version.started && version.exitCode == 0,
             "openssl is missing: run scripts/install-deps.sh");
}

QByteArray tst_BigAES::openssl(const QStringList &options, const QByteArray &key,
                               const QByteArray &iv, const QByteArray &input, bool *ok)
{
    // The cipher follows from the key: 16 bytes give 128 and so -aes-128-cbc. Callers therefore
    // have to pass 16, 24 or 32 bytes. The key goes to -K as hex and is used as it is, not derived
    // from a password.
    const QString cipher = QStringLiteral("-aes-%1-cbc").arg(key.size() * 8);
    return runOpensslEnc(
            m_dir.path(),
            QStringList {cipher} + options
                    + QStringList {QStringLiteral("-K"), QString::fromLatin1(key.toHex()),
                                   QStringLiteral("-iv"), QString::fromLatin1(iv.toHex())},
            input, ok);
}

void tst_BigAES::fipsVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("cipher");

    // FIPS-197 appendix C; plain text 00112233445566778899aabbccddeeff.
    QTest::newRow("AES-128") << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f")
                             << QByteArray::fromHex("69c4e0d86a7b0430d8cdb78070b4c55a");
    QTest::newRow("AES-192") << QByteArray::fromHex(
            "000102030405060708090a0b0c0d0e0f1011121314151617")
                             << QByteArray::fromHex("dda97ca4864cdfe06eaf70a0ec0d7191");
    QTest::newRow("AES-256") << QByteArray::fromHex(
            "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f")
                             << QByteArray::fromHex("8ea2b7ca516745bfeafc49904b496089");
}

void tst_BigAES::fipsVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, cipher);
    const QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");

    // The key size is given in bits here, while Encrypt() and Decrypt() take it from the length of
    // the key. A return value of 0 means success.
    BigAES::aes_context context;
    QCOMPARE(BigAES::aes_set_key(reinterpret_cast<const unsigned char *>(key.constData()),
                                 key.size() * 8, &context),
             quint8(0));
    // One bare block, with no vector, chaining or padding, which is the form the vectors are given
    // in.
    unsigned char out[16];
    QCOMPARE(BigAES::aes_encrypt(reinterpret_cast<const unsigned char *>(plain.constData()), out,
                                 &context),
             quint8(0));
    QCOMPARE(BigAES::UCharArrayToQByteArray(out, 16).toHex(), cipher.toHex());
    unsigned char back[16];
    QCOMPARE(BigAES::aes_decrypt(out, back, &context), quint8(0));
    QCOMPARE(BigAES::UCharArrayToQByteArray(back, 16).toHex(), plain.toHex());

    // A context without a valid key enciphers nothing.
    QCOMPARE(BigAES::aes_set_key(reinterpret_cast<const unsigned char *>(key.constData()), 120,
                                 &context),
             quint8(255));
    // The context held a valid key until the 120-bit one was refused. The refusal must leave it
    // unusable instead of letting it go on with the earlier key.
    QCOMPARE(BigAES::aes_encrypt(out, back, &context), quint8(255));
}

void tst_BigAES::addLengthTable()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("keySize");

    for (int keySize : {16, 24, 32}) {
        // The lengths sit around the block limit: nothing, one byte, one short of a block, a full
        // block, one over, and 1000 bytes, which are 62 blocks and 8 bytes. With three key sizes
        // this makes 18 rows.
        for (int length : {0, 1, 15, 16, 17, 1000}) {
            const QByteArray name
                    = QByteArray::number(length) + " bytes, AES-" + QByteArray::number(keySize * 8);
            QTest::newRow(name.constData()) << length << keySize;
        }
    }
}

void tst_BigAES::opensslDecrypts_data()
{
    addLengthTable();
}

void tst_BigAES::opensslDecrypts()
{
    QFETCH(int, length);
    QFETCH(int, keySize);
    const QByteArray data = testData(length);
    const QByteArray key = keyOfSize(keySize);

    if (length == 0) {
        // Qt Test fails the row if an announced message does not come, so these two lines also
        // check that the messages are given. They have to stand before the calls that cause them.
        QTest::ignoreMessage(QtDebugMsg, "BigAES::Encrypt(..): cannot encrypt empty input");
        QTest::ignoreMessage(QtDebugMsg, "BigAES::Encrypt(...): cannot encrypt empty input");
    }
    // Worked sizes for the check below: 15 bytes give 16 + 16 = 32, while 16 bytes already need an
    // extra padding block and give 16 + 32 = 48, the same as 17.
    const QByteArray encrypted = BigAES::Encrypt(data, key);
    if (length == 0) {
        // Nothing to encipher: no initialisation vector, no padding block.
        QVERIFY(encrypted.isEmpty());
        QVERIFY(BigAES::Encrypt(data, key, fixedIv).isEmpty());
        return;
    }
    // The initialisation vector, then the data padded to whole blocks (a full block when the
    // length is a multiple of 16 already).
    QCOMPARE(encrypted.size(), 16 + (length / 16 + 1) * 16);

    bool ok = false;
    // openssl removes the padding itself and fails if it is malformed, so equal data also shows
    // that BigAES pads the way openssl expects.
    const QByteArray decrypted
            = openssl({QStringLiteral("-d")}, key, encrypted.left(16), encrypted.mid(16), &ok);
    QVERIFY(ok);
    QCOMPARE(decrypted, data);
}

void tst_BigAES::decryptsOpenssl_data()
{
    addLengthTable();
}

void tst_BigAES::decryptsOpenssl()
{
    QFETCH(int, length);
    QFETCH(int, keySize);
    const QByteArray data = testData(length);
    const QByteArray key = keyOfSize(keySize);

    bool ok = false;
    const QByteArray cipher = openssl({QStringLiteral("-e")}, key, fixedIv, data, &ok);
    QVERIFY(ok);

    // The flag matters for length 0: openssl turns empty input into one block of padding, which
    // must decrypt to an empty result with success. The data alone would look the same as a
    // failure.
    bool decrypted = false;
    // Both forms are covered: the vector in front of the cipher text, then the vector as an
    // argument of its own.
    QCOMPARE(BigAES::Decrypt(fixedIv + cipher, key, &decrypted), data);
    QVERIFY(decrypted);
    QCOMPARE(BigAES::Decrypt(cipher, key, fixedIv, &decrypted), data);
    QVERIFY(decrypted);
}

void tst_BigAES::badCipherText_data()
{
    QTest::addColumn<QByteArray>("input"); // initialisation vector and cipher text
    QTest::addColumn<QByteArray>("key");

    const QByteArray key = keyOfSize(16);
    // 40 bytes are padded to 48, and with the vector in front that makes 64 bytes, from which the
    // truncated rows are cut.
    const QByteArray good = BigAES::Encrypt(testData(40), key, fixedIv);

    // With -nopad openssl leaves the plain text as it is, so its last bytes are exactly what
    // Decrypt() finds where it looks for padding. Without padding the input has to be whole
    // blocks, so each of the three is 16 bytes long.
    bool ok = false;
    // Deciphers to a last block whose final byte is 0: no valid padding.
    const QByteArray zeroPad = openssl({QStringLiteral("-e"), QStringLiteral("-nopad")}, key,
                                       fixedIv, QByteArray(16, '\0'), &ok);
    QVERIFY(ok);
    // Last byte 3, but the byte before it is 2.
    const QByteArray mixedPad = openssl({QStringLiteral("-e"), QStringLiteral("-nopad")}, key,
                                        fixedIv, QByteArray(13, 'x') + "\x02\x02\x03", &ok);
    QVERIFY(ok);
    // Last byte 17: more than a block.
    const QByteArray longPad = openssl({QStringLiteral("-e"), QStringLiteral("-nopad")}, key,
                                       fixedIv, QByteArray(16, '\x11'), &ok);
    QVERIFY(ok);

    // A key of valid length that differs from the right one in its last byte, 'z' instead of 'P'.
    // Data, key and vector are fixed, so the wrong plain text and its ending are the same on each
    // run.
    QTest::newRow("wrong key") << good << keyOfSize(15) + 'z';
    QTest::newRow("truncated by a byte") << good.chopped(1) << key;
    QTest::newRow("truncated inside the vector") << good.left(10) << key;
    // A vector with no block behind it is an error, unlike encrypted empty data, which still has
    // its padding block.
    QTest::newRow("vector only") << good.left(16) << key;
    QTest::newRow("empty") << QByteArray() << key;
    QTest::newRow("padding byte 0") << fixedIv + zeroPad << key;
    QTest::newRow("inconsistent padding") << fixedIv + mixedPad << key;
    QTest::newRow("padding longer than a block") << fixedIv + longPad << key;
    QTest::newRow("key of 15 bytes") << good << keyOfSize(15);
}

void tst_BigAES::badCipherText()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, key);

    // Starts as true so that a Decrypt() that fails without setting the flag is noticed.
    bool ok = true;
    QVERIFY(BigAES::Decrypt(input, key, &ok).isEmpty());
    QVERIFY(!ok);
}

void tst_BigAES::badKeyOrIv_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("iv");

    QTest::newRow("key of 15 bytes") << keyOfSize(15) << fixedIv;
    QTest::newRow("key of 33 bytes") << keyOfSize(33) << fixedIv;
    QTest::newRow("empty key") << QByteArray() << fixedIv;
    QTest::newRow("vector of 17 bytes") << keyOfSize(16) << fixedIv + 'x';
    QTest::newRow("vector of 15 bytes") << keyOfSize(16) << fixedIv.left(15);
}

void tst_BigAES::badKeyOrIv()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, iv);

    // Encrypt() is given no flag here, so the empty result is the sign of failure. The 20 bytes of
    // data rule out that it is empty just because there was nothing to encrypt.
    QVERIFY(BigAES::Encrypt(testData(20), key, iv).isEmpty());
    bool ok = true;
    // 32 bytes are two whole blocks, so the length of the input gives no reason to refuse it.
    QVERIFY(BigAES::Decrypt(QByteArray(32, 'c'), key, iv, &ok).isEmpty());
    QVERIFY(!ok);
}

void tst_BigAES::freshInitialisationVector()
{
    const QByteArray data = testData(33);
    const QByteArray key = keyOfSize(32);
    const QByteArray first = BigAES::Encrypt(data, key);
    const QByteArray second = BigAES::Encrypt(data, key);

    QVERIFY(first.left(16) != second.left(16));
    // Data and key are the same in both calls, so the cipher text can differ only through the
    // vector.
    QVERIFY(first.mid(16) != second.mid(16));
    for (const QByteArray &encrypted : {first, second}) {
        // Version-4 UUID: version nibble 4, RFC 4122 variant bits 10.
        QCOMPARE(quint8(encrypted.at(6)) >> 4, 4);
        // The two top bits of byte 8: for 0xa7 the shift by 6 gives 2. The check above does the
        // same with the upper half of byte 6, where 0x4c gives 4.
        QCOMPARE(quint8(encrypted.at(8)) >> 6, 2);
        bool ok = false;
        QCOMPARE(BigAES::Decrypt(encrypted, key, &ok), data);
        QVERIFY(ok);
    }
}

void tst_BigAES::segmentsChainFromInitialisationVector()
{
    // One byte more than a segment, so a second segment is needed that holds a single byte and its
    // padding. Hence the size below: vector, full segment, one block.
    const QByteArray data = testData(BigAES::SegmentSize + 1);
    const QByteArray key = keyOfSize(16);
    const QByteArray encrypted = BigAES::Encrypt(data, key, fixedIv);
    QCOMPARE(encrypted.size(), 16 + BigAES::SegmentSize + 16);

    bool ok = false;
    // The chain starts again from the vector at each segment, so openssl has to encrypt the two
    // parts in separate runs with the same vector. The first runs with -nopad because padding is
    // added just at the end of the whole data; the second pads its one byte to 16.
    const QByteArray firstSegment = openssl({QStringLiteral("-e"), QStringLiteral("-nopad")}, key,
                                            fixedIv, data.left(BigAES::SegmentSize), &ok);
    QVERIFY(ok);
    const QByteArray lastSegment
            = openssl({QStringLiteral("-e")}, key, fixedIv, data.mid(BigAES::SegmentSize), &ok);
    QVERIFY(ok);
    QVERIFY(encrypted.mid(16, BigAES::SegmentSize) == firstSegment);
    QCOMPARE(encrypted.mid(16 + BigAES::SegmentSize).toHex(), lastSegment.toHex());

    // Decrypt() has to start its chain again at the same place, or the first block of the second
    // segment comes out wrong.
    QVERIFY(BigAES::Decrypt(encrypted, key, &ok) == data);
    QVERIFY(ok);
}

QTEST_GUILESS_MAIN(tst_BigAES)
#include "tst_bigaes.moc"
