#include "randomuser.h"

#include <hotreloadharness.h>
#include "randomuser.h"

#include <QtCore/qmetaobject.h>
#include <QtQml/qjsvalue.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

// What the user chose in a holder (the page a StackLayout or SwipeView shows, a TabBar's tab, a
// Container's item, a ComboBox's or Tumbler's entry) stays chosen when a save adds or removes
// pages before it, or writes the model the entries come from: each case loads a project, lets the
// user choose, saves a changed file through the store and the reload driver, and requires the
// running tree, which must stay hot, to equal a fresh load of the changed project on which the
// user chose the same, and to show what the user chose.
class tst_HotReloadChoices : public QObject
{
    Q_OBJECT
private slots:
    void pageChosen_data();
    void pageChosen();
    void entryChosen_data();
    void entryChosen();
    void entryRenamed_data();
    void entryRenamed();
    void entryTurned_data();
    void entryTurned();
    void holdersBoundToEachOther_data();
    void holdersBoundToEachOther();
    void repeatedPagesEdited_data();
    void repeatedPagesEdited();
};

namespace {
QByteArray window(const QByteArray &body)
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\nimport QtQuick.Layouts 1.12\n"
           "import QtQuick.Controls 2.12\n"
           "Window {\n    width: 200; height: 300\n"
            + body + "\n}\n";
}

// The holder named "holder", of the type given with what follows it on its first line, with
// one page of the type for each name.
QByteArray holderOf(const QByteArray &holder, const QByteArray &page,
                    const QList<QByteArray> &names)
{
    QByteArray text = "    " + holder + "\n";
    for (const QByteArray &name : names)
        text += "        " + page + " objectName: \"" + name + "\"; text: \"" + name + "\" }\n";
    return window(text + "    }");
}

QObject *holderIn(QObject *root)
{
    return root ? root->findChild<QObject *>(QStringLiteral("holder")) : nullptr;
}

QQuickItem *childAt(QObject *holder, int index)
{
    QQuickItem *child = nullptr;
    QMetaObject::invokeMethod(holder, "itemAt", Q_RETURN_ARG(QQuickItem *, child),
                              Q_ARG(int, index));
    return child;
}

// The text of a tumbler's entry, as its model gives it.
QString tumblerEntry(QObject *tumbler, int index)
{
    QVariant model = tumbler->property("model");
    if (model.userType() == qMetaTypeId<QJSValue>())
        model = model.value<QJSValue>().toVariant();
    if (model.type() == QVariant::List)
        return model.toList().value(index).toString();
    return QString::number(index);
}

// What the holder shows as chosen: the name of the current page, or the current entry.
QString shown(QObject *root)
{
    QObject *holder = holderIn(root);
    if (!holder)
        return QStringLiteral("no holder");
    const int index = holder->property("currentIndex").toInt();
    if (holder->inherits("QQuickComboBox"))
        return holder->property("currentText").toString();
    if (holder->inherits("QQuickTumbler"))
        return tumblerEntry(holder, index);
    QQuickItem *child = childAt(holder, index);
    return child ? child->objectName() : QStringLiteral("none at %1").arg(index);
}

// The index of the page or entry of that name; -1 when there is none.
int indexOf(QObject *holder, const QString &name)
{
    const int count = holder->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QString text;
        if (holder->inherits("QQuickComboBox"))
            QMetaObject::invokeMethod(holder, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, i));
        else if (holder->inherits("QQuickTumbler"))
            text = tumblerEntry(holder, i);
        else if (QQuickItem *child = childAt(holder, i))
            text = child->objectName();
        if (text == name)
            return i;
    }
    return -1;
}

// The user chooses what has the name, as the holder's own input does it: a click on a tab, a
// swipe or a key for a container's item or a box's entry, a flick of a tumbler, a button of the
// project that sets a stack layout's index. Nothing when there is no such page or entry.
void choose(QObject *root, const QString &name)
{
    QObject *holder = holderIn(root);
    QVERIFY(holder);
    const int index = indexOf(holder, name);
    if (index < 0)
        return;
    if (holder->inherits("QQuickTabBar")) {
        if (holder->property("currentIndex").toInt() != index)
            QVERIFY(QMetaObject::invokeMethod(childAt(holder, index), "toggle"));
    } else if (holder->inherits("QQuickComboBox") || holder->inherits("QQuickContainer")) {
        // Keys and swipes go from one to the next.
        for (int current = holder->property("currentIndex").toInt(); current != index;
             current = holder->property("currentIndex").toInt())
            QVERIFY(QMetaObject::invokeMethod(
                    holder, current < index ? "incrementCurrentIndex" : "decrementCurrentIndex"));
    } else {
        QVERIFY(holder->setProperty("currentIndex", index));
    }
}

