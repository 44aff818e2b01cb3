// Levels shared through the game network between two devices: each device has its own engine
// and offline storage folder and logs in as its own user of one service double on 127.0.0.1.
// The devices take turns: the local databases of one process are reached through connections
// named after the database alone, so two engines alive at once would share one file.
#include <gamenetworkservicedouble.h>
#include <sdkengine.h>

#include <zentoapplication.h>

#include <QtCore/qdir.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtSql/qsqldatabase.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlexpression.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {

// One device: an engine on its own storage folder with the game's root item.
class Device
{
public:
    // Creation happens in two phases around the four property writes. If Device.qml does not
    // compile, the constructor returns early with m_root still null, and valid() reports that to
    // the caller.
    Device(const QString &name, const QString &storage, GameNetworkServiceDouble *service)
    {
        // The engine already exists here, because its member initializer runs before the
        // constructor body. The storage path is set before any QML is created, so a database
        // opened while the root item starts up already lands in this device's folder.
        m_application.reset(initializeSdkEngine(m_engine.get()));
        m_engine->setOfflineStoragePath(storage);
        QQmlComponent component(m_engine.get(),
                                QUrl::fromLocalFile(QStringLiteral(QML_SOURCE_DIR "/Device.qml")));
        if (component.isError()) {
            qWarning() << component.errors();
            return;
        }
        // beginCreate() leaves bindings and Component.onCompleted handlers for completeCreate().
        // The service address, secret, game id and device name are therefore in place when they
        // run; with a plain create() they would run without them.
        QObject *root = component.beginCreate(m_engine->rootContext());
        root->setProperty("hostingUrl", service->hostingUrl());
        root->setProperty("secret", service->secret());
        root->setProperty("gameId", service->gameId());
        root->setProperty("deviceName", name);
        component.completeCreate();
        m_root.reset(root);
    }
    // The root item goes first because its QML objects live in the engine. The explicit resets
    // also make the engine go before the application; the implicit reverse member order would
    // destroy the application first.
    ~Device()
    {
        m_root.reset();
        m_engine.reset();
        m_application.reset();
        // The next device opens its own files.
        for (const QString &connection : QSqlDatabase::connectionNames())
            QSqlDatabase::removeDatabase(connection);
    }

    // False after a component error. device() asks this before its first run(), which needs a root
    // item to find its context.
    bool valid() const { return m_root != nullptr; }

    // Evaluates JavaScript in the root item's scope.
    QVariant run(const QString &script)
    {
        // The root item's own context makes the ids and properties of Device.qml, such as editor,
        // shop and network, reachable by name from the script.
        QQmlExpression expression(m_engine->contextForObject(m_root.get()), m_root.get(), script);
        const QVariant result = expression.evaluate();
        // A failing script prints a warning and does not stop the test. The caller gets an invalid
        // variant, which reads as 0, false or an empty string, so the comparison that follows is
        // what reports the failure.
        if (expression.hasError())
            qWarning() << "script failed:" << script << expression.error().toString();
        // JavaScript arrays and objects come wrapped in a QJSValue. Unwrapping them gives variant
        // lists and maps, so that toStringList() in events() works.
        return result.canConvert<QJSValue>() ? result.value<QJSValue>().toVariant() : result;
    }

    // The log in order, with entries such as "downloaded:7". It starts empty with every new
    // Device, so counts in the tests run from the moment the device took its turn, not from the
    // start of the test.
    QStringList events() { return run(QStringLiteral("events")).toStringList(); }

private:
    std::unique_ptr<QQmlEngine> m_engine = std::make_unique<QQmlEngine>();
    std::unique_ptr<ZentoApplication> m_application;
    std::unique_ptr<QObject> m_root;
};

// The service keeps a level's data as JSON text. Text that is not a JSON object gives an empty
// map, so lookups in the result fail a comparison and do not crash.
QVariantMap parsed(const QVariant &text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).object().toVariantMap();
}

} // namespace

// Each test gets a new service and empty storage folders, so level ids and counts do not carry
// over. A test usually calls publish() on the author's device and then player(), which destroys
// that device. A Device pointer obtained before the turn changes is dangling afterwards and has to
// be fetched again.
class tst_LevelsOnline : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void publishedLevelIsDownloadedAndRated();
    void levelFetchedById();
    void remoteLevelBaseIsRefused();
    void quotesInLevelDataStayData();
    void levelIsBoughtWithCredits();
    void onlyTheLevelsDebitCountsAsItsPurchase();
    void communityRequestsAreRepeated();

