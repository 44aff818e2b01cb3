/*
 * Runs the keychain's file store on a real temporary folder and checks backend choice, round
 * trips, access bits, damaged input, separate scopes and a log free of secret values.
 * initTestCase() takes away the session bus and moves the standard paths to test locations, which
 * the tests on default paths depend on. The others share one temporary folder and stay apart by
 * using different file or subfolder names in it. For the log test a message handler collects into
 * a static list while the store both fails and succeeds.
 */
#include "filekeychain.h"
#include "keychain.h"
#include "secretservicekeychain.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

#include <sys/stat.h>

namespace {
// The list is static because a Qt message handler is a plain function pointer and has no object to
// keep state in. It outlives a single test, so its user clears it first.
QStringList &capturedMessages()
{
    static QStringList messages;
    return messages;
}

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages() << message;
}

// Masks the mode down to the nine access bits, so 0100600 for a regular file becomes 0600. A
// failed stat() gives -1, which no masked mode can equal, so a missing file fails the comparison.
int modeOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}
} // namespace

class tst_Keychain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void noSecretServiceWithoutSessionBus();
    void fileBackendChosenWithoutSecretService();
    void roundTrip();
    void fileAndFolderAreOwnerOnly();
    void tightensLooseFileOnWrite();
    void damagedFileIsNotOverwritten();
    void scopesAreSeparate();
    void secretsNeverReachTheLog();

private:
    QTemporaryDir m_dir;
};