// What the holder shows: its pages or entries in order, the current one, and for a stack
// layout the pages it shows.
QString summary(QObject *root)
{
    QObject *holder = holderIn(root);
    if (!holder)
        return QStringLiteral("no holder");
    QStringList names;
    QStringList visible;
    const int count = holder->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QString text;
        if (holder->inherits("QQuickComboBox")) {
            QMetaObject::invokeMethod(holder, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, i));
        } else if (holder->inherits("QQuickTumbler")) {
            text = tumblerEntry(holder, i);
        } else if (QQuickItem *child = childAt(holder, i)) {
            text = child->objectName();
            if (child->isVisible())
                visible << text;
        }
        names << text;
    }
    QString text = QStringLiteral("current %1 %2 of [%3]")
                           .arg(holder->property("currentIndex").toInt())
                           .arg(shown(root), names.join(QLatin1Char(',')));
    if (holder->inherits("QQuickStackLayout"))
        text += QStringLiteral(", showing [%1]").arg(visible.join(QLatin1Char(',')));
    return text;
}

// The user chooses in the running project and in a fresh start of the saved one; the holder
// must show the same in both, and what is expected. With whole, the trees must be the same.
// (They are not compared whole where a container or a tumbler lays out its pages or entries
// in a view, whose layout after an edit differs in its own parts from a fresh start's.)
void compareWithFreshStart(const QByteArray &before, const QByteArray &after, const QString &chosen,
                           const QString &expected, bool whole)
{
    // Set up as the client is: both trees settle (a swipe's or a layout's motion ends) before
    // they are compared.
    HotReloadHarness harness(true);
    if (!chosen.isEmpty())
        harness.setHistory([&chosen](QObject *root) { choose(root, chosen); });
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    if (!chosen.isEmpty()) {
        choose(harness.liveRoot(), chosen);
        QCOMPARE(shown(harness.liveRoot()), chosen);
    }
    QStringList summaries; // the running tree's, then the fresh start's
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml", after}}, [&summaries](QObject *root) { summaries << summary(root); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(summaries.size(), 2);
    QCOMPARE(summaries.at(0), summaries.at(1));
    QCOMPARE(shown(harness.liveRoot()), expected);
    if (whole)
        QVERIFY2(result.live == result.fresh,
                 HotReloadHarness::difference(result.live, result.fresh).constData());
}
} // namespace

void tst_HotReloadChoices::pageChosen_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("chosen"); // empty: the user chose nothing
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("whole");

    struct Holder
    {
        const char *name;
        QByteArray holder;
        QByteArray page; // the beginning of a page's text
        bool whole;
    };
    const QList<Holder> holders = {
            // Pages of the size the layout gives them: one that was shown once keeps that size.
            {"stack layout", "StackLayout { objectName: \"holder\"; anchors.fill: parent",
             "Text { width: 200; height: 300;", true},
            {"swipe view", "SwipeView { objectName: \"holder\"; anchors.fill: parent", "Text {",
             false},
            {"tab bar", "TabBar { objectName: \"holder\"; width: parent.width", "TabButton {",
             false},
            {"container",
             "Container { id: box; objectName: \"holder\"\n"
             "        contentItem: Column { Repeater { model: box.contentModel } }",
             "Text {", false},
    };
    const QList<QByteArray> three = {"home", "news", "settings"};
    for (const Holder &holder : holders) {
        const auto text = [&holder](const QList<QByteArray> &names,
                                    const QByteArray &index = QByteArray()) {
            const QByteArray named = "objectName: \"holder\"";
            return holderOf(QByteArray(holder.holder).replace(named, named + index), holder.page,
                            names);
        };
        const auto row = [&holder](const char *edit) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(holder.name, edit)));
        };
        row("a page inserted before the chosen one")
                << text(three) << text({"added", "home", "news", "settings"}) << "settings"
                << "settings" << holder.whole;
        row("a page removed before the chosen one")
                << text(three) << text({"news", "settings"}) << "settings"
                << "settings" << holder.whole;
        row("the first pages removed, the chosen one left")
                << text(three) << text({"settings"}) << "settings"
                << "settings" << holder.whole;
        row("a page added after the chosen one")
                << text(three) << text({"home", "news", "settings", "added"}) << "news"
                << "news" << holder.whole;
        row("the chosen page moved to the front")
                << text(three) << text({"settings", "home", "news"}) << "settings"
                << "settings" << holder.whole;
        row("the chosen page removed") << text(three) << text({"home", "news"}) << "settings"
                                       << "home" << holder.whole;
        // Where the user chose nothing, the page the text names shows, as in a fresh start.
        row("nothing chosen, a page inserted at the front")
                << text(three) << text({"added", "home", "news", "settings"}) << QString()
                << "added" << holder.whole;
        row("an index in the text, nothing chosen, a page inserted at the front")
                << text(three, "; currentIndex: 1")
                << text({"added", "home", "news", "settings"}, "; currentIndex: 1") << QString()
                << "home" << holder.whole;
        row("an index in the text, another page chosen, a page inserted at the front")
                << text(three, "; currentIndex: 1")
                << text({"added", "home", "news", "settings"}, "; currentIndex: 1") << "settings"
                << "settings" << holder.whole;
    }
}

