#ifndef VISUALTREE_H
#define VISUALTREE_H

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtTest/qtestcase.h>

class QQuickItem;
class QQuickWindow;

// The first item with the object name in the visual tree under root, root included. Searches
// child items, so it finds the delegates of repeaters and views, which are not object children.
QQuickItem *findVisualItem(QQuickItem *root, const QString &objectName);
// Every item in the visual tree under root, root excluded, parents before their children.
QList<QQuickItem *> allVisualItems(QQuickItem *root);

// The first shown item (visible, of some width) with the object name under root, root included;
// when text is given, the first such item showing that text.
QQuickItem *findVisibleItem(QQuickItem *root, const QString &objectName,
                            const QString &text = QString());
// The text of that shown item, for comparing with the text it should show. When none shows, a
// text naming the missing item, so that the comparison fails (and QTRY_COMPARE waits for the
// item) instead of the test reading through a null item.
QString visibleItemText(QQuickItem *root, const QString &objectName);
// A property of that shown item, looked up anew at every call (so that QTRY_COMPARE follows an
// item that is made again); an invalid QVariant when none shows.
QVariant visibleItemProperty(QQuickItem *root, const QString &objectName, const char *property);

// Sets item to the shown item of that object name under root; when none shows, fails the current
// test naming the item and returns from the calling function, as QVERIFY does.
#define VERIFY_VISIBLE_ITEM(item, root, objectName) \
    QVERIFY2(((item) = findVisibleItem((root), (objectName))) != nullptr, \
             qPrintable(QStringLiteral("no visible item named ") + QString(objectName)))

// The item a mouse press at the scene point reaches first: the topmost visible, enabled item that
// accepts mouse buttons, searched from the window's root (popups included) as Qt delivers a press,
// children above their parent, higher z first, inside the clip of clipping ancestors.
QQuickItem *mouseItemAt(QQuickWindow *window, const QPointF &scenePoint);
// The interactive controls (buttons, text fields, switches, sliders, check boxes...) that a user
// sees in the window but cannot use: each visible, enabled, opaque control that runs off the
// window (unless inside a scrollable area), or where a press at its centre reaches another item
// first. One line per control, empty when all are usable.
QStringList unusableControls(QQuickWindow *window);
// The first item of the window that shows the text (its "text" property) where a user sees it:
// visible, not transparent, inside the window and not clipped away; null when there is none.
QQuickItem *shownText(QQuickWindow *window, const QString &text);
// The texts of the window (or of the part under root) that are hard to read on what lies behind
// them: each shown, enabled text item whose colour has a contrast ratio below 3 to the most
// common colour of the grabbed window around it. One line per text.
QStringList unreadableTexts(QQuickWindow *window, QQuickItem *root = nullptr);
// The texts of the window that a user sees cut: a page title shortened by the bar's other items,
// and a text whose letters run past the window's sides or the sides of a clipping ancestor (a
// list scrolled sideways aside), where no ellipsis shows it. One line per text.
QStringList cutTexts(QQuickWindow *window);

#endif // VISUALTREE_H
