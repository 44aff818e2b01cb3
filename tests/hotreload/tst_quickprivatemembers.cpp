/*
 * Creates small QML scenes without a window, calls the QuickPrivateMembers helpers on the
 * resulting Qt Quick objects and checks the answers against public getters, QML properties or
 * geometry worked out from the snippet. Each test builds its scene through create, which uses the
 * engine and object holder shared by the whole class, and checks the pointer before using it.
 * Since no window drives the scene, tests call forceLayout or the helper itself before they
 * compare. Where a helper writes a member, the test also checks that what the view had already
 * made stays as it was.
 */
#include "engine/quickprivatemembers.h"

#include "qmlsnippet.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlListReference>
#include <QtQuick/QQuickItem>
#include <QtTest/QtTest>

#include <private/qquickflickable_p.h>
#include <private/qqmlobjectmodel_p.h>
#include <private/qquickitemview_p.h>
#include <private/qquickpathview_p.h>

#include <memory>

//
// Each reach into Qt Quick's protected and private members, tried on real objects: a Qt whose
// members mean something else than these helpers take them for fails here.
//

class tst_QuickPrivateMembers : public QObject
{
    Q_OBJECT

private slots:
    void updatePolishArrangesLayout();
    void extentsBoundContentPosition();
    void highlightMadeAnew();
    void currentIndexAsLayoutKeepsPosition();
    void rowsAndModelOfItemView();
    void partsOfItemView();
    void highlightOfPathView();
    // Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once
    // for each row, so the two names have to stay paired.
    void itemDataListWithOwnRecord_data();
    void itemDataListWithOwnRecord();
    void childItemsHolder_data();
    void childItemsHolder();

private:
    // T may be a base of the snippet's root type: the tests ask for QQuickItemView and write a
    // ListView or a GridView.
    template<typename T>
    T *create(const QByteArray &qml)
    {
        return createSnippet<T>(m_engine, m_object, qml,
                                QUrl(QStringLiteral("file:///quickprivatemembers.qml")));
    }

    // Declared before m_object, so destroyed after it: members go in reverse order, and an object
    // made from QML should not outlive its engine.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_object;
};

void tst_QuickPrivateMembers::updatePolishArrangesLayout()
{
    // With spacing 0 and a first item 10 wide, an arranged layout puts the second item at x = 10;
    // in a layout never arranged it would still be at 0.
    auto *layout = create<QQuickItem>("import QtQuick 2.15\nimport QtQuick.Layouts 1.15\n"
                                      "RowLayout { spacing: 0\n"
                                      "  Rectangle { objectName: 'first'; Layout.preferredWidth: "
                                      "10; height: 5 }\n"
                                      "  Rectangle { objectName: 'second'; Layout.preferredWidth: "
                                      "10; height: 5 } }");
    QVERIFY(layout);
    auto *first = layout->findChild<QQuickItem *>(QStringLiteral("first"));
    auto *second = layout->findChild<QQuickItem *>(QStringLiteral("second"));
    QVERIFY(first && second);
    QuickPrivateMembers::updatePolish(layout);
    QCOMPARE(second->x(), 10.0);
    // The Layout attached object is a QObject child of the item it is attached to. The rectangle
    // has no other child, so a search without a name finds it, and its property can be set by name
    // without the layout's private header.
    QObject *attached = first->findChild<QObject *>();
    QVERIFY(attached);
    QVERIFY(attached->setProperty("preferredWidth", 30));
    // With no window nothing polishes the layout but the call.
    QCOMPARE(second->x(), 10.0);
    QuickPrivateMembers::updatePolish(layout);
    QCOMPARE(first->width(), 30.0);
    QCOMPARE(second->x(), 30.0);
}

