#ifndef VISUALTREE_H
#define VISUALTREE_H

#include <QtCore/qlist.h>

class QQuickItem;
class QString;

// The first item with the object name in the visual tree under root, root included. Searches
// child items, so it finds the delegates of repeaters and views, which are not object children.
QQuickItem *findVisualItem(QQuickItem *root, const QString &objectName);
// Every item in the visual tree under root, root excluded, parents before their children.
QList<QQuickItem *> allVisualItems(QQuickItem *root);

#endif // VISUALTREE_H