private:
    // The author's or the player's device, logged in, or null; the other one leaves first.
    Device *author() { return device(m_author, QStringLiteral("author-device"), m_authorStorage); }
    Device *player() { return device(m_player, QStringLiteral("player-device"), m_playerStorage); }
    // The slot is m_author or m_player itself, passed by reference so that a newly built device
    // stays there for later calls.
    Device *device(std::unique_ptr<Device> &slot, const QString &name,
                   const QTemporaryDir &storage);
    int publish(const QString &script);

    // Declared before the devices, so that it would also outlive them if the members were
    // destroyed implicitly.
    std::unique_ptr<GameNetworkServiceDouble> m_service;
    // The folders belong to the test object and not to a Device. This is how the author's levels
    // survive while the player has the turn.
    QTemporaryDir m_authorStorage;
    QTemporaryDir m_playerStorage;
    // At most one of the two device pointers is set at a time; device() keeps it that way.
    std::unique_ptr<Device> m_author;
    std::unique_ptr<Device> m_player;
};

// Qt Test calls this before each test function, and a failed check here skips that function.
void tst_LevelsOnline::init()
{
    m_service = std::make_unique<GameNetworkServiceDouble>();
    QVERIFY(m_authorStorage.isValid());
    QVERIFY(m_playerStorage.isValid());
}

// Runs after failed tests too. The devices go before the service, so no engine is left talking to
// a service that is gone.
void tst_LevelsOnline::cleanup()
{
    m_player.reset();
    m_author.reset();
    m_service.reset();
    for (const QTemporaryDir *storage : {&m_authorStorage, &m_playerStorage}) {
        QDir folder(storage->path());
        // This deletes the folder itself and not just its contents. The QTemporaryDir objects are
        // reused by the next test under the same path, so mkpath(".") has to make the folder
        // again.
        folder.removeRecursively();
        folder.mkpath(QStringLiteral("."));
    }
}

Device *tst_LevelsOnline::device(std::unique_ptr<Device> &slot, const QString &name,
                                 const QTemporaryDir &storage)
{
    // A device that already has the turn is returned as it is, with its event log and loaded
    // lists, and without a second login. That is why author() can be called again after publish()
    // without losing state.
    if (slot)
        return slot.get();
    // Both go before the new one is built. Assigning to the slot alone would construct the new
    // engine while an old one was still alive.
    m_author.reset();
    m_player.reset();
    slot = std::make_unique<Device>(name, storage.path(), m_service.get());
    if (!slot->valid())
        return nullptr;
    Device *device = slot.get();
    device->run(QStringLiteral("login()"));
    // The login is answered asynchronously, and qWaitFor() keeps the event loop running meanwhile.
    // Waiting for the pending response as well as for the authentication means a test does not
    // begin in the middle of an exchange. After five seconds without success the caller gets null.
    const bool ready = QTest::qWaitFor(
            [device] {
                return device
                        ->run(QStringLiteral(
                                "network.authenticated && !network.waitingForResponse"))
                        .toBool();
            },
            5000);
    return ready ? device : nullptr;
}

// Runs the script that makes the author's current level, publishes it and returns the
// service's id, or 0.
int tst_LevelsOnline::publish(const QString &script)
{
    Device *device = author();
    if (!device)
        return 0;
    // Reads the log afresh on each call, so the wait below sees entries added while the event loop
    // runs.
    const auto published
            = [device] { return device->events().filter(QStringLiteral("published:")); };
    // A test may publish more than once on one device. With "Paid" already published the count is
    // 1, so the next call waits for 2 and cannot take the old entry for its own.
    const int before = published().size();
    device->run(script);
    device->run(QStringLiteral("editor.publishLevel()"));
    if (!QTest::qWaitFor([&published, before] { return published().size() > before; }, 5000))
        return 0;
    // The newest entry is this call's own: "published:7" split at the colon gives 7. Text that is
    // not a number would give 0, the same value as a failure, which is why callers check for more
    // than 0.
    return published().last().section(QLatin1Char(':'), 1).toInt();
}