void tst_Keychain::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // No session bus: the secret service cannot answer.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Without an address, D-Bus may still look for a socket in the runtime folder. Pointing that
    // at the temporary folder keeps the user's real bus out of reach.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    // From here the default keychain paths lie in Qt's test locations, away from the user's own
    // data.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_Keychain::noSecretServiceWithoutSessionBus()
{
    QVERIFY(!SecretServiceKeychain::isAvailable());
    // An address that nobody listens on does not block either.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            QByteArray("unix:path=") + QFile::encodeName(m_dir.filePath("no-bus")));
    QVERIFY(!SecretServiceKeychain::isAvailable());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void tst_Keychain::fileBackendChosenWithoutSecretService()
{
    const std::unique_ptr<Keychain> keychain = Keychain::create(QStringLiteral("com.example.app"));
    auto *file = dynamic_cast<FileKeychain *>(keychain.get());
    QVERIFY(file);
    QCOMPARE(file->filePath(), FileKeychain::defaultPath(QStringLiteral("com.example.app")));
    QVERIFY(file->filePath().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
}

void tst_Keychain::roundTrip()
{
    FileKeychain keychain(m_dir.filePath(QStringLiteral("store/roundtrip.json")));
    QCOMPARE(keychain.read(QStringLiteral("token")), QString());
    // The quote, the backslash and the non-ASCII letter need care in JSON: a store that pasted the
    // text in unescaped would lose them or damage the file.
    QVERIFY(keychain.write(QStringLiteral("token"), QStringLiteral("s3cr\"et\\ü")));
    QVERIFY(keychain.write(QStringLiteral("other"), QStringLiteral("second")));
    QCOMPARE(keychain.read(QStringLiteral("token")), QStringLiteral("s3cr\"et\\ü"));

    // A new object on the same file reads what the first one wrote.
    FileKeychain again(keychain.filePath());
    QCOMPARE(again.read(QStringLiteral("token")), QStringLiteral("s3cr\"et\\ü"));
    QVERIFY(again.write(QStringLiteral("token"), QStringLiteral("replaced")));
    // The first object has already read the old value, so this fails if it answers from a cache
    // instead of the file.
    QCOMPARE(keychain.read(QStringLiteral("token")), QStringLiteral("replaced"));

    QVERIFY(again.remove(QStringLiteral("token")));
    QCOMPARE(keychain.read(QStringLiteral("token")), QString());
    QCOMPARE(keychain.read(QStringLiteral("other")), QStringLiteral("second"));
    // Removing an unknown key counts as success.
    QVERIFY(again.remove(QStringLiteral("never stored")));
}

void tst_Keychain::fileAndFolderAreOwnerOnly()
{
    const QString path = m_dir.filePath(QStringLiteral("modes/keychain.json"));
    FileKeychain keychain(path);
    QVERIFY(keychain.write(QStringLiteral("a"), QStringLiteral("b")));
    QCOMPARE(modeOf(path), 0600);
    QCOMPARE(modeOf(QFileInfo(path).absolutePath()), 0700);

    // A folder that others may read is closed again on the next write.
    const QString openFolder = m_dir.filePath(QStringLiteral("open"));
    QVERIFY(QDir().mkpath(openFolder));
    // This is mode 0705; the next write has to take the 5 for others away.
    QVERIFY(QFile::setPermissions(openFolder,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::ReadOther | QFile::ExeOther));
    QVERIFY(FileKeychain(openFolder + QStringLiteral("/k.json"))
                    .write(QStringLiteral("a"), QStringLiteral("b")));
    QCOMPARE(modeOf(openFolder), 0700);
    // No temporary file stays beside it.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("keychain.json")});
}

void tst_Keychain::tightensLooseFileOnWrite()
{
    const QString path = m_dir.filePath(QStringLiteral("loose.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"kept\":\"yes\"}");
    file.close();
    // Mode 0644. The write below must tighten it to 0600 and still keep the value that was there.
    QVERIFY(QFile::setPermissions(
            path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    FileKeychain keychain(path);
    QVERIFY(keychain.write(QStringLiteral("new"), QStringLiteral("value")));
    QCOMPARE(modeOf(path), 0600);
    QCOMPARE(keychain.read(QStringLiteral("kept")), QStringLiteral("yes"));
}

void tst_Keychain::damagedFileIsNotOverwritten()
{
    const QString path = m_dir.filePath(QStringLiteral("damaged.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    file.close();
    FileKeychain keychain(path);
    // The text must match in full, and QtTest fails the test if the message never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Warning: keychain file is damaged: ") + path));
    QVERIFY(!keychain.write(QStringLiteral("a"), QStringLiteral("b")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("{not json"));
}

void tst_Keychain::scopesAreSeparate()
{
    FileKeychain first(FileKeychain::defaultPath(QStringLiteral("com.example.first")));
    // The slash in this name must not open a subfolder: both files have to lie side by side in one
    // folder.
    FileKeychain second(FileKeychain::defaultPath(QStringLiteral("com.example/second")));
    QVERIFY(first.filePath() != second.filePath());
    QCOMPARE(QFileInfo(second.filePath()).dir(), QFileInfo(first.filePath()).dir());
    QVERIFY(first.write(QStringLiteral("id"), QStringLiteral("one")));
    QCOMPARE(second.read(QStringLiteral("id")), QString());
}

void tst_Keychain::secretsNeverReachTheLog()
{
    const QString secret = QStringLiteral("very-secret-value-4711");
    capturedMessages().clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);

    // A store whose folder cannot be created: every write fails and warns.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile block(blocker);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    // The parent is a regular file, so no folder can be made below it, whatever rights the test
    // runs with.
    FileKeychain broken(blocker + QStringLiteral("/sub/keychain.json"));
    const bool written = broken.write(QStringLiteral("id"), secret);
    broken.read(QStringLiteral("id"));
    broken.remove(QStringLiteral("id"));

    // A message on success could give the value away just as well, so a working store is run too.
    FileKeychain working(m_dir.filePath(QStringLiteral("log/keychain.json")));
    working.write(QStringLiteral("id"), secret);
    working.read(QStringLiteral("id"));

    // The results are judged after the old handler is back, so the report of a failed check is not
    // swallowed by the list.
    qInstallMessageHandler(previous);
    QVERIFY(!written);
    for (const QString &message : qAsConst(capturedMessages()))
        QVERIFY2(!message.contains(secret), qPrintable(message));
}

QTEST_GUILESS_MAIN(tst_Keychain)
#include "tst_keychain.moc"
