/*
 * Tests a logger that hooks into Qt's message handler chain, emits each captured message as a
 * signal and passes it on to the handler it replaced. Two recording handlers stand in for the
 * console and for another part of the program, and their lists show which handler a message
 * reached. A recording handler must be in place before a logger is constructed, since the logger
 * passes messages on to whatever it replaced. The program also runs itself as a child process for
 * the case that ends in a fatal error.
 */
#include <QtCore/qcoreapplication.h>
#include <QtCore/qthread.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include "logger.h"
#include "processrunner.h"

namespace {

QStringList recorded;
void recordingHandler(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    recorded.append(msg);
}

QStringList foreignRecorded;
void foreignHandler(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    foreignRecorded.append(msg);
}

// Qt has no getter for the installed handler, so this swaps in the default one, takes the returned
// pointer and puts it back at once. A message logged between the two calls would go to the default
// handler.
QtMessageHandler currentHandler()
{
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    return current;
}

} // namespace

class tst_Logger : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void capturesAndPassesOn_data();
    void capturesAndPassesOn();
    void disablingRestoresHandler();
    void enablingAgainAfterReplacement();
    void disablingKeepsForeignHandler();
    void messagesFromOtherThreadsAreQueued();
    void loggingWhileDeliveringDoesNotRecurse();
    void secondLoggerIsFatal();

private:
    QtMessageHandler m_testHandler = nullptr;
};

// QtTest calls this before each test function and each data row, so the lists start empty for all
// four message types.
void tst_Logger::init()
{
    recorded.clear();
    foreignRecorded.clear();
    m_testHandler = qInstallMessageHandler(recordingHandler);
}

void tst_Logger::cleanup()
{
    // Puts QtTest's own handler back whatever the test left installed, such as foreignHandler.
    qInstallMessageHandler(m_testHandler);
}

void tst_Logger::capturesAndPassesOn_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("debug") << int(QtDebugMsg);
    QTest::newRow("info") << int(QtInfoMsg);
    QTest::newRow("warning") << int(QtWarningMsg);
    QTest::newRow("critical") << int(QtCriticalMsg);
}

void tst_Logger::capturesAndPassesOn()
{
    QFETCH(int, type);
    Logger logger;
    QVERIFY(logger.isEnabled());
    QCOMPARE(Logger::instance(), &logger);
    QSignalSpy spy(&logger, &Logger::message);

    switch (type) {
    case QtDebugMsg:
        qDebug("x<y");
        break;
    case QtInfoMsg:
        qInfo("x<y");
        break;
    case QtWarningMsg:
        qWarning("x<y");
        break;
    default:
        qCritical("x<y");
        break;
    }

    // Logger and caller share a thread, so the signal has already arrived when the logging call
    // returns.
    QCOMPARE(spy.count(), 1);
    const QList<QVariant> arguments = spy.takeFirst();
    QCOMPARE(arguments.at(0).toInt(), type);
    QCOMPARE(arguments.at(1).toString(), QStringLiteral("x<y"));
    QVERIFY(arguments.at(2).toUrl().isEmpty());
    QCOMPARE(arguments.at(3).toInt(), -1);
    QCOMPARE(arguments.at(4).toInt(), -1);
    // The console (the handler installed before) still gets the message.
    QCOMPARE(recorded, QStringList {QStringLiteral("x<y")});
}

void tst_Logger::disablingRestoresHandler()
{
    Logger logger;
    QVERIFY(currentHandler() != recordingHandler);
    logger.setEnabled(false);
    QVERIFY(currentHandler() == recordingHandler);

    QSignalSpy spy(&logger, &Logger::message);
    qWarning("after");
    QCOMPARE(spy.count(), 0);
    QCOMPARE(recorded, QStringList {QStringLiteral("after")});

    logger.setEnabled(true);
    qWarning("again");
    QCOMPARE(spy.count(), 1);
}

void tst_Logger::enablingAgainAfterReplacement()
{
    Logger logger;
    QSignalSpy spy(&logger, &Logger::message);

    // Another part of the program installs its own handler, as System does.
    qInstallMessageHandler(foreignHandler);
    qWarning("lost");
    QCOMPARE(spy.count(), 0);

    // Nothing turned the logger off here, so this call must install its handler again although the
    // logger was not disabled.
    logger.setEnabled(true);
    qWarning("captured");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("captured"));
    QCOMPARE(foreignRecorded, (QStringList {QStringLiteral("lost"), QStringLiteral("captured")}));

    // The handler it replaced this time is the one put back.
    logger.setEnabled(false);
    QVERIFY(currentHandler() == foreignHandler);
}

void tst_Logger::disablingKeepsForeignHandler()
{
    {
        Logger logger;
        qInstallMessageHandler(foreignHandler);
        logger.setEnabled(false);
        QVERIFY(currentHandler() == foreignHandler);
    }
    // Destroying the logger must leave the foreign handler alone too, not only disabling it.
    QVERIFY(currentHandler() == foreignHandler);
}

class LoggingThread : public QThread
{
protected:
    void run() override { qWarning("from the worker"); }
};

void tst_Logger::messagesFromOtherThreadsAreQueued()
{
    Logger logger;
    // Lives in the test's thread, so a signal emitted from the worker is queued to it and the
    // lambda can write the locals without a lock.
    QObject receiver;
    QThread *deliveredOn = nullptr;
    QString delivered;
    connect(&logger, &Logger::message, &receiver, [&](int, const QString &msg) {
        deliveredOn = QThread::currentThread();
        delivered = msg;
    });

    LoggingThread thread;
    thread.start();
    QVERIFY(thread.wait(5000));
    // wait() ran no event loop, so the queued call is still pending; QTRY_COMPARE processes events
    // until it arrives.
    QTRY_COMPARE(delivered, QStringLiteral("from the worker"));
    QCOMPARE(deliveredOn, QThread::currentThread());
}

void tst_Logger::loggingWhileDeliveringDoesNotRecurse()
{
    Logger logger;
    int deliveries = 0;
    connect(&logger, &Logger::message, this, [&deliveries](int, const QString &) {
        ++deliveries;
        qWarning("while delivering");
    });

    // The nested warning appears in neither check: deliveries stays at 1 and recorded holds just
    // "first".
    qWarning("first");
    // Output made while a message is delivered goes straight to the console.
    QCOMPARE(deliveries, 1);
    QCOMPARE(recorded, QStringList {QStringLiteral("first")});
}

void tst_Logger::secondLoggerIsFatal()
{
    // A fatal message ends the process, so a second copy of this executable takes the hit and its
    // error output is read.
    const ProcessResult result = ProcessRunner::run(QCoreApplication::applicationFilePath(),
                                                    {QStringLiteral("--second-logger")});
    QVERIFY(result.started);
    QVERIFY(result.finished);
    QVERIFY(result.exitCode != 0 || !result.standardError.isEmpty());
    QVERIFY2(result.standardError.contains("Cannot create more than one Logger"),
             result.standardError.constData());
}

int main(int argc, char *argv[])
{
    // Handled before QTest::qExec, which would reject the unknown option.
    if (argc > 1 && qstrcmp(argv[1], "--second-logger") == 0) {
        QCoreApplication app(argc, argv);
        Logger first;
        // Turned off but still alive, so the second logger fails because an instance exists, not
        // because a handler is installed.
        first.setEnabled(false);
        Logger second;
        return 0;
    }
    QCoreApplication app(argc, argv);
    tst_Logger test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logger.moc"