void tst_QuickPrivateMembers::extentsBoundContentPosition()
{
    // The margins differ from each other, as do the sizes on the two axes, so a helper that
    // swapped x and y would give wrong numbers.
    auto *flickable = create<QQuickFlickable>(
            "import QtQuick 2.15\nFlickable { width: 100; height: 80; contentWidth: 300; "
            "contentHeight: 250; leftMargin: 5; topMargin: 7 }");
    QVERIFY(flickable);
    const QuickPrivateMembers::Extents extents = QuickPrivateMembers::extents(flickable);
    QCOMPARE(extents.minX, 5.0);
    QCOMPARE(extents.minY, 7.0);
    // Extents carry the opposite sign to contentX: the far end is view size less content size, 100
    // - 300 = -200, which corresponds to contentX = 200. The near end is the left margin, 5, which
    // corresponds to contentX = -5.
    QCOMPARE(extents.maxX, 100.0 - 300.0);
    QCOMPARE(extents.maxY, 80.0 - 250.0);
    // The position the flickable is put at when it returns to bounds.
    flickable->setContentX(500);
    flickable->returnToBounds();
    QTRY_COMPARE(flickable->contentX(), -extents.maxX);
}

void tst_QuickPrivateMembers::highlightMadeAnew()
{
    // The 100 wide view holds two 50 wide cells in a row, so index 3 is in the second column of
    // the second row, at (50, 50). The move duration of 100 seconds makes a highlight that is
    // still animating fail the position check, and its own 1 by 1 size shows whether it was
    // resized to the 40 by 40 delegate.
    auto *view = create<QQuickItemView>(
            "import QtQuick 2.15\nGridView { width: 100; height: 100; cellWidth: 50; "
            "cellHeight: 50; model: 4; currentIndex: 3; highlightMoveDuration: 100000\n"
            "  delegate: Item { width: 40; height: 40 }\n"
            "  highlight: Rectangle { width: 1; height: 1 } }");
    QVERIFY(view);
    view->forceLayout();
    // A QPointer turns null if the old highlight is deleted. A raw pointer could then match a new
    // item allocated at the same address and fail the comparison below.
    QPointer<QQuickItem> old = view->highlightItem();
    QVERIFY(old);
    QuickPrivateMembers::createHighlight(view);
    QQuickItem *highlight = view->highlightItem();
    QVERIFY(highlight);
    QVERIFY(highlight != old.data());
    QCOMPARE(QuickPrivateMembers::partItem(view, QuickPrivateMembers::ViewPart::Highlight),
             highlight);
    // Updated, it takes the current item's size; put back, it stands at once on that item.
    QuickPrivateMembers::updateHighlight(view);
    QuickPrivateMembers::resetHighlightPosition(view);
    QCOMPARE(highlight->size(), QSizeF(40, 40));
    QCOMPARE(highlight->position(), QPointF(50, 50));
}

void tst_QuickPrivateMembers::currentIndexAsLayoutKeepsPosition()
{
    auto *view = create<QQuickItemView>(
            "import QtQuick 2.15\nListView { width: 100; height: 40; model: 10\n"
            "  delegate: Item { width: 100; height: 20 } }");
    QVERIFY(view);
    view->forceLayout();
    // Two rows of 20 fill the view's height of 40, so row 8, starting at y = 160, is out of sight.
    // The layout that follows gives any postponed scrolling its chance to happen before contentY
    // is compared with 0.
    QuickPrivateMembers::setCurrentIndexAsLayout(view, 8);
    view->forceLayout();
    QCOMPARE(view->currentIndex(), 8);
    QCOMPARE(view->contentY(), 0.0);
    // Set as the user would, the row is shown.
    view->setCurrentIndex(9);
    view->forceLayout();
    // Retried because the view may animate its way to the row; any move away from 0 is enough to
    // show the contrast with the helper.
    QTRY_VERIFY(view->contentY() > 0);
}

