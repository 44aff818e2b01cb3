/*
 * Tests how a device model and manufacturer are worked out from the text of /proc/cpuinfo. The
 * parsing functions take the text as an argument, so the table in parse_data() can feed them
 * samples of other machines, while readText() is tested on files of its own. The last test joins
 * the two steps and compares the answers for the running machine with a fresh read and parse.
 */
#include "cpuinfo.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtTest/qtest.h>

class tst_CpuInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void readsUpToFirstZeroByte();
    void missingFileIsEmptyText();
    void answersAreCached();
};

void tst_CpuInfo::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("manufacturer");

    const QString pi4 = QStringLiteral("processor\t: 0\nBogoMIPS\t: 108.00\n"
                                       "Features\t: fp asimd evtstrm crc32 cpuid\n"
                                       "CPU implementer\t: 0x41\n\n"
                                       "Hardware\t: BCM2835\nRevision\t: c03111\n"
                                       "Serial\t\t: 10000000abcdef01\n"
                                       "Model\t\t: Raspberry Pi 4 Model B Rev 1.1\n");
    // The maker's name moves to the other column, "Model" is dropped with the spaces around it,
    // and the revision is cut off: "Raspberry Pi 4 Model B Rev 1.1" becomes "Pi 4B".
    QTest::newRow("Raspberry Pi 4") << pi4 << "Pi 4B"
                                    << "Raspberry";
    QTest::newRow("Raspberry Pi 3 B+")
            << "Hardware\t: BCM2835\nModel\t\t: Raspberry Pi 3 Model B Plus Rev 1.3\n"
            << "Pi 3B Plus"
            << "Raspberry";
    // Without the word "Model" in the name there is nothing to join, and the text needs no newline
    // at its end.
    QTest::newRow("Raspberry Pi Zero W") << "Model\t\t: Raspberry Pi Zero W Rev 1.1"
                                         << "Pi Zero W"
                                         << "Raspberry";
    // Only the revision itself is cut out, so a line after it stays in the result; the final
    // newline goes.
    QTest::newRow("revision line not last")
            << "Model\t\t: Raspberry Pi 2 Model B Rev 1.1\nExtra\t: x\n"
            << "Pi 2B\nExtra\t: x"
            << "Raspberry";
    // Neither the vendor_id nor the "model name" line counts as an answer.
    QTest::newRow("desktop processor")
            << "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM)\n"
            << "unknown"
            << "unknown";
    QTest::newRow("Raspberry without the colon marker") << "Model: RaspberryPi 4"
                                                        << "unknown"
                                                        << "unknown";
    QTest::newRow("empty") << QString() << "unknown"
                           << "unknown";
}

void tst_CpuInfo::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, model);
    QFETCH(QString, manufacturer);
    QCOMPARE(CpuInfo::modelFromText(text), model);
    QCOMPARE(CpuInfo::manufacturerFromText(text), manufacturer);
}

void tst_CpuInfo::readsUpToFirstZeroByte()
{
    const QString path = QDir::temp().filePath(QStringLiteral("tst_cpuinfo.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 39 bytes up to the newline, the zero byte and 4 bytes of "tail" make 44.
    file.write(QByteArray("Model\t: Raspberry Pi 4 Model B Rev 1.1\n\0tail", 44));
    file.close();
    QCOMPARE(CpuInfo::readText(path), QStringLiteral("Model\t: Raspberry Pi 4 Model B Rev 1.1\n"));
    QCOMPARE(CpuInfo::modelFromText(CpuInfo::readText(path)), QStringLiteral("Pi 4B"));
    QFile::remove(path);
}

void tst_CpuInfo::missingFileIsEmptyText()
{
    // A null and an empty QString compare equal, so either one passes.
    QCOMPARE(CpuInfo::readText(QStringLiteral("/nonexistent/cpuinfo")), QString());
    QCOMPARE(CpuInfo::modelFromText(CpuInfo::readText(QStringLiteral("/nonexistent/cpuinfo"))),
             QStringLiteral("unknown"));
}

void tst_CpuInfo::answersAreCached()
{
    // This machine's answer, whatever it is, is the same on every call and matches the parser.
    const QString model = CpuInfo::deviceModel();
    QCOMPARE(model, CpuInfo::modelFromText(CpuInfo::readText(QStringLiteral("/proc/cpuinfo"))));
    QCOMPARE(CpuInfo::deviceModel(), model);
    const QString manufacturer = CpuInfo::deviceManufacturer();
    QCOMPARE(manufacturer,
             CpuInfo::manufacturerFromText(CpuInfo::readText(QStringLiteral("/proc/cpuinfo"))));
    QCOMPARE(CpuInfo::deviceManufacturer(), manufacturer);
}

QTEST_GUILESS_MAIN(tst_CpuInfo)
#include "tst_cpuinfo.moc"
