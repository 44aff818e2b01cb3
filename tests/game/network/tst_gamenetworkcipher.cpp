// The game network's salted AES-256-CBC text format against the openssl command line as an
// independent implementation, both ways, and the cipher object QML uses.
#include <gamenetworkcipher.h>
#include <opensslenc.h>
#include <processrunner.h>
#include <saltedaes.h>

#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

// Runs the same texts through SaltedAes, GameNetworkCipher and a spawned openssl process, so that
// an error made alike in encryption and decryption still shows. QtTest calls each _data method to
// fill the rows for the test of the same name, and both directions share the rows of addTextTable.
// The openssl() helper writes the passphrase into m_dir, which initTestCase checks along with the
// program. The tests for fresh salts, damaged text and background decryption do without openssl.
class tst_GameNetworkCipher : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void opensslDecryptsOurs_data();
    void opensslDecryptsOurs();
    void decryptsOpenssl_data();
    void decryptsOpenssl();
    void knownSaltGivesOpensslText();
    void freshSaltEveryTime();
    void refusesDamagedText_data();
    void refusesDamagedText();
    void backgroundDecryptionAnswersOnce_data();
    void backgroundDecryptionAnswersOnce();

private:
    void addTextTable();
    // Runs "openssl enc" in the salted passphrase format; empty with *ok false when it failed.
    QByteArray openssl(const QStringList &options, const QByteArray &passphrase,
                       const QByteArray &input, bool *ok);

    // Holds the passphrase file, which each openssl() call overwrites, and is deleted with the
    // test object.
    QTemporaryDir m_dir;
};

namespace {
// Gives the same printable text in each run. The remainder lies between 0 and 94, so the
// characters run from space to '~': i = 0 gives 3 and '#', i = 13 gives 94 and '~'. As 7 and 95
// share no factor, all 95 characters occur before the pattern repeats.
QByteArray asciiText(int length)
{
    QByteArray data(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        data[i] = char(' ' + (i * 7 + 3) % 95);
    return data;
}

const QByteArray secret = QByteArrayLiteral("the game's secret");
} // namespace

void tst_GameNetworkCipher::initTestCase()
{
    // A failure in initTestCase makes QtTest skip the remaining tests, so a missing program is
    // reported once and not by each row.
    QVERIFY(m_dir.isValid());
    const ProcessResult version
            = ProcessRunner::run(QStringLiteral("openssl"), {QStringLiteral("version")});
    QVERIFY2(version.started && version.exitCode == 0,
             "openssl is missing: run scripts/install-deps.sh");
}

QByteArray tst_GameNetworkCipher::openssl(const QStringList &options, const QByteArray &passphrase,
                                          const QByteArray &input, bool *ok)
{
    // The passphrase goes through a file, never the command line.
    *ok = false;
    QFile passFile(m_dir.filePath(QStringLiteral("pass")));
    // openssl takes the first line of the file as the passphrase, so the line break is not part of
    // it. A passphrase containing a line break itself would be cut there.
    if (!passFile.open(QIODevice::WriteOnly) || passFile.write(passphrase + '\n') < 0)
        return QByteArray();
    // Closing flushes the buffered text, which the openssl process must find in the file.
    passFile.close();
    // The digest is named because key and IV are derived with it: with openssl's own default the
    // two sides could arrive at different keys.
    return runOpensslEnc(m_dir.path(),
                         QStringList {QStringLiteral("-aes-256-cbc"), QStringLiteral("-md"),
                                      QStringLiteral("md5")}
                                 + options
                                 + QStringList {QStringLiteral("-pass"),
                                                QStringLiteral("file:") + passFile.fileName()},
                         input, ok);
}

void tst_GameNetworkCipher::addTextTable()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("passphrase");
    // The lengths lie around the cipher's 16-byte block. Padding adds between 1 and 16 bytes, so
    // 15 bytes fill one block while 16 need a second one. With 16 bytes of header and salt in
    // front that makes 32 and 48 bytes; the empty text also gives 32.
    for (int length : {0, 1, 15, 16, 17, 100000}) {
        const QByteArray name = QByteArray::number(length) + " bytes";
        QTest::newRow(name.constData()) << asciiText(length) << secret;
    }
    // The cipher object takes QStrings, so these two rows show that text and passphrase pass
    // through it as UTF-8.
    QTest::newRow("non-ASCII text")
            << QStringLiteral("Grüße aus Köln, 東京, ☃ and 🎮").toUtf8() << secret;
    QTest::newRow("non-ASCII passphrase") << QByteArrayLiteral("{\"action\":\"login\"}")
                                          << QStringLiteral("Geheimnis-ÄÖÜ-秘密").toUtf8();
}