void tst_HotReloadChoices::pageChosen()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    QFETCH(bool, whole);
    compareWithFreshStart(before, after, chosen, shown, whole);
}

void tst_HotReloadChoices::entryChosen_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("chosen"); // empty: the user chose nothing
    QTest::addColumn<QString>("shown");

    const auto box = [](const QByteArray &model, const QByteArray &more = QByteArray()) {
        return window("    ComboBox { objectName: \"holder\"; model: [" + model + "]" + more
                      + " }");
    };
    const QByteArray units = "\"Metric\", \"Imperial\"";
    QTest::newRow("combo box, an entry added at the end")
            << box(units) << box(units + ", \"Nautical\"") << "Imperial"
            << "Imperial";
    QTest::newRow("combo box, an entry added at the front")
            << box(units) << box("\"Nautical\", " + units) << "Imperial"
            << "Imperial";
    QTest::newRow("combo box, the chosen entry removed")
            << box(units) << box("\"Metric\"") << "Imperial"
            << "Metric";
    QTest::newRow("combo box, the chosen entry and another removed")
            << box("\"Nautical\", " + units) << box("\"Metric\"") << "Imperial"
            << "Metric";
    QTest::newRow("combo box, nothing chosen, an entry added at the front")
            << box(units) << box("\"Nautical\", " + units) << QString() << "Nautical";
    QTest::newRow("combo box, an index in the text, nothing chosen, an entry added at the front")
            << box(units, "; currentIndex: 1") << box("\"Nautical\", " + units, "; currentIndex: 1")
            << QString() << "Metric";
    QTest::newRow("combo box, an index in the text, another entry chosen, an entry added")
            << box(units, "; currentIndex: 1") << box("\"Nautical\", " + units, "; currentIndex: 1")
            << "Metric"
            << "Metric";

    // A model that a binding makes of a list the save edits.
    const auto listed = [](const QByteArray &model) {
        return window("    property var units: [" + model
                      + "]\n"
                        "    ComboBox { objectName: \"holder\"; model: units }");
    };
    QTest::newRow("combo box of a list of the window, an entry added at the front")
            << listed(units) << listed("\"Nautical\", " + units) << "Imperial"
            << "Imperial";

    // A model whose rows the save sets in place.
    const auto listModel = [](const QList<QByteArray> &names) {
        QByteArray elements;
        for (const QByteArray &name : names)
            elements += "        ListElement { name: \"" + name + "\" }\n";
        return window("    ListModel { id: units\n" + elements
                      + "    }\n"
                        "    ComboBox { objectName: \"holder\"; model: units; textRole: "
                        "\"name\" }");
    };
    QTest::newRow("combo box of a list model, an element inserted before the chosen one")
            << listModel({"Metric", "Imperial"}) << listModel({"Nautical", "Metric", "Imperial"})
            << "Imperial"
            << "Imperial";

    const auto tumbler = [](const QByteArray &model) {
        return window("    Tumbler { objectName: \"holder\"; model: " + model + " }");
    };
    QTest::newRow("tumbler, an entry added at the front")
            << tumbler("[\"a\", \"b\", \"c\"]") << tumbler("[\"z\", \"a\", \"b\", \"c\"]") << "c"
            << "c";
}

void tst_HotReloadChoices::entryChosen()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, chosen);
    QFETCH(QString, shown);
    // A tumbler shows its entries in a view of its own.
    compareWithFreshStart(before, after, chosen, shown,
                          !QByteArray(QTest::currentDataTag()).startsWith("tumbler"));
}

