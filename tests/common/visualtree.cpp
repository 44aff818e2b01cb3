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

QQuickItem *findVisibleItem(QQuickItem *root, const QString &objectName, const QString &text)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == objectName && root->width() > 0
        && (text.isNull() || root->property("text").toString() == text))
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findVisibleItem(child, objectName, text))
            return found;
    }
    return nullptr;
}

QString visibleItemText(QQuickItem *root, const QString &objectName)
{
    const QQuickItem *item = findVisibleItem(root, objectName);
    return item ? item->property("text").toString()
                : QStringLiteral("(no visible item named %1)").arg(objectName);
}

QVariant visibleItemProperty(QQuickItem *root, const QString &objectName, const char *property)
{
    const QQuickItem *item = findVisibleItem(root, objectName);
    return item ? item->property(property) : QVariant();
}