void tst_LevelsOnline::publishedLevelIsDownloadedAndRated()
{
    const int levelId = publish(QStringLiteral(
            "makeLevel({levelName: 'Hill', description: 'two boxes', difficulty: 'easy'},"
            " [[10, 20], [30, 40]])"));
    QVERIFY(levelId > 0);
    Device *device = author();
    // The editor's local id, separate from the service's levelId. Both are needed: this one finds
    // the author's copy again at the end of the test.
    const int authorLevelId = device->run(QStringLiteral("editor.currentLevelId")).toInt();
    // The author level remembers its service id; publishing again updates the same level.
    QCOMPARE(device->run(QStringLiteral("authorLevel(%1).publishedLevelId").arg(authorLevelId))
                     .toInt(),
             levelId);
    device->run(QStringLiteral("editor.publishLevel()"));
    // One entry came from publish() and the second from the repeated call. The level count of 1
    // then shows that the second call updated the record and did not add another.
    QTRY_COMPARE(device->events().filter(QStringLiteral("published:")).size(), 2);
    QCOMPARE(m_service->levelCount(), 1);
    const QVariantMap record = m_service->level(levelId);
    QCOMPARE(record.value(QStringLiteral("name")).toString(), QStringLiteral("Hill"));
    QCOMPARE(record.value(QStringLiteral("description")).toString(), QStringLiteral("two boxes"));
    const QVariantMap data = parsed(record.value(QStringLiteral("data")));
    QCOMPARE(data.value(QStringLiteral("entityData")).toMap().size(), 2);
    const QVariantMap custom = data.value(QStringLiteral("customLevelMetaData")).toMap();
    QCOMPARE(custom.value(QStringLiteral("difficulty")).toString(), QStringLiteral("easy"));
    // The name travels in the record's own field and the service id is the author's bookkeeping,
    // so neither may appear among the custom values, where difficulty belongs.
    QVERIFY(!custom.contains(QStringLiteral("levelName")));
    QVERIFY(!custom.contains(QStringLiteral("publishedLevelId")));

    // The other device finds it among the community levels.
    device = player();
    QVERIFY(device);
    device->run(QStringLiteral("editor.loadCommunityLevels({perPage: 10})"));
    QTRY_COMPARE(device->run(QStringLiteral("editor.communityLevels.length")).toInt(), 1);
    QCOMPARE(device->run(QStringLiteral("editor.communityLevels[0].levelName")).toString(),
             QStringLiteral("Hill"));
    QCOMPARE(device->run(QStringLiteral("editor.communityLevels[0].difficulty")).toString(),
             QStringLiteral("easy"));
    // Compared as text, so the order of the keys counts as well as their values. One level at ten
    // per page makes one page.
    QCOMPARE(device->run(QStringLiteral("JSON.stringify(editor.communityLevelsPageMetaData)")),
             QVariant(QStringLiteral(
                     "{\"page\":1,\"perPage\":10,\"totalCount\":1,\"pageCount\":1}")));
    QVERIFY(!device->run(QStringLiteral("editor.isLevelDownloaded(%1)").arg(levelId)).toBool());

    device->run(QStringLiteral("editor.downloadLevel(editor.communityLevels[0])"));
    // Checked without waiting: the level comes from the list already loaded, so the download
    // finishes within the call. The service's download counter below is updated by a request and
    // needs a wait.
    QCOMPARE(device->events(), QStringList {QStringLiteral("downloaded:%1").arg(levelId)});
    QVERIFY(device->run(QStringLiteral("editor.isLevelDownloaded(%1)").arg(levelId)).toBool());
    QCOMPARE(device->run(QStringLiteral("editor.downloadedLevels[0].storageLocation")).toString(),
             QStringLiteral("downloaded"));
    QVERIFY(!device->run(QStringLiteral("editor.downloadedLevels[0].lastDownloadedTime"))
                     .toString()
                     .isEmpty());
    QTRY_COMPARE(m_service->level(levelId).value(QStringLiteral("times_downloaded")).toInt(), 1);

    // Played from the downloaded store: the boxes come back.
    device->run(QStringLiteral("editor.loadSingleLevel(editor.downloadedLevels[0])"));
    QCOMPARE(device->run(QStringLiteral("boxCount()")).toInt(), 2);
    device->run(QStringLiteral("editor.playLevel(%1)").arg(levelId));
    device->run(QStringLiteral("editor.rateLevel({levelId: %1, quality: 4, difficulty: 2})")
                        .arg(levelId));
    // Four entries are expected: downloaded, loaded, played and rated. The first was checked
    // above, so mid(1) compares only the other three. The rating is the last to arrive, and the
    // service record is read after it.
    QTRY_COMPARE(device->events().size(), 4);
    QCOMPARE(device->events().mid(1),
             (QStringList {QStringLiteral("loaded:%1").arg(levelId),
                           QStringLiteral("played:%1").arg(levelId),
                           QStringLiteral("rated:%1").arg(levelId)}));
    const QVariantMap rated = m_service->level(levelId);
    QCOMPARE(rated.value(QStringLiteral("average_quality")).toDouble(), 4.0);
    QCOMPARE(rated.value(QStringLiteral("times_played")).toInt(), 1);

    // Back on the author's device, which kept its levels: the author takes it back.
    device = author();
    QVERIFY(device);
    // This is a newly built Device, so the level can no longer come from the memory of the one
    // that published it.
    QCOMPARE(device->run(QStringLiteral("editor.authorGeneratedLevels.length")).toInt(), 1);
    device->run(QStringLiteral("editor.unpublishLevel(editor.authorGeneratedLevels[0])"));
    QTRY_VERIFY(device->events().contains(QStringLiteral("unpublished:%1").arg(levelId)));
    QCOMPARE(m_service->levelCount(), 0);
    // Unpublishing removes the service's record and the link to it, but not the author's level.
    // Were the level itself gone, reading a property of it would be a script error, and run()
    // would give false here.
    QVERIFY(device->run(QStringLiteral("authorLevel(%1).publishedLevelId === undefined")
                                .arg(authorLevelId))
                    .toBool());
}

