#include <hotreloadharness.h>
#include "runtime/childitempositions.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qmetaobject.h>
#include <QtGui/qimage.h>
#include <QtTest/qtest.h>

#include <algorithm>

// A save inserts a child before others: every holder that reads its children, its content or
// its data when they change (a sprite sequence, a swipe view, a tab bar, a container, a
// positioner, an item that keeps what it saw) sees them in the order a fresh start gives them,
// from the moment it hears of the new one. Each case loads a project, saves the changed main
// file through the store and the reload driver, and requires the running tree, which stays hot,
// to equal a fresh load of the changed project; then both are asked what their holder shows
// (the root's look()), and must show the same.
class tst_HotReloadChildOrder : public QObject
{
    Q_OBJECT
private slots:
    void insertedChild_data();
    void insertedChild();
    void manyInsertedAmongMany_data();
    void manyInsertedAmongMany();
};

Q_DECLARE_METATYPE(HotReloadHarness::Files)

namespace {
// The objectNames (or names) of the entries of a list, joined: what a holder shows, in order.
const QByteArray names = "Array.prototype.map.call(%1, function(entry) { "
                         "return entry.objectName || entry.name }).join(\",\")";

QByteArray namesOf(const QByteArray &list)
{
    return QByteArray(names).replace("%1", list);
}

// A window that shows one holder: head, then one child per name made from child (%1 the name,
// %2 what extra gives that name), then the holder's end (end). Its look() writes what look shows
// into seen.
struct Holder
{
    QByteArray imports;
    QByteArray look;
    QByteArray head;
    QByteArray child;
    QMap<QByteArray, QByteArray> extra = {};
    QByteArray end = "    }\n";

    QByteArray operator()(const QList<QByteArray> &names) const
    {
        QByteArray children;
        for (const QByteArray &name : names)
            children += QByteArray(child).replace("%1", name).replace("%2", extra.value(name));
        return "import QtQuick 2.12\nimport QtQuick.Window 2.12\n" + imports
                + "Window {\n    id: root\n    objectName: \"root\"\n    width: 200; height: 300\n"
                  "    visible: true\n"
                  "    property string seen\n"
                  "    function look() { seen = "
                + look + " }\n" + head + children + end + "}\n";
    }
};

// A strip of 64 by 16 pixels, four 16 pixel frames of different colours.
QByteArray strip()
{
    QImage image(64, 16, QImage::Format_ARGB32);
    const QList<Qt::GlobalColor> colors {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int frame = 0; frame < colors.size(); ++frame) {
        for (int x = frame * 16; x < frame * 16 + 16; ++x) {
            for (int y = 0; y < 16; ++y)
                image.setPixelColor(x, y, colors.at(frame));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A TexturePacker sheet over the strip: walk and jump in frames of 16 by 16, fall in one of 8
// by 12.
QByteArray packedSheet()
{
    const auto frame = [](const char *name, int x, int w, int h) {
        return QStringLiteral("\"%1\": {\"frame\": {\"x\":%2,\"y\":0,\"w\":%3,\"h\":%4}, "
                              "\"rotated\": false, \"trimmed\": false, "
                              "\"spriteSourceSize\": {\"x\":0,\"y\":0,\"w\":%3,\"h\":%4}, "
                              "\"sourceSize\": {\"w\":%3,\"h\":%4}}")
                .arg(QLatin1String(name))
                .arg(x)
                .arg(w)
                .arg(h)
                .toUtf8();
    };
    return "{\"frames\": {" + frame("walk1", 0, 16, 16) + ", " + frame("walk2", 16, 16, 16) + ", "
            + frame("jump1", 32, 16, 16) + ", " + frame("fall1", 48, 8, 12)
            + "}, \"meta\": {\"app\": \"test\", \"version\": \"1.0\", \"image\": \"strip.png\", "
              "\"format\": \"RGBA8888\", \"size\": {\"w\":64,\"h\":16}, \"scale\": \"1\"}}\n";
}

void look(QObject *root)
{
    QVERIFY(QMetaObject::invokeMethod(root, "look"));
}

// A dump without the contentData of containers: a container keeps the objects given to it in
// the order they came, also when its own insertItem() puts an item before others, and nothing
// reads that list for the order of its items. Their order is in contentChildren and the content
// model, which its view, its current index and the tree follow.
QString withoutContentData(const QString &dump)
{
    QStringList lines = dump.split(QLatin1Char('\n'));
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString &line) {
                                   return line.trimmed().startsWith(
                                           QLatin1String(".contentData = "));
                               }),
                lines.end());
    return lines.join(QLatin1Char('\n'));
}
} // namespace

