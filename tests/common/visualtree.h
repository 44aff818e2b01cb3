#ifndef VISUALTREE_H
#define VISUALTREE_H

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtTest/qtestcase.h>

class QQuickItem;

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

#endif // VISUALTREE_H
