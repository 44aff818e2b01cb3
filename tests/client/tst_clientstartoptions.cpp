/*
 * Runs a table of command lines and environment values through ClientStartOptions::parse() and
 * checks the two results of each, the dev-app flag and the server address, which vary
 * independently of each other.
 */
#include <clientstartoptions.h>

#include <QtTest/qtest.h>

class tst_ClientStartOptions : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
};

void tst_ClientStartOptions::parse_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program path
    QTest::addColumn<QByteArray>("env"); // ZN_LC_MODE
    QTest::addColumn<bool>("devApp");
    QTest::addColumn<QString>("url");

    QTest::newRow("nothing") << QStringList {} << QByteArray() << true << "";
    QTest::newRow("switch") << QStringList {"--liveclient-mode"} << QByteArray() << false << "";
    QTest::newRow("url alone") << QStringList {"ws://localhost:1234"} << QByteArray() << true
                               << "ws://localhost:1234";
    QTest::newRow("switch, url") << QStringList {"--liveclient-mode", "ws://localhost:1234"}
                                 << QByteArray() << false << "ws://localhost:1234";
    QTest::newRow("url, switch") << QStringList {"ws://localhost:1234", "--liveclient-mode"}
                                 << QByteArray() << false << "ws://localhost:1234";
    // A later address replaces an earlier one, so port 2 is expected here, not port 1.
    QTest::newRow("last url wins") << QStringList {"ws://localhost:1", "ws://localhost:2"}
                                   << QByteArray() << true << "ws://localhost:2";
    // QUrl lower-cases scheme and host, so a check on the parsed address would accept this row;
    // the empty result expected here holds only if the argument's own text is compared, case
    // included.
    QTest::newRow("upper-case prefix")
            << QStringList {"WS://LOCALHOST:1"} << QByteArray() << true << "";
    QTest::newRow("numeric host") << QStringList {"ws://127.0.0.1:1"} << QByteArray() << true << "";
    QTest::newRow("other host") << QStringList {"ws://example.org:1"} << QByteArray() << true << "";
    QTest::newRow("upper-case switch")
            << QStringList {"--LIVECLIENT-MODE"} << QByteArray() << true << "";
    // The switch counts only as a whole argument: with "=1" appended it leaves dev-app mode on.
    QTest::newRow("switch with value")
            << QStringList {"--liveclient-mode=1"} << QByteArray() << true << "";
    QTest::newRow("env empty") << QStringList {} << QByteArray("") << true << "";
    // The value is not read as a number or boolean: "0" turns dev-app mode off just as "yes" does,
    // while an empty value acts like an unset one.
    QTest::newRow("env zero") << QStringList {} << QByteArray("0") << false << "";
    QTest::newRow("env and url") << QStringList {"ws://localhost:9"} << QByteArray("yes") << false
                                 << "ws://localhost:9";
}

void tst_ClientStartOptions::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, env);
    QFETCH(bool, devApp);
    QFETCH(QString, url);
    const ClientStartOptions options
            = ClientStartOptions::parse(QStringList {"/usr/bin/ZentoLiveClient"} + arguments, env);
    QCOMPARE(options.devApp, devApp);
    // An empty QUrl gives an empty string, so rows with "" check that no address was taken.
    QCOMPARE(options.serverUrl.toString(), url);
}

QTEST_GUILESS_MAIN(tst_ClientStartOptions)
#include "tst_clientstartoptions.moc"
