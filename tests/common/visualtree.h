#ifndef VISUALTREE_H
#define VISUALTREE_H

class QQuickItem;
class QString;

// The first item with the object name in the visual tree under root, root included. Searches
// child items, so it finds the delegates of repeaters and views, which are not object children.
QQuickItem *findVisualItem(QQuickItem *root, const QString &objectName);

#endif // VISUALTREE_H