void tst_GameNetworkCipher::opensslDecryptsOurs_data()
{
    addTextTable();
}

void tst_GameNetworkCipher::opensslDecryptsOurs()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, passphrase);

    const QByteArray encrypted = SaltedAes::encrypt(text, passphrase);
    // openssl is told with -A to expect the Base64 text on a single line.
    QVERIFY(!encrypted.contains('\n'));
    // The header, the salt and the padded text.
    QCOMPARE(QByteArray::fromBase64(encrypted).size(), 16 + (text.size() / 16 + 1) * 16);
    QVERIFY(QByteArray::fromBase64(encrypted).startsWith("Salted__"));

    bool ok = false;
    const QByteArray decrypted
            = openssl({QStringLiteral("-d"), QStringLiteral("-a"), QStringLiteral("-A")},
                      passphrase, encrypted, &ok);
    QVERIFY(ok);
    QCOMPARE(decrypted, text);

    // The QML-facing object gives the same format for text.
    GameNetworkCipher cipher;
    // The object's result has a salt of its own and differs from the text above, so only the
    // decrypted texts can be compared.
    const QString viaObject
            = cipher.encrypt(QString::fromUtf8(text), QString::fromUtf8(passphrase));
    // openssl() sets ok to false before it does anything, so the true left by the first call
    // cannot hide a failure here.
    const QByteArray decryptedAgain
            = openssl({QStringLiteral("-d"), QStringLiteral("-a"), QStringLiteral("-A")},
                      passphrase, viaObject.toLatin1(), &ok);
    QVERIFY(ok);
    QCOMPARE(decryptedAgain, text);
}

void tst_GameNetworkCipher::decryptsOpenssl_data()
{
    addTextTable();
}

void tst_GameNetworkCipher::decryptsOpenssl()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, passphrase);

    // Without -A openssl breaks the Base64 text into lines, which decryption ignores.
    for (const bool oneLine : {true, false}) {
        QStringList options {QStringLiteral("-e"), QStringLiteral("-a")};
        if (oneLine)
            options << QStringLiteral("-A");
        bool ok = false;
        const QByteArray encrypted = openssl(options, passphrase, text, &ok);
        QVERIFY(ok);
        // Makes sure that both forms are really tried. Without -A even the shortest output, 44
        // characters for the empty text, ends with a line break.
        QCOMPARE(encrypted.contains('\n'), !oneLine);

        bool decrypted = false;
        QCOMPARE(SaltedAes::decrypt(encrypted, passphrase, &decrypted), text);
        QVERIFY(decrypted);

        GameNetworkCipher cipher;
        QCOMPARE(cipher.decrypt(QString::fromLatin1(encrypted), QString::fromUtf8(passphrase)),
                 QVariant(QString::fromUtf8(text)));
    }
}

// A fixed salt makes the output repeatable, so here the encrypted texts themselves are compared,
// not just what they decrypt to.
void tst_GameNetworkCipher::knownSaltGivesOpensslText()
{
    const QByteArray salt = QByteArray::fromHex("0102030405060708");
    const QByteArray text = QByteArrayLiteral("{\"action\":\"get_scores\",\"timestamp\":7}");
    bool ok = false;
    const QByteArray expected
            = openssl({QStringLiteral("-e"), QStringLiteral("-a"), QStringLiteral("-A"),
                       QStringLiteral("-S"), QString::fromLatin1(salt.toHex())},
                      secret, text, &ok);
    QVERIFY(ok);
    // With an explicit salt openssl 3 writes the cipher text without header and salt.
    QByteArray cipherText = QByteArray::fromBase64(expected.trimmed());
    // Eight bytes of header and eight of salt restore the 16 bytes that SaltedAes writes in front.
    // Output that already has them is left as it is.
    if (!cipherText.startsWith("Salted__"))
        cipherText.prepend("Salted__" + salt);
    QCOMPARE(SaltedAes::encrypt(text, secret, salt), cipherText.toBase64());
    // Seven bytes are one short of the salt's size; the result is empty, not a text with a padded
    // salt.
    QVERIFY(SaltedAes::encrypt(text, secret, QByteArray(7, 'x')).isEmpty());
}