namespace {
// The user moves the focus to the box with the tab key and goes to the entry of that text with
// the arrow keys, in the window. Nothing when the box has no such entry.
void chooseWithKeys(QObject *root, const QString &text)
{
    auto *window = qobject_cast<QQuickWindow *>(root);
    QVERIFY(window);
    auto *box = qobject_cast<QQuickItem *>(holderIn(root));
    QVERIFY(box);
    const int index = indexOf(box, text);
    if (index < 0)
        return;
    window->show();
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (!box->hasActiveFocus())
        QTest::keyClick(window, Qt::Key_Tab);
    QTRY_VERIFY(box->hasActiveFocus());
    for (int current = box->property("currentIndex").toInt(), steps = 0;
         current != index && steps < 20; current = box->property("currentIndex").toInt(), ++steps)
        QTest::keyClick(window, current < index ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(box->property("currentIndex").toInt(), index);
}
} // namespace

// The user chose an entry with the keys; the save edits its text, and may move it or others.
// The box shows the entry that is the one chosen, as siblings are paired, as a fresh start on
// which the user chose that entry shows it; where none is, what a fresh start shows.
void tst_HotReloadChoices::entryRenamed_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("chosen"); // chosen in the running project
    QTest::addColumn<QString>("shown"); // chosen in the fresh start, and shown by both

    const auto box = [](const QByteArray &model, const QByteArray &more = QByteArray()) {
        return window("    ComboBox { objectName: \"holder\"; model: [" + model + "]" + more
                      + " }");
    };
    const QByteArray folders = "\"Inbox\", \"Sent\", \"Archve\", \"Spam\"";
    QTest::newRow("the chosen entry renamed")
            << box(folders) << box("\"Inbox\", \"Sent\", \"Archive\", \"Spam\"") << "Archve"
            << "Archive";
    QTest::newRow("the chosen entry renamed and moved")
            << box(folders) << box("\"Inbox\", \"Archive\", \"Sent\", \"Spam\"") << "Archve"
            << "Archive";
    QTest::newRow("the chosen entry renamed, another inserted before it")
            << box(folders) << box("\"Drafts\", \"Inbox\", \"Sent\", \"Archive\", \"Spam\"")
            << "Archve"
            << "Archive";
    QTest::newRow("the chosen entry and its neighbour renamed")
            << box(folders) << box("\"Inbox\", \"Outbox\", \"Archive\", \"Spam\"") << "Archve"
            << "Archive";
    // Another text in the chosen one's place, between the same entries: the entry edited.
    QTest::newRow("the chosen entry's text replaced")
            << box("\"Metric\", \"Imperial\"") << box("\"Metric\", \"Nautical\"") << "Imperial"
            << "Nautical";
    QTest::newRow("an entry renamed between those kept")
            << box(folders) << box("\"Inbox\", \"Sent\", \"Old mail\", \"Spam\"") << "Archve"
            << "Old mail";
    // Where the chosen entry stood, none stands: the box shows what a fresh start shows.
    QTest::newRow("nothing pairs")
            << box(folders) << box("\"Inbox\", \"Trash\", \"Sent\", \"Spam\"") << "Archve"
            << "Inbox";
    QTest::newRow("nothing pairs, an index in the text")
            << box(folders, "; currentIndex: 1")
            << box("\"Inbox\", \"Trash\", \"Sent\", \"Spam\"", "; currentIndex: 1") << "Archve"
            << "Trash";
}

