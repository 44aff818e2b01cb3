/*
 * Checks that a comparison model can put properties back after a change and clean up after a
 * reload. A property goes through storeProperty(), is written over, and comes back through
 * restoreProperty(), which takes the entry out of storedValues again; a binding is held by
 * reference count, a plain value as it is. The other tests fill the model's containers by hand and
 * look at what the two deleting calls remove and what they leave. QML objects come from create(),
 * which needs the engine that initTestCase() sets up and makes it their parent, while each test
 * has models of its own.
 */
#include "model/change.h"
#include "model/comparisonmodel.h"
#include "model/match.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtTest/QtTest>

#include <private/qqmlabstractbinding_p.h>

#include <memory>
#include <new>

namespace {

// Has two properties of the same type so that keys can differ by object, by property or by both.
// It can be built without an engine, on the stack or in a given buffer, and its public members let
// a test look at a value without going through the property system.
class Holder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int first MEMBER first)
    Q_PROPERTY(int second MEMBER second)

public:
    int first = 0;
    int second = 0;
};

// Counts its deletions.
class CountedChange : public Change
{
public:
    // The counter belongs to the test and is held by plain pointer, so it must outlive the change
    // and also a model that still holds the change. The match may be null.
    CountedChange(Match *match, int *deleted)
        : Change(match)
        , m_deleted(deleted)
    {
    }
    ~CountedChange() override { ++*m_deleted; }
    void apply(QObject *) const override { }

private:
    int *m_deleted;
};

// Gives the reference count of the binding on a property, or -1 when there is none, so a missing
// binding cannot be mistaken for a count. The absolute number depends on the engine, which is why
// the tests compare it with a count taken earlier.
int bindingReferences(const QQmlProperty &property)
{
    QQmlAbstractBinding *binding = Utils::getPropertyBinding(property);
    return binding ? int(binding->ref) : -1;
}

} // namespace

class tst_ComparisonModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void restoreBinding();
    void restoreValue();
    void restoreWithoutStore();
    void storeTwice();
    void valuesOfDestroyedObjectsAreDropped();
    void keyOrder();
    void valueTypePropertiesAreKeptApart();
    void deleteAll();
    void deleteAllMatchesFor();
    void deleteAllDeletesDiffsAndChanges();

private:
    QObject *create(const QByteArray &text);

    // Shared by all tests and parent of the objects from create(), which therefore live until the
    // engine goes unless a test deletes them sooner.
    std::unique_ptr<QQmlEngine> m_engine;
    QList<QObject *> m_objects;
};

void tst_ComparisonModel::initTestCase()
{
    // Qt Test runs this slot once before the first test function, so create() can rely on the
    // engine.
    m_engine = std::make_unique<QQmlEngine>();
}

// Compiles the text as if it were the file /project/Main.qml and creates its root object. On a
// compile or creation error it logs the reason and returns null, so callers check the result
// before they use it.
QObject *tst_ComparisonModel::create(const QByteArray &text)
{
    QQmlComponent component(m_engine.get());
    component.setData(text, QUrl::fromLocalFile("/project/Main.qml"));
    QObject *object = component.create();
    if (!object)
        qWarning() << component.errorString();
    else
        object->setParent(m_engine.get());
    return object;
}

void tst_ComparisonModel::restoreBinding()
{
    QObject *object = create("import QtQml 2.15\n"
                             "QtObject { property int a: 1; property int b: a * 2 }\n");
    QVERIFY(object);
    const QQmlProperty b(object, "b");
    // The starting count is the yardstick for the rest of the test: one more while the model holds
    // the binding, the same again once it has been handed back.
    const int references = bindingReferences(b);
    QVERIFY(references > 0);

    ComparisonModel model;
    model.storeProperty(b);
    // This extra reference keeps the binding alive: the write below takes it off the property, and
    // without the model's reference there might be nothing left to restore.
    QCOMPARE(bindingReferences(b), references + 1);
    b.write(7); // a change takes the binding off and writes its value
    QCOMPARE(bindingReferences(b), -1);

    model.restoreProperty(object, b);
    QVERIFY(model.storedValues.isEmpty());
    // The property has its binding again and the model has let go of its own reference, so nothing
    // leaks and nothing is released twice.
    QCOMPARE(bindingReferences(b), references);
    QCOMPARE(b.read().toInt(), 2);
    // A value of 2 alone could also have been written as a plain number. Only a live binding
    // follows a from 1 to 5 and gives 5 * 2 = 10.
    object->setProperty("a", 5);
    QCOMPARE(b.read().toInt(), 10);
}