// Without a salt argument encrypt chooses one itself. A repeated salt would give two identical
// texts, since everything else is the same.
void tst_GameNetworkCipher::freshSaltEveryTime()
{
    const QByteArray text = QByteArrayLiteral("{\"action\":\"inbox\"}");
    const QByteArray first = SaltedAes::encrypt(text, secret);
    const QByteArray second = SaltedAes::encrypt(text, secret);
    QVERIFY(first != second);
    QCOMPARE(SaltedAes::decrypt(first, secret), text);
    QCOMPARE(SaltedAes::decrypt(second, secret), text);
}

void tst_GameNetworkCipher::refusesDamagedText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("passphrase");

    const QByteArray good = SaltedAes::encrypt("{\"status\":\"success\",\"data\":{}}", secret);
    QTest::newRow("wrong passphrase") << good << QByteArrayLiteral("another game's secret");
    QTest::newRow("empty") << QByteArray() << secret;
    QTest::newRow("not Base64") << QByteArrayLiteral("<html>503 Service Unavailable</html>")
                                << secret;
    QTest::newRow("plain JSON") << QByteArrayLiteral("{\"status\":\"error\"}") << secret;
    // 48 bytes are a whole number of blocks, so only the missing "Salted__" can be the reason for
    // refusal.
    QTest::newRow("no header") << QByteArray(48, 'A').toBase64() << secret;
    // Exactly 16 bytes: header and salt with no block after them, whereas even an empty text
    // encrypts to one block.
    QTest::newRow("header only") << QByteArrayLiteral("Salted__12345678").toBase64() << secret;
    QByteArray cut = QByteArray::fromBase64(good);
    // Cut after decoding, so the Base64 text itself stays well-formed. The 30 characters encrypt
    // to 48 bytes in all, and the remaining 45 no longer end on a block boundary.
    cut.chop(3);
    QTest::newRow("cut short") << cut.toBase64() << secret;
}

void tst_GameNetworkCipher::refusesDamagedText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, passphrase);
    // Starts as true so that the check below proves decrypt has cleared it. The flag matters
    // because an empty result is also the right answer for an encrypted empty text.
    bool ok = true;
    QVERIFY(SaltedAes::decrypt(text, passphrase, &ok).isEmpty());
    QVERIFY(!ok);
    GameNetworkCipher cipher;
    // The QML-facing object has no flag and reports the refusal as a null QVariant.
    QVERIFY(cipher.decrypt(QString::fromLatin1(text), QString::fromUtf8(passphrase)).isNull());
}

void tst_GameNetworkCipher::backgroundDecryptionAnswersOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encryptionDisabled");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("plainText");

    const QString json = QStringLiteral("{\"status\":\"success\",\"data\":{\"name\":\"Jürgen\"}}");
    QTest::newRow("encrypted") << QString::fromLatin1(SaltedAes::encrypt(json.toUtf8(), secret))
                               << false << true << json;
    // With encryption disabled the text is handed back unchanged and counts as a success.
    QTest::newRow("development path") << json << true << true << json;
    QTest::newRow("garbage") << QStringLiteral("garbage ü") << false << false << QString();
}

void tst_GameNetworkCipher::backgroundDecryptionAnswersOnce()
{
    QFETCH(QString, text);
    QFETCH(bool, encryptionDisabled);
    QFETCH(bool, ok);
    QFETCH(QString, plainText);

    GameNetworkCipher cipher;
    // Connected before the job starts, so that its answer cannot be missed.
    QSignalSpy answers(&cipher, &GameNetworkCipher::decrypted);
    const int job = cipher.decryptInBackground(text, QString::fromUtf8(secret), encryptionDisabled);
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 5000);
    // The signal carries the number that decryptInBackground returned, by which a caller can tell
    // the answers of several jobs apart, then success and the text.
    QCOMPARE(answers.at(0).at(0).toInt(), job);
    QCOMPARE(answers.at(0).at(1).toBool(), ok);
    QCOMPARE(answers.at(0).at(2).toString(), plainText);
    // Gives a second answer time to arrive; the first wait ends as soon as there is one.
    QTest::qWait(20);
    QCOMPARE(answers.size(), 1);
}

// The background answer needs an event loop but no display, so a core application is enough.
QTEST_GUILESS_MAIN(tst_GameNetworkCipher)
#include "tst_gamenetworkcipher.moc"
