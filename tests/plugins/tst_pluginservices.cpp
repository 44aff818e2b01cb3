// Service item logic that QML cannot reach: the platform callbacks of the social item, the
// notification records and the prices of the store's product lists.
#include "../../sdk/plugins/push/notificationitem.h"
#include "../../sdk/plugins/social/facebookitem.h"
#include "../../sdk/plugins/social/facebookprofile.h"
#include "../../sdk/plugins/store/storeproductlists.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

// Drives the items directly from C++ with no QML engine, feeding them the maps and values a
// platform callback would deliver and reading the results through getters and signal spies.
class tst_PluginServices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void replacedProfileLivesUntilEventLoop();
    void profileFromMap();
    void sessionStateSignalAfterCall();
    void graphRequestSignals();
    void notificationFromMap();
    void notificationTimestamp_data();
    void notificationTimestamp();
    void micros_data();
    void micros();
};

void tst_PluginServices::replacedProfileLivesUntilEventLoop()
{
    FacebookItem facebook;
    QSignalSpy changed(&facebook, &FacebookItem::profileChanged);
    // QPointer turns null when its object is deleted, so the test can watch the lifetime of each
    // profile without owning it.
    QPointer<FacebookProfile> first = facebook.profile();
    QVERIFY(first);
    // Puts a new profile object in place instead of changing the current one: afterwards the
    // item's profile reads "42" while the first one still has its empty id.
    facebook.setProfileFromMap({{QStringLiteral("id"), QStringLiteral("42")}});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(facebook.profile()->userId(), QStringLiteral("42"));
    // A handler or binding may still read the old profile until control returns.
    QVERIFY(first);
    QCOMPARE(first->userId(), QString());
    QPointer<FacebookProfile> second = facebook.profile();
    facebook.clearProfile();
    QCOMPARE(changed.count(), 2);
    QVERIFY(second);
    // Delivers the pending deferred deletions at once. No event loop runs between the steps of
    // this test, so without this call both old profiles would still exist at the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!second);
    // Clearing leaves a default profile rather than null, so callers can keep reading it: the id
    // is empty and the timezone is -1, which stands for unknown.
    QCOMPARE(facebook.profile()->userId(), QString());
    QCOMPARE(facebook.profile()->timezone(), -1);
}

void tst_PluginServices::profileFromMap()
{
    // The id is given as a number and converted to text, so 42 appears in the picture path as
    // "/42/picture".
    FacebookProfile only42({{QStringLiteral("id"), 42}}, nullptr);
    QCOMPARE(only42.pictureUrl().path(), QStringLiteral("/42/picture"));
    QCOMPARE(only42.pictureUrl().query(), QStringLiteral("type=large&return_ssl_resources=0"));
    QCOMPARE(only42.timezone(), -1);
    QCOMPARE(only42.verified(), false);

    // Has no id, and therefore an empty picture address, although the other fields are filled. The
    // timezone arrives as the text "1" and is read as the number 1.
    FacebookProfile full({{QStringLiteral("first_name"), QStringLiteral("Ada")},
                          {QStringLiteral("last_name"), QStringLiteral("Lovelace")},
                          {QStringLiteral("gender"), QStringLiteral("female")},
                          {QStringLiteral("locale"), QStringLiteral("en_GB")},
                          {QStringLiteral("timezone"), QStringLiteral("1")},
                          {QStringLiteral("verified"), true}},
                         nullptr);
    QCOMPARE(full.firstName(), QStringLiteral("Ada"));
    QCOMPARE(full.lastName(), QStringLiteral("Lovelace"));
    QCOMPARE(full.gender(), QStringLiteral("female"));
    QCOMPARE(full.locale(), QStringLiteral("en_GB"));
    QCOMPARE(full.timezone(), 1);
    QCOMPARE(full.verified(), true);
    QVERIFY(full.pictureUrl().isEmpty());
}

void tst_PluginServices::sessionStateSignalAfterCall()
{
    FacebookItem facebook;
    QSignalSpy changed(&facebook, &FacebookItem::sessionStateChanged);
    facebook.setSessionState(FacebookItem::SessionOpened);
    QCOMPARE(facebook.sessionState(), FacebookItem::SessionOpened);
    // The new state can be read immediately, but the signal is held back until the event loop
    // runs. wait() runs that loop and returns true once the signal arrives.
    QCOMPARE(changed.count(), 0);
    QVERIFY(changed.wait());
}

void tst_PluginServices::graphRequestSignals()
{
    FacebookItem facebook;
    QSignalSpy got(&facebook, &FacebookItem::getGraphRequestFinished);
    QSignalSpy posted(&facebook, &FacebookItem::postGraphRequestFinished);
    // The method text selects the signal and its case matters: "POST" reaches the post signal,
    // while "post" ends up at the get signal. The path "me" in the spy confirms that it was the
    // second call.
    facebook.emitGraphRequestFinished(QStringLiteral("POST"), QStringLiteral("me/feed"), 0,
                                      QString());
    facebook.emitGraphRequestFinished(QStringLiteral("post"), QStringLiteral("me"), 1, QString());
    QCOMPARE(posted.count(), 1);
    QCOMPARE(got.count(), 1);
    QCOMPARE(got.at(0).at(0).toString(), QStringLiteral("me"));
}