void tst_LevelsOnline::levelFetchedById()
{
    const int levelId = publish(QStringLiteral("makeLevel({levelName: 'Far'}, [[1, 2]])"));
    QVERIFY(levelId > 0);
    Device *device = player();
    QVERIFY(device);
    // Not in the loaded community list: fetched by its id.
    device->run(QStringLiteral("editor.downloadLevel({levelId: %1})").arg(levelId));
    // Unlike a download from the loaded list, this one needs an answer from the service first,
    // hence the wait.
    QTRY_COMPARE(device->events(), QStringList {QStringLiteral("downloaded:%1").arg(levelId)});
    QCOMPARE(device->run(QStringLiteral("editor.downloadedLevels[0].levelName")).toString(),
             QStringLiteral("Far"));
    QVERIFY(device->run(QStringLiteral("editor.isLevelDownloaded(%1)").arg(levelId)).toBool());
    QTRY_COMPARE(m_service->level(levelId).value(QStringLiteral("times_downloaded")).toInt(), 1);
    // The downloaded levels are kept at the service for the user's other devices.
    const int userId = device->run(QStringLiteral("network.user.userId")).toInt();
    // The stored value is searched as raw JSON text, so these fragments depend on its compact
    // form, without spaces after the colons.
    QTRY_VERIFY(m_service->storedValue(userId, QStringLiteral("downloaded_levels"))
                        .contains(QStringLiteral("\"levelName\":\"Far\"")));
    QTRY_VERIFY(m_service->storedValue(userId, QStringLiteral("downloaded_levelsMap"))
                        .contains(QStringLiteral("\"%1\":true").arg(levelId)));

    // A level the service does not have.
    device->run(QStringLiteral("editor.downloadLevelFromId(999)"));
    QTRY_VERIFY(device->events().contains(QStringLiteral("downloadError:999")));
    // The failed download adds no entry: "Far" is still the only one.
    QCOMPARE(device->run(QStringLiteral("editor.downloadedLevels.length")).toInt(), 1);
}