void tst_HotReloadChildOrder::insertedChild_data()
{
    QTest::addColumn<HotReloadHarness::Files>("files");
    QTest::addColumn<QList<QByteArray>>("saves"); // of the main file, one reload each
    QTest::addColumn<bool>("sdk");
    // The holder with the children before and after each save, beside the project's other
    // files.
    const auto saved = [](const char *name, const Holder &holder, const QList<QByteArray> &before,
                          const QList<QList<QByteArray>> &after, bool sdk,
                          HotReloadHarness::Files files = {}) {
        files.insert("qml/Main.qml", holder(before));
        QList<QByteArray> saves;
        for (const QList<QByteArray> &names : after)
            saves << holder(names);
        QTest::newRow(name) << files << saves << sdk;
    };
    const auto row = [&saved](const char *name, const Holder &holder,
                              const QList<QByteArray> &before, const QList<QByteArray> &after,
                              bool sdk, const HotReloadHarness::Files &files = {}) {
        saved(name, holder, before, {after}, sdk, files);
    };

    // Sprites of a sheet, of different frame sizes: the first is the current sprite and gives
    // the sequence its size.
    const Holder sprites {
            "import Zento 3.0\n",
            namesOf("sequence.spriteSequence.sprites") + " + \" \" + sequence.currentSprite",
            "    SpriteSequence { id: sequence; objectName: \"s\"\n"
            "        running: false; defaultSource: \"strip.png\"\n",
            "        Sprite { name: \"%1\"; %2 }\n",
            {{"run", "frameWidth: 16; frameHeight: 16; frameCount: 2"},
             {"jump", "frameWidth: 16; frameHeight: 16; startFrameColumn: 3; frameCount: 2"},
             {"fall", "frameWidth: 8; frameHeight: 12; startFrameColumn: 7; frameCount: 1"}}};
    const HotReloadHarness::Files sheet {{"qml/strip.png", strip()}};
    row("sprite inserted first", sprites, {"run", "jump"}, {"fall", "run", "jump"}, true, sheet);
    row("sprite inserted in the middle", sprites, {"run", "jump"}, {"run", "fall", "jump"}, true,
        sheet);
    // Sprites that change places: the sequence hears of the move.
    row("sprites swapped", sprites, {"run", "fall", "jump"}, {"fall", "run", "jump"}, true, sheet);

    const Holder packed {
            "import Zento 3.0\n",
            namesOf("sequence.sprites") + " + \" \" + sequence.currentSprite",
            "    TexturePackerSpriteSequence { id: sequence; objectName: \"s\"; "
            "running: false\n",
            "        TexturePackerSprite { name: \"%1\"; source: \"sheet.json\"; "
            "frameNames: %2 }\n",
            {{"walk", "[\"walk1\", \"walk2\"]"}, {"jump", "[\"jump1\"]"}, {"fall", "[\"fall1\"]"}}};
    row("packed sprite inserted first", packed, {"walk", "jump"}, {"fall", "walk", "jump"}, true,
        {{"qml/strip.png", strip()}, {"qml/sheet.json", packedSheet()}});

    // An item that keeps the order of its children each time they change.
    const QByteArray keepsOrder = "        property string order\n"
                                  "        onChildrenChanged: order = "
            + namesOf("children")
            + "\n"
              "        Component.onCompleted: order = "
            + namesOf("children") + "\n";
    const Holder holder {"", "holder.order",
                         "    Item { id: holder; objectName: \"holder\"\n" + keepsOrder,
                         "        Item { objectName: \"%1\" }\n"};
    row("item inserted first", holder, {"a", "b"}, {"x", "a", "b"}, false);
    row("item inserted in the middle", holder, {"a", "b", "c"}, {"a", "x", "b", "c"}, false);
    // The same through a type whose default property is an inner item's children.
    const Holder aliased {"", "holder.order", "    Holder { id: holder; objectName: \"holder\"\n",
                          "        Item { objectName: \"%1\" }\n"};
    row("item inserted first into an inner item's children", aliased, {"a", "b"}, {"x", "a", "b"},
        false,
        {{"qml/Holder.qml",
          "import QtQuick 2.12\n"
          "Item {\n"
          "    default property alias content: inner.children\n"
          "    readonly property alias order: inner.order\n"
          "    Item { id: inner\n"
                  + keepsOrder + "    }\n}\n"}});
    const Holder column {"", namesOf("column.children"),
                         "    Column { id: column; objectName: \"column\"\n",
                         "        Rectangle { objectName: \"%1\"; width: 20; height: 10 }\n"};
    row("item inserted first in a column", column, {"a", "b"}, {"x", "a", "b"}, false);
    // Several children added by one save keep the order the file gives them.
    row("two items inserted first in a column", column, {"a", "b"}, {"x", "y", "a", "b"}, false);
    row("two items added last to a column", column, {"a"}, {"a", "x", "y"}, false);
    row("three items inserted in the middle of a column", column, {"a", "b"},
        {"a", "x", "y", "z", "b"}, false);
    row("items added on both sides of a column's item", column, {"a"}, {"x", "a", "y"}, false);
    row("two items inserted first", holder, {"a", "b"}, {"x", "y", "a", "b"}, false);

    // Items that the project's code makes once the holder is complete follow the declared
    // ones, as at a fresh start: a save's items take their places among the declared ones.
    const Holder shopping {"", namesOf("list.children"),
                           "    Component { id: row; Text { } }\n"
                           "    Column { id: list; objectName: \"list\"\n"
                           "        Component.onCompleted: { "
                           "row.createObject(list, { objectName: \"milk\" }); "
                           "row.createObject(list, { objectName: \"bread\" }) }\n",
                           "        Text { objectName: \"%1\"; text: \"%1\" }\n"};
    row("item added last beside items made at run time", shopping, {"heading"}, {"heading", "hint"},
        false);
    row("item added first beside items made at run time", shopping, {"heading"},
        {"hint", "heading"}, false);
    row("item removed beside items made at run time", shopping, {"heading", "hint"}, {"hint"},
        false);
    row("items swapped beside items made at run time", shopping, {"heading", "hint"},
        {"hint", "heading"}, false);
    // What a save added counts among the declared items at the next save.
    saved("items added by two saves beside items made at run time", shopping, {"heading"},
          {{"heading", "hint"}, {"heading", "note", "hint"}}, false);
    // The same in a page of the component library.
    const Holder page {"import Zento 3.0\n",
                       namesOf("list.children"),
                       "    Component { id: row; AppText { } }\n"
                       "    NavigationStack { Page { Column { id: list; objectName: \"list\"\n"
                       "        Component.onCompleted: { "
                       "row.createObject(list, { objectName: \"milk\", text: \"Milk\" }); "
                       "row.createObject(list, { objectName: \"bread\", text: \"Bread\" }) }\n",
                       "        AppText { objectName: \"%1\"; text: \"%1\" }\n",
                       {},
                       "    } } }\n"};
    row("text added to a page beside texts made at run time", page, {"heading"},
        {"heading", "hint"}, true);
    // A game's scene, two coins of which the entity manager made.
    const Holder scene {"import Zento 3.0\n", namesOf("scene.children"),
                        "    EntityManager { id: manager; entityContainer: scene }\n"
                        "    Component { id: coin; EntityBase { entityType: \"coin\"; "
                        "width: 10; height: 10 } }\n"
                        "    Scene { id: scene; objectName: \"scene\"\n"
                        "        Component.onCompleted: { "
                        "manager.createEntityFromComponentWithProperties(coin, "
                        "{ objectName: \"coin1\" }); "
                        "manager.createEntityFromComponentWithProperties(coin, "
                        "{ objectName: \"coin2\", x: 20 }) }\n",
                        "        Rectangle { objectName: \"%1\"; width: 30; height: 5 }\n"};
    row("platform added to a scene beside entities made at run time", scene, {"ground", "hud"},
        {"ground", "platform", "hud"}, true);

    // Qt Quick Controls containers: their content, their current item and the places their
    // views give the items (after the views settled).
    const QByteArray controls = "import QtQuick.Controls 2.12\n";
    const Holder swipe {controls,
                        namesOf("view.contentChildren") + " + \" \" + view.currentItem.objectName",
                        "    SwipeView { id: view; objectName: \"view\"; anchors.fill: parent\n",
                        "        Item { objectName: \"%1\" }\n"};
    row("page inserted in the middle of a swipe view", swipe, {"p1", "p2", "p3"},
        {"p1", "p2", "new", "p3"}, true);
    Holder repeated {controls, namesOf("view.contentChildren"),
                           "    SwipeView { id: view; objectName: \"view\"; anchors.fill: parent\n",
                           "        %2\n"};
    repeated.extra.insert("p1", "Item { objectName: \"p1\" }");
    repeated.extra.insert("r", "Repeater { model: 2; Item { objectName: \"r\" + index } }");
    row("repeater inserted first in a swipe view", repeated, {"p1"}, {"r", "p1"}, true);
    const Holder tabs {controls, namesOf("bar.contentChildren"),
                       "    TabBar { id: bar; objectName: \"bar\"; width: 200\n",
                       "        TabButton { objectName: \"%1\"; text: \"%1\" }\n"};
    row("button inserted in the middle of a tab bar", tabs, {"a", "b"}, {"a", "x", "b"}, true);
    row("buttons swapped in a tab bar", tabs, {"a", "b", "c"}, {"a", "c", "b"}, true);
    const Holder container {controls, namesOf("box.contentChildren"),
                            "    Container { id: box; objectName: \"box\"\n"
                            "        contentItem: Column {}\n",
                            "        Button { objectName: \"%1\"; text: \"%1\" }\n"};
    row("button inserted first in a container", container, {"a", "b"}, {"x", "a", "b"}, false);
    const Holder stack {"import QtQuick.Layouts 1.12\n", namesOf("stack.children"),
                        "    StackLayout { id: stack; objectName: \"stack\"; "
                        "width: 100; height: 100\n",
                        "        Item { objectName: \"%1\"; width: 100; height: 100 }\n"};
    row("page inserted first in a stack layout", stack, {"a", "b"}, {"x", "a", "b"}, false);

    // Objects of a declared list, kept in order each time the list changes.
    const Holder list {"", "list.order", "    Entries { id: list; objectName: \"list\"\n",
                       "        QtObject { objectName: \"%1\" }\n"};
    row("object inserted first into a list", list, {"a", "b"}, {"x", "a", "b"}, false,
        {{"qml/Entries.qml",
          "import QtQml 2.12\n"
          "QtObject {\n"
          "    default property list<QtObject> entries\n"
          "    property string order\n"
          "    onEntriesChanged: order = "
                  + namesOf("entries") + "\n}\n"}});
}