void tst_HotReloadChoices::entryRenamed()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, chosen);
    QFETCH(QString, shown);

    HotReloadHarness harness(true);
    // The fresh start lacks the entry chosen: there the user chooses the one the box shows.
    harness.setHistory([&chosen, &shown](QObject *root) {
        chooseWithKeys(root, indexOf(holderIn(root), chosen) >= 0 ? chosen : shown);
    });
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    chooseWithKeys(harness.liveRoot(), chosen);
    QCOMPARE(::shown(harness.liveRoot()), chosen);
    QStringList summaries; // the running tree's, then the fresh start's
    const HotReloadHarness::Result result = harness.apply(
            {{"qml/Main.qml", after}}, [&summaries](QObject *root) { summaries << summary(root); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(summaries.size(), 2);
    QCOMPARE(::shown(harness.liveRoot()), shown);
    QCOMPARE(summaries.at(0), summaries.at(1));
    QVERIFY2(result.live == result.fresh,
             HotReloadHarness::difference(result.live, result.fresh).constData());
}

namespace {
// What a tumbler (or a path view) shows: its current index and item, and the rows its view places
// inside it, from the top, each with its text and the height of its centre in the window.
QString tumblerShows(QObject *root)
{
    QQuickItem *tumbler = nullptr;
    for (QQuickItem *item : root->findChildren<QQuickItem *>()) {
        if (item->objectName().startsWith(QLatin1String("turnedt"))
            || item->objectName().startsWith(QLatin1String("turnedp")))
            tumbler = item;
    }
    if (!tumbler)
        return QStringLiteral("no tumbler");
    const auto *currentItem = tumbler->property("currentItem").value<QQuickItem *>();
    QString text = QStringLiteral("current %1 (%2), rows")
                           .arg(tumbler->property("currentIndex").toInt())
                           .arg(currentItem ? currentItem->property("text").toString()
                                            : QStringLiteral("no item"));
    // The view of the rows: a path view, or a list view when the rows do not wrap.
    QQuickItem *view = tumbler->inherits("QQuickPathView") ? tumbler : nullptr;
    if (auto *content = tumbler->property("contentItem").value<QQuickItem *>()) {
        for (QQuickItem *child : content->childItems()) {
            if (child->inherits("QQuickPathView") || child->inherits("QQuickListView"))
                view = child;
        }
    }
    if (!view)
        return text + QStringLiteral(" in no view");
    const QRectF bounds
            = tumbler->mapRectToScene(QRectF(0, 0, tumbler->width(), tumbler->height()));
    QMap<qreal, QString> rows;
    for (int i = 0, count = tumbler->property("count").toInt(); i < count; ++i) {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, i));
        if (!row || !row->isVisible())
            continue;
        const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
        if (bounds.contains(centre))
            rows.insert(centre.y(),
                        QStringLiteral(" %1 at %2")
                                .arg(row->property("text").toString())
                                .arg(qRound(centre.y())));
    }
    return text + rows.values().join(QLatin1Char(','));
}
} // namespace

void tst_HotReloadChoices::entryTurned_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("shown"); // the current row's text
    QTest::addColumn<bool>("whole");

    // The user drags the tumbler to the row its object name gives.
    const auto tumbler = [](int row, const QByteArray &model,
                            const QByteArray &more = QByteArray()) {
        return window("    Tumbler { objectName: \"turnedt" + QByteArray::number(row)
                      + "\"; width: 60; height: 100; model: " + model + more
                      + "\n        delegate: Text { text: modelData; horizontalAlignment: "
                        "Text.AlignHCenter; opacity: 1.0 - Math.abs(Tumbler.displacement) / 3 }"
                        " }");
    };
    QTest::newRow("rows raised, turned to the second")
            << tumbler(1, "7") << tumbler(1, "14") << 1 << "1" << true;
    QTest::newRow("rows raised, turned to the third")
            << tumbler(2, "6") << tumbler(2, "13") << 2 << "2" << true;
    QTest::newRow("rows raised, turned to the fourth")
            << tumbler(3, "10") << tumbler(3, "20") << 3 << "3" << true;
    QTest::newRow("rows lowered, the turned one left")
            << tumbler(3, "10") << tumbler(3, "6") << 3 << "3" << true;
    const QByteArray letters = "[\"a\", \"b\", \"c\", \"d\", \"e\", \"f\"]";
    QTest::newRow("an entry added at the front")
            << tumbler(2, letters)
            << tumbler(3, "[\"z\", \"a\", \"b\", \"c\", \"d\", \"e\", \"f\"]") << 3 << "c" << true;
    // The entry turned to is edited: the one between the same entries is the one turned to.
    QTest::newRow("the entry turned to renamed")
            << tumbler(3, letters) << tumbler(3, "[\"a\", \"b\", \"c\", \"D\", \"e\", \"f\"]") << 3
            << "D" << true;
    // A count written as texts: no text stays, and as many stand on either side, so each
    // number is the text at its index.
    QTest::newRow("twelve rows written as the months, turned to the fifth")
            << tumbler(4, "12")
            << tumbler(4,
                       "[\"Jan\", \"Feb\", \"Mar\", \"Apr\", \"May\", \"Jun\", \"Jul\", "
                       "\"Aug\", \"Sep\", \"Oct\", \"Nov\", \"Dec\"]")
            << 4 << "May" << true;
    // A path view that shows five of its entries, dragged by the user: the items it makes anew
    // stand among its children as it made them while it turned, each at the z it gave it then.
    const auto path = [](const QByteArray &model, const QByteArray &size) {
        return window("    PathView { objectName: \"turnedp4\"; width: 200; height: 40; model: "
                      + model
                      + "; pathItemCount: 5\n"
                        "        preferredHighlightBegin: 0.5; preferredHighlightEnd: 0.5\n"
                        "        path: Path { startX: 0; startY: 20; PathLine { x: 200; y: 20 } }\n"
                        "        delegate: Text { text: modelData; font.pixelSize: "
                      + size + " } }");
    };
    QTest::newRow("a path view dragged, twelve rows written as the months, font edited")
            << path("12", "14")
            << path("[\"Jan\", \"Feb\", \"Mar\", \"Apr\", \"May\", \"Jun\", \"Jul\", "
                    "\"Aug\", \"Sep\", \"Oct\", \"Nov\", \"Dec\"]",
                    "18")
            << 4 << "May" << true;
    QTest::newRow("a path view dragged, font edited")
            << path("12", "14") << path("12", "18") << 4 << "4" << true;
    // A list view made before its size is known makes rows for a larger size and keeps them:
    // a fresh start of more rows holds more of them than the running one.
    QTest::newRow("rows raised, not wrapping")
            << tumbler(2, "7", "; wrap: false") << tumbler(2, "14", "; wrap: false") << 2 << "2"
            << false;
    // A combo box beside, its entry chosen with the arrows, gets a model with an entry renamed:
    // the box hands the model to the list of its closed popup, which gives the list's first
    // entry the focus on the way. A fresh start leaves every entry of the closed list without it.
    const auto besideBox = [&tumbler](const QByteArray &entries) {
        return QByteArray(tumbler(4, "7"))
                .replace("    Tumbler {",
                         "    ComboBox { objectName: \"combo2\"; y: 200; width: 140; focusPolicy: "
                         "Qt.NoFocus; model: ["
                                 + entries + "] }\n    Tumbler {");
    };
    QTest::newRow("a combo box beside given a model with an entry renamed")
            << besideBox("\"Spam\", \"Sent\", \"Outbox\"")
            << besideBox("\"Spam\", \"Sext\", \"Outbox\"") << 4 << "4" << true;
}