// A level's meta data from the network cannot point the loader at QML outside the app: the
// URL is dropped on arrival, and a stored network level that names one is not loaded.
void tst_LevelsOnline::remoteLevelBaseIsRefused()
{
    const int levelId = publish(QStringLiteral(
            "makeLevel({levelName: 'Trap', levelBaseUrl: 'http://127.0.0.1:9/Evil.qml'}, [])"));
    QVERIFY(levelId > 0);
    // The URL did reach the service. Its absence on the player's device below is therefore the
    // work of the receiving side and not of publishing.
    QVERIFY(parsed(m_service->level(levelId).value(QStringLiteral("data")))
                    .value(QStringLiteral("customLevelMetaData"))
                    .toMap()
                    .contains(QStringLiteral("levelBaseUrl")));
    Device *device = player();
    QVERIFY(device);
    device->run(QStringLiteral("editor.loadCommunityLevels({})"));
    QTRY_COMPARE(device->run(QStringLiteral("editor.communityLevels.length")).toInt(), 1);
    QCOMPARE(device->run(QStringLiteral("editor.communityLevels[0].levelBaseUrl === undefined")),
             QVariant(true));
    device->run(QStringLiteral("editor.downloadLevel(editor.communityLevels[0])"));
    device->run(QStringLiteral("editor.loadSingleLevel(editor.downloadedLevels[0])"));
    // Dropping the URL does not spoil the level: it still loads, just without a level source.
    QCOMPARE(device->events().last(), QStringLiteral("loaded:%1").arg(levelId));
    QCOMPARE(device->run(QStringLiteral("String(loader.levelSource)")).toString(), QString());

    // A downloaded level that names a local file outside the app (as a synced copy could).
    device->run(QStringLiteral("var level = editor.__storeOf('downloaded').getLevel(%1);"
                               "level.levelMetaData.levelBaseUrl = 'file:///tmp/Evil.qml';"
                               "editor.__storeOf('downloaded').saveLevel(level)")
                        .arg(levelId));
    device->run(QStringLiteral("editor.loadSingleLevel(editor.downloadedLevels[0])"));
    // Writing straight to the store went round the check made on arrival, so this refusal comes
    // from the check made when loading.
    QCOMPARE(device->events().last(), QStringLiteral("levelError:5"));
    QCOMPARE(device->run(QStringLiteral("String(loader.levelSource)")).toString(), QString());
}

// Names, keys and values with quotes and SQL text are stored and read back as they came.
void tst_LevelsOnline::quotesInLevelDataStayData()
{
    // Pasted into a query, this text would end the quoted value and begin a statement of its own.
    // It must not contain a double quote, because the script below puts it between double quotes.
    const QString hostile = QStringLiteral("x'); DROP TABLE settings; --");
    // The key passes through two levels of escaping: C++ turns it into a JavaScript literal with
    // one backslash, and JavaScript reads that as k'"-- with a single quote, a double quote and
    // two dashes.
    const int levelId = publish(
            QStringLiteral("makeLevel({levelName: \"%1\", \"k'\\\"--\": \"v'\"}, [[5, 5]])")
                    .arg(hostile));
    QVERIFY(levelId > 0);
    Device *device = player();
    QVERIFY(device);
    device->run(QStringLiteral("editor.downloadLevelFromId(%1)").arg(levelId));
    QTRY_COMPARE(device->events().size(), 1);
    QCOMPARE(device->run(QStringLiteral("editor.downloadedLevels[0].levelName")).toString(),
             hostile);
    QCOMPARE(device->run(QStringLiteral("editor.downloadedLevels[0][\"k'\\\"--\"]")).toString(),
             QStringLiteral("v'"));
    device->run(QStringLiteral("editor.loadSingleLevel(editor.downloadedLevels[0])"));
    QCOMPARE(device->run(QStringLiteral("boxCount()")).toInt(), 1);
    QCOMPARE(device->run(QStringLiteral("editor.currentLevelName")).toString(), hostile);
}