void tst_ComparisonModel::restoreValue()
{
    // A literal is assigned directly and leaves no binding on the property, so this test takes the
    // path where the model keeps the value itself.
    QObject *object = create("import QtQml 2.15\nQtObject { property string text: \"old\" }\n");
    QVERIFY(object);
    const QQmlProperty text(object, "text");

    ComparisonModel model;
    model.storeProperty(text);
    QCOMPARE(model.storedValues.size(), 1);
    text.write(QStringLiteral("new"));
    model.restoreProperty(object, text);
    QCOMPARE(text.read().toString(), QStringLiteral("old"));
    QVERIFY(model.storedValues.isEmpty());
}

void tst_ComparisonModel::restoreWithoutStore()
{
    QObject *object = create("import QtQuick 2.15\nItem { }\n");
    QVERIFY(object);
    object->setProperty("x", 40);

    ComparisonModel model;
    // Nothing was stored for x, so the restore cannot return to 40 or to any earlier value; it
    // falls back to 0, the default of an Item's x.
    model.restoreProperty(object, QQmlProperty(object, "x"));
    QCOMPARE(object->property("x").toReal(), 0.0);
}

// The second store of a property wins. The model first holds the binding (b is 2), then the plain
// 7, so undoing the write of 9 gives 7 and leaves no binding.
void tst_ComparisonModel::storeTwice()
{
    QObject *object = create("import QtQml 2.15\n"
                             "QtObject { property int a: 1; property int b: a * 2 }\n");
    QVERIFY(object);
    const QQmlProperty b(object, "b");
    const int references = bindingReferences(b);

    ComparisonModel model;
    model.storeProperty(b);
    b.write(7);
    model.storeProperty(b); // the later value replaces the binding, whose reference goes
    QCOMPARE(model.storedValues.size(), 1);
    b.write(9);
    model.restoreProperty(object, b);
    QCOMPARE(b.read().toInt(), 7);
    QCOMPARE(bindingReferences(b), -1);

    // A binding stored and not restored is released with the model.
    QObject *other = create("import QtQml 2.15\n"
                            "QtObject { property int a: 1; property int b: a * 2 }\n");
    const QQmlProperty otherB(other, "b");
    {
        ComparisonModel scoped;
        scoped.storeProperty(otherB);
        // The count from the first object serves here too, because both objects are created from
        // the same text and so start with equally many references.
        QCOMPARE(bindingReferences(otherB), references + 1);
    }
    QCOMPARE(bindingReferences(otherB), references);
}

// A value stored for a destroyed object is never given to an object created at its address.
void tst_ComparisonModel::valuesOfDestroyedObjectsAreDropped()
{
    // A buffer that is reused makes the second Holder land at the address of the first for
    // certain; two heap allocations would do so merely by chance. It needs the alignment of Holder
    // for the placement new.
    alignas(Holder) unsigned char storage[sizeof(Holder)];
    auto *destroyed = new (storage) Holder;
    destroyed->first = 5;

    ComparisonModel model;
    model.storeProperty(QQmlProperty(destroyed, "first"));
    // Ends the object but keeps its memory. The destructor of QObject runs, so guarded pointers to
    // the object become null, while a key made of the bare address would still match.
    destroyed->~Holder();

    auto *created = new (storage) Holder;
    QCOMPARE(static_cast<void *>(created), static_cast<void *>(storage));
    created->first = 9;
    model.restoreProperty(created, QQmlProperty(created, "first"));
    // Neither the 5 stored for the first object nor the 9 of the second survives: the restore acts
    // as if nothing had been stored and gives the int default, 0.
    QCOMPARE(created->first, 0);
    QVERIFY(model.storedValues.isEmpty());
    // An object built by placement new is not destroyed by leaving the scope, so its destructor is
    // called by hand while the buffer still exists.
    created->~Holder();

    // A stored binding of a destroyed object is released when the model next runs.
    QObject *object = create("import QtQml 2.15\n"
                             "QtObject { property int a: 1; property int b: a * 2 }\n");
    model.storeProperty(QQmlProperty(object, "b"));
    // The model still holds a reference to the binding when its object goes. The following
    // deleteAll(false) has to drop that entry, although the same call keeps values stored for
    // living objects, as the deleteAll test shows.
    delete object;
    model.deleteAll(false);
    QVERIFY(model.storedValues.isEmpty());
}