// A tumbler (or a path view) the user turned with the mouse shows the row chosen in its middle
// when a save changes its model or delegate, from the moment the reload ends, as a fresh start
// turned to the same row shows it.
void tst_HotReloadChoices::entryTurned()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, current);
    QFETCH(QString, shown);
    QFETCH(bool, whole);

    HotReloadHarness harness;
    harness.setHistory([](QObject *root) { actWithMouse(root); });
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    QString afterReload;
    harness.setAfterReload([&afterReload](QObject *root) { afterReload = tumblerShows(root); });
    QStringList summaries; // the running tree's, then the fresh start's
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", after}},
                            [&summaries](QObject *root) { summaries << tumblerShows(root); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(summaries.size(), 2);
    QVERIFY2(summaries.at(1).startsWith(
                     QStringLiteral("current %1 (%2), rows ").arg(current).arg(shown)),
             qPrintable(summaries.at(1)));
    QCOMPARE(afterReload, summaries.at(1));
    QCOMPARE(summaries.at(0), summaries.at(1));
    if (whole)
        QVERIFY2(result.live == result.fresh,
                 HotReloadHarness::difference(result.live, result.fresh).constData());
}

namespace {
// A tab bar and a holder of pages (a swipe view unless given) whose current indexes are bound
// to each other, with a tab for each name and a page for each page name (the same unless
// given), and what the project's code reads of the current tab. With oneWay, only the holder
// of pages is bound to the bar.
QByteArray boundHolders(const QList<QByteArray> &names, QList<QByteArray> pageNames = {},
                        const QByteArray &holder = "SwipeView", bool oneWay = false)
{
    QByteArray tabs;
    QByteArray pages;
    for (const QByteArray &name : names)
        tabs += "        TabButton { text: \"" + name + "\" }\n";
    for (const QByteArray &name : pageNames.isEmpty() ? names : pageNames)
        pages += "        Text { text: \"" + name + "\" }\n";
    return window("    property string tabShown: bar.currentItem.text\n"
                  "    TabBar { id: bar; objectName: \"bar\"; width: parent.width\n"
                  + QByteArray(oneWay ? "" : "        currentIndex: view.currentIndex\n") + tabs
                  + "    }\n    " + holder
                  + " { id: view; objectName: \"view\"; y: 50; width: parent.width;"
                    " height: 200\n"
                    "        currentIndex: bar.currentIndex\n"
                  + pages + "    }");
}

// The user clicks the tab of that text, with the mouse in the window.
void clickTab(QObject *root, const QString &text)
{
    auto *window = qobject_cast<QQuickWindow *>(root);
    QVERIFY(window);
    QObject *bar = root->findChild<QObject *>(QStringLiteral("bar"));
    QVERIFY(bar);
    const int count = bar->property("count").toInt();
    int index = 0;
    while (index < count && childAt(bar, index)->property("text").toString() != text)
        ++index;
    QVERIFY(index < count);
    QQuickItem *tab = childAt(bar, index);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Once the bar has laid its tabs out side by side, of one width.
    auto *barItem = qobject_cast<QQuickItem *>(bar);
    const qreal width = barItem->width() / count;
    QTRY_VERIFY(qAbs(tab->width() - width) < 1
                && qAbs(tab->mapToItem(barItem, QPointF()).x() - index * width) < 1);
    const QPointF centre = tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QCOMPARE(bar->property("currentIndex").toInt(), index);
}

// What each holder shows as current, and what the project's code reads.
QString boundSummary(QObject *root)
{
    QStringList shown;
    for (const QString &name : {QStringLiteral("bar"), QStringLiteral("view")}) {
        QObject *holder = root->findChild<QObject *>(name);
        const int index = holder->property("currentIndex").toInt();
        QQuickItem *current = childAt(holder, index);
        shown << QStringLiteral("%1 %2 %3 of %4")
                         .arg(name)
                         .arg(index)
                         .arg(current ? current->property("text").toString()
                                      : QStringLiteral("none"))
                         .arg(holder->property("count").toInt());
    }
    return shown.join(QStringLiteral(", ")) + QStringLiteral(", code reads ")
            + root->property("tabShown").toString();
}
} // namespace