void tst_QuickPrivateMembers::rowsAndModelOfItemView()
{
    auto *view = create<QQuickItemView>(
            "import QtQuick 2.15\nListView { width: 100; height: 40; model: 10\n"
            "  delegate: Item { width: 100; height: 20 } }");
    QVERIFY(view);
    view->forceLayout();
    // The rows it shows, and those it keeps made past its end for the next flick.
    const QVector<QuickPrivateMembers::ViewRow> rows = QuickPrivateMembers::visibleRows(view);
    // A lower bound, 40 / 20 = 2, because rows made beyond the visible edge may be in the list as
    // well.
    QVERIFY(rows.size() >= 2);
    for (int i = 0; i < rows.size(); ++i) {
        // The view is at its start, so the rows have to come in order from index 0 with no gaps.
        QCOMPARE(rows.at(i).index, i);
        QQuickItem *item = nullptr;
        // The view's own lookup by index gives the item to compare with; item stays null, and
        // fails the next check, if the call yields none.
        QVERIFY(QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                          Q_ARG(int, i)));
        QVERIFY(item);
        QCOMPARE(rows.at(i).item, item);
    }
    QQmlInstanceModel *model = QuickPrivateMembers::instanceModel(view);
    QVERIFY(model);
    QCOMPARE(model->count(), 10);
    // The view wraps the plain number 10 in a delegate model, and that wrapper is what the helper
    // has to return, not the value written in QML.
    QVERIFY(model->inherits("QQmlDelegateModel"));
}

void tst_QuickPrivateMembers::partsOfItemView()
{
    using QuickPrivateMembers::ViewPart;
    auto *view = create<QQuickItemView>(
            "import QtQuick 2.15\nListView { width: 100; height: 100; model: 2\n"
            "  delegate: Item { width: 100; height: 20 }\n"
            "  header: Item { height: 5 }\n  footer: Item { height: 6 }\n"
            "  highlight: Item {} }");
    QVERIFY(view);
    view->forceLayout();
    // Each row ties a part to its QML property and to the item from the public getter. The items
    // are read here, before any component is overwritten, and the header has to stay first because
    // parts[0] is used for it below.
    const struct
    {
        ViewPart part;
        const char *property;
        QQuickItem *item;
    } parts[] = {{ViewPart::Header, "header", view->headerItem()},
                 {ViewPart::Footer, "footer", view->footerItem()},
                 {ViewPart::Highlight, "highlight", view->highlightItem()}};
    for (const auto &part : parts) {
        QQmlComponent *component = view->property(part.property).value<QQmlComponent *>();
        QVERIFY(component);
        QCOMPARE(QuickPrivateMembers::partComponent(view, part.part), component);
        QVERIFY(part.item);
        QCOMPARE(QuickPrivateMembers::partItem(view, part.part), part.item);
    }
    // Written past the setter, the view keeps the item it made.
    QQmlComponent *old = QuickPrivateMembers::partComponent(view, ViewPart::Header);
    QuickPrivateMembers::setPartComponent(view, ViewPart::Header, nullptr);
    QCOMPARE(view->property("header").value<QQmlComponent *>(), nullptr);
    QCOMPARE(QuickPrivateMembers::partItem(view, ViewPart::Header), parts[0].item);
    // Putting the component back also tries the write with a value other than null.
    QuickPrivateMembers::setPartComponent(view, ViewPart::Header, old);
    QCOMPARE(view->property("header").value<QQmlComponent *>(), old);
}

void tst_QuickPrivateMembers::highlightOfPathView()
{
    auto *view = create<QQuickPathView>(
            "import QtQuick 2.15\nPathView { width: 100; height: 100; model: 3\n"
            "  path: Path { startX: 0; startY: 50; PathLine { x: 100; y: 50 } }\n"
            "  delegate: Item { width: 10; height: 10 }\n  highlight: Item {} }");
    QVERIFY(view);
    QQmlComponent *component = view->property("highlight").value<QQmlComponent *>();
    QVERIFY(component);
    QCOMPARE(QuickPrivateMembers::highlightComponent(view), component);
    QVERIFY(view->highlightItem());
    QCOMPARE(QuickPrivateMembers::highlightItem(view), view->highlightItem());
    // Written past the setter, the view keeps the highlight it made.
    QQuickItem *highlight = view->highlightItem();
    QuickPrivateMembers::setHighlightComponent(view, nullptr);
    QCOMPARE(view->property("highlight").value<QQmlComponent *>(), nullptr);
    QCOMPARE(QuickPrivateMembers::highlightItem(view), highlight);
    QuickPrivateMembers::setHighlightComponent(view, component);
    QCOMPARE(view->property("highlight").value<QQmlComponent *>(), component);
}