void tst_ComparisonModel::keyOrder()
{
    // Elements of one array have ascending addresses, which settles which object is the lower one.
    // Two separate variables would give no such order.
    Holder holders[2];
    Holder *lower = &holders[0];
    Holder *higher = &holders[1];
    const PropertyKey lowerFirst(QQmlProperty(lower, "first"));
    const PropertyKey lowerSecond(QQmlProperty(lower, "second"));
    const PropertyKey higherFirst(QQmlProperty(higher, "first"));

    QVERIFY(lowerFirst < lowerSecond);
    QVERIFY(!(lowerSecond < lowerFirst));
    // The object decides before the property does: second comes after first within one Holder, yet
    // lower.second still sorts before higher.first.
    QVERIFY(lowerSecond < higherFirst);
    QVERIFY(!(higherFirst < lowerFirst));
    const PropertyKey again(QQmlProperty(lower, "first"));
    // Two keys made separately for the same property are equivalent, neither being less than the
    // other. An ordered container needs this to find an entry with a freshly built key.
    QVERIFY(!(again < lowerFirst) && !(lowerFirst < again));
}

void tst_ComparisonModel::valueTypePropertiesAreKeptApart()
{
    QObject *text = create("import QtQuick 2.15\nText { font.pixelSize: 17; font.bold: true }\n");
    QVERIFY(text);
    const QQmlProperty pixelSize(text, "font.pixelSize");
    const QQmlProperty bold(text, "font.bold");
    // Both names lead to the same property, font, so the key must also tell the parts of the value
    // apart. Which of them sorts first does not matter, just that one does.
    QVERIFY(PropertyKey(pixelSize) < PropertyKey(bold)
            || PropertyKey(bold) < PropertyKey(pixelSize));

    ComparisonModel model;
    model.storeProperty(pixelSize);
    model.storeProperty(bold);
    // With equal keys the second store would have replaced the first, as in storeTwice(), and one
    // part of the font could not be restored.
    QCOMPARE(model.storedValues.size(), 2);
    pixelSize.write(30);
    bold.write(false);
    model.restoreProperty(text, pixelSize);
    model.restoreProperty(text, bold);
    QCOMPARE(pixelSize.read().toInt(), 17);
    QCOMPARE(bold.read().toBool(), true);
}

void tst_ComparisonModel::deleteAll()
{
    ComparisonModel model;
    const QUrl first = QUrl::fromLocalFile("/project/First.qml");
    const QUrl second = QUrl::fromLocalFile("/project/Second.qml");
    QPointer<QQmlContext> context = new QQmlContext(m_engine.get(), this);
    // Three matches for two files: matchesByFile keeps both matches of First.qml, while in
    // matchesByAutoId the third insert replaces the first, as both use the key First.qml. Hence
    // the sizes 3 and 2 below.
    for (const QUrl &url : {first, second, first}) {
        auto *match = new Match(url, &model);
        model.matchesByFile.insert(url, match);
        model.changedMatches.insert(match);
        model.matchesByAutoId.insert(url.fileName(), match);
    }
    model.fileHeaders.insert(first, QStringLiteral("import QtQuick 2.15\n"));
    model.documentDirectory = QStringLiteral("/project/");
    model.createdContexts.insert(context);
    Holder holder;
    model.storeProperty(QQmlProperty(&holder, "first"));

    // A context that dies before the cleanup leaves a null pointer in the set. deleteAll(false)
    // has to sort it out and keep the living one, so one entry remains of two.
    QPointer<QQmlContext> gone = new QQmlContext(m_engine.get(), this);
    model.createdContexts.insert(gone);
    delete gone;

    // The contexts of objects that a reload made stay known while they live.
    model.deleteAll(false);
    QVERIFY(model.changedMatches.isEmpty());
    QCOMPARE(model.createdContexts.size(), 1);
    QVERIFY(model.createdContexts.contains(context));
    QCOMPARE(model.matchesByFile.size(), 3);
    QCOMPARE(model.matchesByAutoId.size(), 2);
    QCOMPARE(model.storedValues.size(), 1);

    // The full cleanup also forgets matches, contexts and stored values, even those of the living
    // holder. File headers and the document directory are not part of a reload's result and stay.
    model.deleteAll(true);
    QVERIFY(model.createdContexts.isEmpty());
    QVERIFY(model.matchesByFile.isEmpty());
    QVERIFY(model.matchesByAutoId.isEmpty());
    QVERIFY(model.storedValues.isEmpty());
    QCOMPARE(model.fileHeaders.size(), 1);
    QCOMPARE(model.documentDirectory, QStringLiteral("/project/"));
    delete context;
}

