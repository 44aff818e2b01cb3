#include "visualtree.h"

#include <QtQuick/qquickitem.h>

QQuickItem *findVisualItem(QQuickItem *root, const QString &objectName)
{
    if (!root || root->objectName() == objectName)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findVisualItem(child, objectName))
            return found;
    }
    return nullptr;
}

QList<QQuickItem *> allVisualItems(QQuickItem *root)
{
    QList<QQuickItem *> items;
    if (!root)
        return items;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        items << child;
        items += allVisualItems(child);
    }
    return items;
}
