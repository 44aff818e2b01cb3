#ifndef VISUALTREE_H
#define VISUALTREE_H

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qstringlist.h>

class QQuickItem;
class QQuickWindow;
class QString;

// The first item with the object name in the visual tree under root, root included. Searches
// child items, so it finds the delegates of repeaters and views, which are not object children.
QQuickItem *findVisualItem(QQuickItem *root, const QString &objectName);
// Every item in the visual tree under root, root excluded, parents before their children.
QList<QQuickItem *> allVisualItems(QQuickItem *root);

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