void tst_HotReloadChoices::holdersBoundToEachOther_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("clicked"); // the tab the user clicks; empty: none
    QTest::addColumn<QString>("shown");

    const QByteArray three = boundHolders({"home", "news", "settings"});
    QTest::newRow("a tab and a page inserted first")
            << three << boundHolders({"added", "home", "news", "settings"}) << "settings"
            << "bar 3 settings of 4, view 3 settings of 4, code reads settings";
    QTest::newRow("the first tab and page removed")
            << three << boundHolders({"news", "settings"}) << "settings"
            << "bar 1 settings of 2, view 1 settings of 2, code reads settings";
    QTest::newRow("a tab and a page added at the end")
            << three << boundHolders({"home", "news", "settings", "added"}) << "settings"
            << "bar 2 settings of 4, view 2 settings of 4, code reads settings";
    QTest::newRow("nothing clicked, a tab and a page inserted first")
            << three << boundHolders({"added", "home", "news", "settings"}) << QString()
            << "bar 0 added of 4, view 0 added of 4, code reads added";
    // A layout bound to a bar that is bound to nothing follows the bar, as in a fresh start.
    const QList<QByteArray> pages = {"added", "home", "news", "settings"};
    QTest::newRow("a stack layout bound to a bar, a page inserted first in the layout only")
            << boundHolders({"home", "news", "settings"}, {}, "StackLayout", true)
            << boundHolders({"home", "news", "settings"}, pages, "StackLayout", true) << "settings"
            << "bar 2 settings of 3, view 2 news of 4, code reads settings";
}

// A choice that holders bound to each other share is applied once: the user's tab and page stay
// shown, as a fresh start with the same click shows them.
void tst_HotReloadChoices::holdersBoundToEachOther()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, clicked);
    QFETCH(QString, shown);

    HotReloadHarness harness(true);
    if (!clicked.isEmpty())
        harness.setHistory([&clicked](QObject *root) { clickTab(root, clicked); });
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    QStringList summaries; // the running tree's, then the fresh start's
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", after}},
                            [&summaries](QObject *root) { summaries << boundSummary(root); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(summaries.size(), 2);
    QCOMPARE(summaries.at(1), shown);
    QCOMPARE(summaries.at(0), shown);
    QVERIFY2(!result.log.contains(QLatin1String("TypeError")), qPrintable(result.log));
}

namespace {
// The holder's pages in order, each by its name and the colour it shows (a tab's text where it
// has no colour), and the current one.
QString pagesShown(QObject *root)
{
    QObject *holder = holderIn(root);
    if (!holder)
        return QStringLiteral("no holder");
    QStringList pages;
    const int count = holder->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem *page = childAt(holder, i);
        if (!page) {
            pages << QStringLiteral("none");
            continue;
        }
        const QVariant color = page->property("color");
        pages << page->objectName() + QLatin1Char(' ')
                        + (color.isValid() ? color.toString() : page->property("text").toString());
    }
    return QStringLiteral("current %1 of [%2]").arg(shown(root), pages.join(QStringLiteral(", ")));
}
} // namespace