void tst_QuickPrivateMembers::itemDataListWithOwnRecord_data()
{
    // Column names and types have to match the QFETCH lines of the test. Shape's data is the one
    // row expected to be true; the plain item's data has the same property name but expects false,
    // so an answer based on the name alone fails.
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("ownRecord");
    QTest::newRow("shape's data") << QByteArray("import QtQuick 2.15\nimport QtQuick.Shapes "
                                                "1.15\nShape { ShapePath { } }")
                                  << QByteArray("data") << true;
    QTest::newRow("item's data") << QByteArray("import QtQuick 2.15\nItem { Item { } }")
                                 << QByteArray("data") << false;
    QTest::newRow("item's children") << QByteArray("import QtQuick 2.15\nItem { Item { } }")
                                     << QByteArray("children") << false;
    QTest::newRow("item's resources") << QByteArray("import QtQuick 2.15\nItem { QtObject { } }")
                                      << QByteArray("resources") << false;
}

void tst_QuickPrivateMembers::itemDataListWithOwnRecord()
{
    QFETCH(QByteArray, qml);
    QFETCH(QByteArray, list);
    QFETCH(bool, ownRecord);
    QObject *object = create<QObject>(qml);
    QVERIFY(object);
    QQmlListReference reference(object, list.constData(), &m_engine);
    // A property name the object lacks gives an invalid reference, so a mistyped row stops here
    // and is not taken for an answer of the helper.
    QVERIFY(reference.isValid());
    QCOMPARE(QuickPrivateMembers::readsItemDataKeepsOwnRecord(reference), ownRecord);
}

void tst_QuickPrivateMembers::childItemsHolder_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("holdsChildItems");
    QTest::newRow("item's data") << QByteArray("import QtQuick 2.15\nItem { }")
                                 << QByteArray("data") << true;
    QTest::newRow("item's children")
            << QByteArray("import QtQuick 2.15\nItem { }") << QByteArray("children") << true;
    // The reference is made on the outer item, but appending through the alias parents the child
    // to the inner one. A helper that returned the object the reference was made on would pass the
    // other rows and fail this one.
    QTest::newRow("alias of an inner item's data")
            << QByteArray("import QtQuick 2.15\nItem { default property alias content: inner.data\n"
                          "  Item { id: inner } }")
            << QByteArray("content") << true;
    QTest::newRow("item's resources")
            << QByteArray("import QtQuick 2.15\nItem { }") << QByteArray("resources") << false;
    QTest::newRow("shape's data") << QByteArray("import QtQuick 2.15\nimport QtQuick.Shapes "
                                                "1.15\nShape { }")
                                  << QByteArray("data") << false;
}

void tst_QuickPrivateMembers::childItemsHolder()
{
    QFETCH(QByteArray, qml);
    QFETCH(QByteArray, list);
    QFETCH(bool, holdsChildItems);
    auto *item = create<QQuickItem>(qml);
    QVERIFY(item);
    QQmlListReference reference(item, list.constData(), &m_engine);
    QVERIFY(reference.isValid());
    QQuickItem *holder = QuickPrivateMembers::childItemsHolder(reference);
    // Null is the answer for a list that does not simply take child items, such as resources or
    // Shape's data; there is no holder to try an append on, so the row ends here.
    if (!holdsChildItems) {
        QCOMPARE(holder, nullptr);
        return;
    }
    QVERIFY(holder);
    // What the list is given becomes the holder's child item.
    QQuickItem child;
    reference.append(&child);
    QCOMPARE(child.parentItem(), holder);
    // The child lives on the stack while the holder belongs to the created scene, so it is
    // detached before it goes out of scope.
    child.setParentItem(nullptr);
}

// The Q_OBJECT class is declared in this source and not in a header, so its moc output has to be
// included here, after the class.
QTEST_MAIN(tst_QuickPrivateMembers)
#include "tst_quickprivatemembers.moc"