void tst_LevelsOnline::levelIsBoughtWithCredits()
{
    // The order of publishing matters: the test later takes entry 0 of the community list for the
    // paid level and entry 1 for the plain one.
    const int paid = publish(QStringLiteral("makeLevel({levelName: 'Paid', price: 3}, [[1, 1]])"));
    QVERIFY(paid > 0);
    const int plain = publish(QStringLiteral("makeLevel({levelName: 'Plain'}, [[2, 2]])"));
    QVERIFY(plain > 0);
    Device *device = player();
    QVERIFY(device);
    device->run(QStringLiteral("shop.giveCurrency(6)"));
    QCOMPARE(device->run(QStringLiteral("shop.playerCredits")).toInt(), 6);
    device->run(QStringLiteral("editor.loadCommunityLevels({})"));
    QTRY_COMPARE(device->run(QStringLiteral("editor.communityLevels.length")).toInt(), 2);

    // The level's own price, then the default price.
    device->run(QStringLiteral("shop.buyLevel(editor.communityLevels[0])"));
    // The purchase is reported before the download it starts, and both are there without waiting.
    QCOMPARE(device->events(),
             (QStringList {QStringLiteral("bought:%1").arg(paid),
                           QStringLiteral("downloaded:%1").arg(paid)}));
    QCOMPARE(device->run(QStringLiteral("shop.playerCredits")).toInt(), 3);
    device->run(QStringLiteral("shop.buyLevel(editor.communityLevels[1])"));
    // The plain level names no price, so the default of 2 applies: 6 - 3 = 3, then 3 - 2 = 1.
    QCOMPARE(device->run(QStringLiteral("shop.playerCredits")).toInt(), 1);
    QVERIFY(device->run(QStringLiteral("editor.isLevelDownloaded(%1)").arg(plain)).toBool());
    QCOMPARE(device->run(QStringLiteral("editor.downloadedLevels.length")).toInt(), 2);
    QTRY_COMPARE(m_service->level(paid).value(QStringLiteral("times_downloaded")).toInt(), 1);

    // Not enough credits: nothing is taken, nothing downloaded.
    device->run(QStringLiteral("editor.clearAllDownloadedLevels()"));
    // The downloads were cleared first so that the level has to be bought again. It costs 3 and
    // only 1 credit is left.
    device->run(QStringLiteral("shop.buyLevel(editor.communityLevels[0])"));
    QCOMPARE(device->run(QStringLiteral("shop.playerCredits")).toInt(), 1);
    QCOMPARE(device->run(QStringLiteral("editor.downloadedLevels.length")).toInt(), 0);
    // Two purchases with two entries each make four; the refused one adds nothing.
    QCOMPARE(device->events().size(), 4);

    // The balance is the user's: it is kept at the service.
    const int userId = device->run(QStringLiteral("network.user.userId")).toInt();
    QTRY_VERIFY(
            !m_service->storedValue(userId, QStringLiteral("syncedstore_synced_balance_credits"))
                     .isEmpty());
    device->run(QStringLiteral("shop.resetCurrency()"));
    QCOMPARE(device->run(QStringLiteral("shop.playerCredits")).toInt(), 0);
}

// A purchase that could not take the price leaves nothing behind: a later drop of the balance
// for something else is not taken as the level's purchase, and a price from the network that
// would give credits is refused.
void tst_LevelsOnline::onlyTheLevelsDebitCountsAsItsPurchase()
{
    // The price of 5 is above the 3 credits given below, so this purchase has to fail.
    const int levelId = publish(QStringLiteral("makeLevel({levelName: 'Dear', price: 5}, [])"));
    QVERIFY(levelId > 0);
    const int negative = publish(QStringLiteral("makeLevel({levelName: 'Gift', price: -4}, [])"));
    QVERIFY(negative > 0);
    Device *device = player();
    QVERIFY(device);
    device->run(QStringLiteral("shop.giveCurrency(3)"));
    device->run(QStringLiteral("editor.loadCommunityLevels({})"));
    QTRY_COMPARE(device->run(QStringLiteral("editor.communityLevels.length")).toInt(), 2);
    device->run(QStringLiteral("shop.buyLevel(editor.communityLevels[0])"));
    QCOMPARE(device->run(QStringLiteral("shop.playerCredits")).toInt(), 3);
    // The game spends credits on something else.
    QVERIFY(device->run(QStringLiteral("shop.takeItem('credits', 2)")).toBool());
    // 3 - 2 = 1. This drop comes after the failed purchase, and the empty event log below shows
    // that it did not complete it.
    QCOMPARE(device->run(QStringLiteral("shop.playerCredits")).toInt(), 1);
    QCOMPARE(device->events(), QStringList());
    QVERIFY(!device->run(QStringLiteral("editor.isLevelDownloaded(%1)").arg(levelId)).toBool());

    device->run(QStringLiteral("shop.buyLevel(editor.communityLevels[1])"));
    // Subtracting a price of -4 would have raised the balance from 1 to 5.
    QCOMPARE(device->run(QStringLiteral("shop.playerCredits")).toInt(), 1);
    QCOMPARE(device->events(), QStringList());
}

