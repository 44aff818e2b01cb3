#include "runtime/objectset_p.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtTest/QtTest>

// The set never reads the objects it holds: addresses stand for them here.
namespace {
const QObject *object(quintptr number)
{
    return reinterpret_cast<const QObject *>(0x10000 + 16 * number);
}
} // namespace

class tst_ObjectSet : public QObject
{
    Q_OBJECT

private slots:
    void sameAnswersAsAHashSet_data();
    void sameAnswersAsAHashSet();
    void nullIsNeverHeld();
    void lookUpsGoOnPastRemovedObjects();
};

// Random insertions and removals, with as many objects as the set was sized for and beyond
// (it grows), and many removals (removed slots are marked, then dropped when it grows).
void tst_ObjectSet::sameAnswersAsAHashSet_data()
{
    QTest::addColumn<int>("objects");
    QTest::addColumn<int>("reserved");
    QTest::addColumn<int>("removalPercent");

    QTest::newRow("sized for the tree") << 1500 << 1500 << 5;
    QTest::newRow("not sized") << 1500 << 0 << 5;
    QTest::newRow("many removals") << 300 << 64 << 45;
    QTest::newRow("few objects") << 3 << 0 << 30;
}

void tst_ObjectSet::sameAnswersAsAHashSet()
{
    QFETCH(int, objects);
    QFETCH(int, reserved);
    QFETCH(int, removalPercent);

    QRandomGenerator random(objects);
    ObjectSet set;
    set.reserve(reserved);
    QSet<const QObject *> expected;
    for (int step = 0; step < 20 * objects; ++step) {
        const QObject *chosen = object(random.bounded(2 * objects));
        if (int(random.bounded(100)) < removalPercent) {
            QCOMPARE(set.remove(chosen), expected.remove(chosen));
        } else {
            const bool isNew = !expected.contains(chosen);
            expected.insert(chosen);
            QCOMPARE(set.insert(chosen), isNew);
        }
        QCOMPARE(set.size(), expected.size());
    }
    for (quintptr number = 0; number < quintptr(2 * objects); ++number)
        QCOMPARE(set.contains(object(number)), expected.contains(object(number)));
}

void tst_ObjectSet::nullIsNeverHeld()
{
    ObjectSet set;
    QVERIFY(!set.contains(nullptr));
    QVERIFY(!set.remove(object(1)));
    QVERIFY(!set.insert(nullptr));
    QVERIFY(set.insert(object(1)));
    QVERIFY(!set.contains(nullptr));
    QVERIFY(!set.isEmpty());
}

// Objects whose probes pass the slot of a removed one are still found, and an object added
// again after its removal is held once.
void tst_ObjectSet::lookUpsGoOnPastRemovedObjects()
{
    ObjectSet set;
    set.reserve(8); // 8 objects in 16 slots: probes pass other objects' slots
    for (quintptr number = 0; number < 8; ++number)
        QVERIFY(set.insert(object(number * 1024)));
    for (quintptr number = 0; number < 8; number += 2)
        QVERIFY(set.remove(object(number * 1024)));
    for (quintptr number = 0; number < 8; ++number)
        QCOMPARE(set.contains(object(number * 1024)), number % 2 == 1);
    QVERIFY(set.insert(object(0)));
    QVERIFY(!set.insert(object(0)));
    QVERIFY(set.remove(object(0)));
    QVERIFY(!set.contains(object(0)));
    QCOMPARE(set.size(), 4);
}

QTEST_APPLESS_MAIN(tst_ObjectSet)

#include "tst_objectset.moc"