void tst_HotReloadChildOrder::insertedChild()
{
    QFETCH(HotReloadHarness::Files, files);
    QFETCH(QList<QByteArray>, saves);
    QFETCH(bool, sdk);

    HotReloadHarness harness(sdk);
    QVERIFY(harness.load(files));
    for (const QByteArray &after : qAsConst(saves)) {
        // What the holder shows is asked after the last save (the tree keeps what it saw).
        const HotReloadHarness::Result result = harness.apply(
                {{"qml/Main.qml", after}}, after == saves.constLast() ? look : nullptr);
        QVERIFY2(result.hot, qPrintable(result.log));
        const QString live = withoutContentData(result.live);
        const QString fresh = withoutContentData(result.fresh);
        QVERIFY2(live == fresh, HotReloadHarness::difference(live, fresh).constData());
        const QString liveAfter = withoutContentData(result.liveAfterInput);
        const QString freshAfter = withoutContentData(result.freshAfterInput);
        QVERIFY2(liveAfter == freshAfter,
                 HotReloadHarness::difference(liveAfter, freshAfter).constData());
        QVERIFY2(!result.log.contains(QLatin1String("Cannot use hot reload")),
                 qPrintable(result.log));
    }
}

namespace {
// A window whose item holds rectangles named by the numbers, in that order.
QByteArray rectangles(const QList<int> &numbers)
{
    QByteArray text = "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                      "Window {\n    width: 200; height: 300; visible: true\n"
                      "    Item {\n        objectName: \"holder\"\n";
    for (const int number : numbers)
        text += "        Rectangle { objectName: \"r" + QByteArray::number(number)
                + "\"; width: 2; height: " + QByteArray::number(number % 7) + " }\n";
    return text + "    }\n}\n";
}
} // namespace

void tst_HotReloadChildOrder::manyInsertedAmongMany_data()
{
    QTest::addColumn<QList<int>>("after"); // the rectangles' numbers after the save
    const int kept = 200;
    QList<int> numbers;
    for (int i = 0; i < kept; ++i)
        numbers << i;
    const auto inserted = [&numbers](int at, int count, int step) {
        QList<int> after = numbers;
        for (int k = count - 1; k >= 0; --k)
            after.insert(at + k * step, 1000 + k);
        return after;
    };
    QTest::newRow("a run in the middle") << inserted(kept / 2, 20, 0);
    QTest::newRow("at the front") << inserted(0, 20, 0);
    QTest::newRow("one before every tenth") << inserted(0, 20, 10);
    QTest::newRow("at the end") << inserted(kept, 20, 0);
}

// Objects put one after another among the many children of one parent stand where a fresh
// start puts them, and the parent's children are looked at once for all of them, not again for
// each one put among them.
void tst_HotReloadChildOrder::manyInsertedAmongMany()
{
    QFETCH(QList<int>, after);
    QList<int> before;
    for (const int number : qAsConst(after)) {
        if (number < 1000)
            before << number;
    }
    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", rectangles(before)}}));
    const quint64 visited = ChildItemPositions::childrenVisited();
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", rectangles(after)}});
    const quint64 looked = ChildItemPositions::childrenVisited() - visited;
    QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
    QVERIFY2(looked <= quint64(2 * after.size()),
             qPrintable(QStringLiteral("%1 children looked at").arg(looked)));
}

QTEST_MAIN(tst_HotReloadChildOrder)
#include "tst_hotreloadchildorder.moc"