void tst_LevelsOnline::communityRequestsAreRepeated()
{
    const int levelId = publish(QStringLiteral("makeLevel({levelName: 'Friendly'}, [])"));
    QVERIFY(levelId > 0);
    // Read while the author's device still has the turn, since the call to player() destroys it.
    const int authorId = author()->run(QStringLiteral("network.user.userId")).toInt();
    Device *device = player();
    QVERIFY(device);
    // The friendship is made directly at the service. It needs both user ids, so it has to follow
    // the player's login.
    m_service->makeFriends(authorId, device->run(QStringLiteral("network.user.userId")).toInt());

    device->run(
            QStringLiteral("editor.loadUserOrFriendsLevels({filters: ['created_by_friends']})"));
    QTRY_COMPARE(device->run(QStringLiteral("editor.userOrFriendsLevels.length")).toInt(), 1);
    QCOMPARE(device->run(QStringLiteral("editor.userOrFriendsLevels[0].levelId")).toInt(), levelId);
    QCOMPARE(
            device->run(QStringLiteral("editor.userOrFriendsLevelsPageMetaData.pageCount")).toInt(),
            1);
    QCOMPARE(device->run(QStringLiteral("editor.userOrFriendLevelsFilters.filters[0]")).toString(),
             QStringLiteral("created_by_friends"));
    // Only the user and friends list was requested on this device, so the community list's page
    // data is still unset, shown as -1.
    QCOMPARE(device->run(QStringLiteral("editor.communityLevelsPageMetaData.page")).toInt(), -1);

    // The last request again, with its filter, and as the list of the userGenerated location.
    m_service->clearReceived();
    // The log was cleared just before, so the count below covers only this repeated request and
    // the one for the storage location.
    device->run(QStringLiteral("editor.loadLastCommunityLevelRequest()"));
    // The handler is connected before the load starts, so the signal cannot be missed. It notes
    // the location and the length of the list, which gives "userGenerated:1" for the one level.
    device->run(QStringLiteral("var lists = [];"
                               "editor.loadAllLevelsFromStorageLocationFinished.connect("
                               "function (location, list) { lists.push(location + ':' + "
                               "list.length); note('listed', lists) });"
                               "editor.loadAllLevelsFromStorageLocation('userGenerated')"));
    QTRY_VERIFY(device->events().contains(QStringLiteral("listed:userGenerated:1")));
    QVariantList requests;
    // Other traffic is left out by the ending of the action name. "get_user_best_levels" has the
    // same ending, so the best level request further down has to stay after this count.
    for (const QVariant &request : m_service->receivedRequests()) {
        if (request.toMap()
                    .value(QStringLiteral("action"))
                    .toString()
                    .endsWith(QLatin1String("_levels")))
            requests.append(request);
    }
    QCOMPARE(requests.size(), 2);
    for (const QVariant &request : qAsConst(requests)) {
        QCOMPARE(request.toMap().value(QStringLiteral("action")).toString(),
                 QStringLiteral("get_user_levels"));
        QCOMPARE(request.toMap().value(QStringLiteral("filters")).toStringList(),
                 QStringList {QStringLiteral("created_by_friends")});
    }

    device->run(QStringLiteral("editor.loadBestLevelStats({timeLimit: 24})"));
    QTRY_VERIFY(m_service->receivedActions().contains(QStringLiteral("get_user_best_levels")));
    // The request reaches the service before its answer is back on the device, so the two are
    // waited for separately. Only the presence of the key is checked, not its value.
    QTRY_VERIFY(
            device->run(QStringLiteral("'best_quality' in editor.userBestLevelStats")).toBool());
}

// Creates the application object, whose event loop the waits above depend on, and runs the test
// slots in the order they are declared.
QTEST_MAIN(tst_LevelsOnline)

#include "tst_levelsonline.moc"