// A holder whose pages a Repeater makes: the save edits the Repeater's delegate, which makes
// the pages anew. The holder shows the new pages, as a fresh start does, and keeps the page the
// user chose (with keys, or for a swipe view with a drag of the mouse).
void tst_HotReloadChoices::repeatedPagesEdited_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("chosen"); // empty: the user chose nothing
    QTest::addColumn<bool>("dragged");
    QTest::addColumn<QString>("expected");

    struct Holder
    {
        const char *name;
        QByteArray holder;
        QByteArray page; // %1: the number of the colour or text that the save edits
    };
    const QByteArray rectangle = "Rectangle { objectName: \"page\" + index; width: 200; "
                                 "height: 300; color: [\"black\", \"blue\"][%1] }";
    const QList<Holder> holders = {
            {"swipe view", "SwipeView { objectName: \"holder\"; anchors.fill: parent", rectangle},
            {"stack layout", "StackLayout { objectName: \"holder\"; anchors.fill: parent",
             rectangle},
            {"tab bar", "TabBar { objectName: \"holder\"; width: parent.width",
             "TabButton { objectName: \"page\" + index; text: [\"Tab\", \"Page\"][%1] + index }"},
            {"container",
             "Container { id: box; objectName: \"holder\"\n"
             "        contentItem: Column { Repeater { model: box.contentModel } }",
             "Rectangle { objectName: \"page\" + index; width: 20; height: 20; color: "
             "[\"black\", \"blue\"][%1] }"},
    };
    for (const Holder &holder : holders) {
        const auto text = [&holder](int count, int edit) {
            return window("    " + holder.holder + "\n        Repeater { model: "
                          + QByteArray::number(count) + "\n            "
                          + QByteArray(holder.page).replace("%1", QByteArray::number(edit))
                          + " }\n    }");
        };
        const auto row = [&holder](const char *edit) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(holder.name, edit)));
        };
        const QString blue = holder.page.startsWith("Tab") ? QStringLiteral("Page") : "#0000ff";
        const auto pages = [&blue](int count) {
            QStringList pages;
            for (int i = 0; i < count; ++i)
                pages << QStringLiteral("page%1 %2")
                                 .arg(i)
                                 .arg(blue == QLatin1String("Page") ? blue + QString::number(i)
                                                                    : blue);
            return pages.join(QStringLiteral(", "));
        };
        row("the delegate edited, the second page chosen")
                << text(3, 0) << text(3, 1) << "page1" << false
                << QStringLiteral("current page1 of [%1]").arg(pages(3));
        row("the delegate edited, nothing chosen")
                << text(3, 0) << text(3, 1) << QString() << false
                << QStringLiteral("current page0 of [%1]").arg(pages(3));
        row("the delegate edited and the model raised, the third page chosen")
                << text(3, 0) << text(5, 1) << "page2" << false
                << QStringLiteral("current page2 of [%1]").arg(pages(5));
        if (holder.holder.startsWith("SwipeView"))
            row("the delegate edited, the second page chosen by a drag")
                    << text(3, 0) << text(3, 1) << "page1" << true
                    << QStringLiteral("current page1 of [%1]").arg(pages(3));
    }
}

void tst_HotReloadChoices::repeatedPagesEdited()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, chosen);
    QFETCH(bool, dragged);
    QFETCH(QString, expected);

    const HotReloadHarness::Input history = [&chosen, dragged](QObject *root) {
        if (chosen.isEmpty())
            return;
        if (!dragged) {
            choose(root, chosen);
            return;
        }
        auto *window = qobject_cast<QQuickWindow *>(root);
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *holder = qobject_cast<QQuickItem *>(holderIn(root));
        QVERIFY(holder);
        turn(window, holder, indexOf(holder, chosen));
        QCOMPARE(shown(root), chosen);
    };
    HotReloadHarness harness(true);
    harness.setHistory(history);
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    history(harness.liveRoot());
    QStringList summaries; // the running tree's, then the fresh start's
    const HotReloadHarness::Result result
            = harness.apply({{"qml/Main.qml", after}},
                            [&summaries](QObject *root) { summaries << pagesShown(root); });
    QVERIFY2(result.hot, qPrintable(result.log));
    QCOMPARE(summaries.size(), 2);
    QCOMPARE(summaries.at(1), expected);
    QCOMPARE(summaries.at(0), expected);
    // What the reload left to later turns of the event loop runs: the pages stay.
    QTest::qWait(50);
    QCOMPARE(pagesShown(harness.liveRoot()), expected);
}

QTEST_MAIN(tst_HotReloadChoices)
#include "tst_hotreloadchoices.moc"