void tst_PluginServices::notificationFromMap()
{
    // Missing fields fall back to an empty message and -1 for both times. A missing id is
    // generated as a UUID in braces with lower-case hex digits, in groups of 8, 4, 4, 4 and 12.
    NotificationItem onlyNumber({{QStringLiteral("number"), 3}}, nullptr);
    QCOMPARE(onlyNumber.number(), 3);
    QCOMPARE(onlyNumber.message(), QString());
    QCOMPARE(onlyNumber.timestamp(), -1);
    QCOMPARE(onlyNumber.timeInterval(), -1);
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\\}$"))
                    .match(onlyNumber.notificationId())
                    .hasMatch());

    NotificationItem all({{QStringLiteral("notificationId"), QStringLiteral("n1")},
                          {QStringLiteral("message"), QStringLiteral("Hello")},
                          {QStringLiteral("timestamp"), QStringLiteral("100")},
                          {QStringLiteral("timeInterval"), 5}},
                         nullptr);
    QCOMPARE(all.notificationId(), QStringLiteral("n1"));
    QCOMPARE(all.message(), QStringLiteral("Hello"));
    QCOMPARE(all.timestamp(), 100);
    QCOMPARE(all.timeInterval(), 5);
}

void tst_PluginServices::notificationTimestamp_data()
{
    QTest::addColumn<int>("timestamp");
    QTest::addColumn<int>("timeInterval");
    QTest::addColumn<qint64>("fromNow"); // -1: the answer is -1
    QTest::addColumn<qint64>("expected");
    // A timestamp of 0 counts as unset, just like -1, so the interval applies and the answer is
    // the current time plus 60 seconds. A positive timestamp takes precedence, and an interval of
    // 0 gives no time at all.
    QTest::newRow("interval") << 0 << 60 << qint64(60) << qint64(0);
    QTest::newRow("timestamp wins") << 100 << 60 << qint64(-1) << qint64(100);
    QTest::newRow("neither") << -1 << -1 << qint64(-1) << qint64(-1);
    QTest::newRow("interval 0") << 0 << 0 << qint64(-1) << qint64(-1);
    QTest::newRow("interval 1") << -1 << 1 << qint64(1) << qint64(0);
}

void tst_PluginServices::notificationTimestamp()
{
    QFETCH(int, timestamp);
    QFETCH(int, timeInterval);
    QFETCH(qint64, fromNow);
    QFETCH(qint64, expected);
    NotificationItem notification;
    // Set by name through the meta-object. A misspelt name would not fail here but only create a
    // dynamic property, leaving the item's own value unchanged.
    notification.setProperty("timestamp", timestamp);
    notification.setProperty("timeInterval", timeInterval);
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 answer = notification.calculatedTimestamp();
    // A negative fromNow marks a fixed answer to compare exactly, such as 100 where the timestamp
    // wins. In the other rows expected is not used.
    if (fromNow < 0) {
        QCOMPARE(answer, expected);
    } else {
        // The clock is read on both sides of the call, so a second that ticks over in between does
        // not break the test. With 1000 before, 1001 after and an interval of 60, both 1060 and
        // 1061 pass.
        QVERIFY(answer >= before + fromNow);
        QVERIFY(answer <= QDateTime::currentSecsSinceEpoch() + fromNow);
    }
}

void tst_PluginServices::micros_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<qint64>("micros");
    // A price times 1,000,000, rounded to a whole number: 0.99 becomes 990000. Decimal prices are
    // often inexact as doubles, so cutting off the fraction could lose one unit.
    QTest::newRow("0.99") << 0.99 << qint64(990000);
    QTest::newRow("1.5") << 1.5 << qint64(1500000);
    // The product is about 0.5, which has to round to 1 and not down to 0.
    QTest::newRow("half up") << 0.0000005 << qint64(1);
    QTest::newRow("0") << 0.0 << qint64(0);
    // 2147483647 is the largest 32-bit signed value. The next row is one higher and passes only if
    // the result is carried in 64 bits throughout.
    QTest::newRow("int32 limit") << 2147.483647 << qint64(2147483647);
    QTest::newRow("above int32") << 2147.483648 << qint64(2147483648);
    QTest::newRow("large") << 99999.99 << qint64(99999990000);
}

void tst_PluginServices::micros()
{
    QFETCH(double, price);
    QFETCH(qint64, micros);
    QCOMPARE(StoreProductLists::micros(price), micros);
}

QTEST_MAIN(tst_PluginServices)
#include "tst_pluginservices.moc"