void tst_ComparisonModel::deleteAllMatchesFor()
{
    ComparisonModel model;
    const QUrl first = QUrl::fromLocalFile("/project/First.qml");
    const QUrl second = QUrl::fromLocalFile("/project/Second.qml");
    QList<Match *> kept;
    int n = 0;
    for (const QUrl &url : {first, second, first, second}) {
        auto *match = new Match(url, &model);
        model.matchesByFile.insert(url, match);
        model.changedMatches.insert(match);
        // The running number gives First.qml the ids 1 and 3 and Second.qml the ids 2 and 4, so
        // the ids left over show whose matches were removed.
        model.matchesByAutoId.insert(QString::number(++n), match);
        if (url == second)
            kept.append(match);
    }
    model.fileHeaders.insert(first, QStringLiteral("import QtQuick 2.15\n"));

    model.deleteAllMatchesFor(first);
    QVERIFY(!model.matchesByFile.contains(first));
    QCOMPARE(model.changedMatches, QSet<Match *>(kept.cbegin(), kept.cend()));
    QCOMPARE(model.matchesByAutoId.keys(), QStringList({"2", "4"}));
    QCOMPARE(model.matchesByFile.values(second).size(), 2);
    QVERIFY(model.fileHeaders.contains(first));

    // A file without matches is accepted: the second call finds nothing to remove and leaves the
    // two matches of the other file alone.
    model.deleteAllMatchesFor(first);
    QCOMPARE(model.matchesByFile.size(), 2);
}

// The diffs and changes of a reload go after it, with matches kept or not; the model owns the
// changes.
void tst_ComparisonModel::deleteAllDeletesDiffsAndChanges()
{
    // Declared outside the model's scope because the changes still held at its end count into it
    // from their destructors.
    int deleted = 0;
    {
        ComparisonModel model;
        auto *match = new Match(QUrl::fromLocalFile("/project/Main.qml"), &model);
        model.matchesByFile.insert(match->url, match);
        // The order matters: the pass with false keeps the match, which the second pass still
        // needs for its diff and changes. The pass with true then removes it. The counter goes
        // from 0 to 2 and then to 4.
        for (bool all : {false, true}) {
            ObjectDiff objectDiff(ObjectDiff::OBJECT_ADD);
            objectDiff.setMatch(match);
            model.objectDiffs << objectDiff;
            model.propertyDiffs << PropertyDiff();
            model.signalDiffs << SignalDiff();
            model.componentDiffs << ComponentDiff();
            model.functionDiffs << FunctionDiff();
            model.importDiffs << ImportDiff();
            model.changes << new CountedChange(match, &deleted)
                          << new CountedChange(match, &deleted);
            const int before = deleted;

            model.deleteAll(all);
            QCOMPARE(deleted, before + 2);
            QVERIFY(model.changes.isEmpty());
            QVERIFY(model.objectDiffs.isEmpty());
            QVERIFY(model.propertyDiffs.isEmpty());
            QVERIFY(model.signalDiffs.isEmpty());
            QVERIFY(model.componentDiffs.isEmpty());
            QVERIFY(model.functionDiffs.isEmpty());
            QVERIFY(model.importDiffs.isEmpty());
            QCOMPARE(model.matchesByFile.size(), all ? 0 : 1);
        }

        // The model's end deletes the changes it still holds.
        model.changes << new CountedChange(nullptr, &deleted);
        // Set back after the loop's deletions so that the 1 expected below can come just from the
        // model's destructor.
        deleted = 0;
    }
    QCOMPARE(deleted, 1);
}

QTEST_MAIN(tst_ComparisonModel)

#include "tst_comparisonmodel.moc"
