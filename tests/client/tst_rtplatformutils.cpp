/*
 * Checks a shared RTPlatformUtils object and the static text builders next to it against values
 * taken from Qt. Qt Test runs the private slots in declaration order within one process, so the
 * object made by the first slot is the one the later slots get from instance(). The text builders
 * are fed from a table, while the facts and the device id are compared with QCoreApplication,
 * QSysInfo and QNetworkInterface at run time.
 */
#include <instancefromthreads.h>
#include <rtplatformutils.h>

#include <QtCore/qsysinfo.h>
#include <QtNetwork/qnetworkinterface.h>
#include <QtTest/qtest.h>

class tst_RTPlatformUtils : public QObject
{
    Q_OBJECT
private slots:
    void instanceFromThreads(); // first: it must create the instance
    void prettyString_data();
    void prettyString();
    void applicationFacts();
    void deviceUuid();
};

void tst_RTPlatformUtils::instanceFromThreads()
{
    verifyInstanceFromThreads<RTPlatformUtils>();
}

void tst_RTPlatformUtils::prettyString_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("productVersion");
    QTest::addColumn<QString>("architecture");
    QTest::addColumn<QString>("pretty");
    QTest::addColumn<QString>("simple");

    QTest::newRow("debian on x86_64") << "debian"
                                      << "12"
                                      << "x86_64"
                                      << "debian 12 64"
                                      << "Linux 64";
    // An unknown product type is shown as Linux, and an empty version still keeps both separators,
    // hence the two spaces in the expected text.
    QTest::newRow("unknown on i386") << "unknown"
                                     << ""
                                     << "i386"
                                     << "Linux  32"
                                     << "Linux 32";
    // Among these rows just the exact text i386 gives 32; arm counts as 64, so the number is not
    // the real word size of the processor.
    QTest::newRow("unknown on arm") << "unknown"
                                    << "5.10"
                                    << "arm"
                                    << "Linux 5.10 64"
                                    << "Linux 64";
    QTest::newRow("raspbian on arm64") << "raspbian"
                                       << "11"
                                       << "arm64"
                                       << "raspbian 11 64"
                                       << "Linux 64";
    // The comparison is case-sensitive: I386 is not i386 and ends up as 64.
    QTest::newRow("upper-case I386") << "debian"
                                     << "12"
                                     << "I386"
                                     << "debian 12 64"
                                     << "Linux 64";
}

void tst_RTPlatformUtils::prettyString()
{
    QFETCH(QString, productType);
    QFETCH(QString, productVersion);
    QFETCH(QString, architecture);
    QFETCH(QString, pretty);
    QFETCH(QString, simple);

    QCOMPARE(RTPlatformUtils::platformPrettyString(productType, productVersion, architecture),
             pretty);
    QCOMPARE(RTPlatformUtils::simplePlatform(architecture), simple);
}

void tst_RTPlatformUtils::applicationFacts()
{
    // In a full run the object already exists here, so these values show up only if the getters do
    // not keep what they read at construction.
    QCoreApplication::setOrganizationDomain(QStringLiteral("net.example.facts"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    QCoreApplication::setApplicationName(QStringLiteral("Facts"));

    const RTPlatformUtils *utils = RTPlatformUtils::instance();
    QCOMPARE(utils->appId(), QStringLiteral("net.example.facts"));
    QCOMPARE(getBundleIdentifier(), QStringLiteral("net.example.facts"));
    QCOMPARE(utils->appTitle(), QStringLiteral("Facts"));
    QCOMPARE(utils->appVersionCode(), QStringLiteral("1.2.3"));
    QCOMPARE(utils->appVersionName(), QStringLiteral("1.2.3"));
    QCOMPARE(utils->platform(), QSysInfo::productType());
    QCOMPARE(getPlatform(), QSysInfo::productType());
}

void tst_RTPlatformUtils::deviceUuid()
{
    // Stays empty when no interface qualifies, and deviceUuid() must then be empty as well.
    QString expected;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        if (!(networkInterface.flags() & QNetworkInterface::IsLoopBack)
            && !networkInterface.hardwareAddress().isEmpty()) {
            // Qt's own string hash as the reference.
            expected = QString::number(qHash(networkInterface.hardwareAddress(), 0));
            // The first match decides; going on would leave the hash of the last interface in
            // expected.
            break;
        }
    }
    const QString uuid = RTPlatformUtils::instance()->deviceUuid();
    QCOMPARE(uuid, expected);
    QCOMPARE(RTPlatformUtils::instance()->deviceUuid(), uuid);
}

QTEST_MAIN(tst_RTPlatformUtils)
#include "tst_rtplatformutils.moc"
