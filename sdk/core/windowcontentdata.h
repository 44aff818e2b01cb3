#ifndef WINDOWCONTENTDATA_H
#define WINDOWCONTENTDATA_H

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmllist.h>

class QQuickItem;
class QQuickWindow;

// The default list of an application window: the data list of the item this object is declared
// in (its parent), or of the content item of the window that holds it by a property, except that the window itself, the item or one
// of their ancestors is refused with a warning. Appended there, the window would become a child
// of an item inside it: the object tree would hold a loop and destroying the window would
// recurse without end.
class WindowContentData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QObject> data READ data)

public:
    explicit WindowContentData(QObject *parent = nullptr);

    QQmlListProperty<QObject> data();

private:
    static void append(QQmlListProperty<QObject> *list, QObject *object);
    static int count(QQmlListProperty<QObject> *list);
    static QObject *at(QQmlListProperty<QObject> *list, int index);
    static void clear(QQmlListProperty<QObject> *list);

    QQuickItem *contentItem() const;
    QQuickWindow *window() const;
    bool holdsContent(QObject *object) const;

    // What the last clear removed: an assignment clears the list before it appends, so when
    // the append that follows is refused, the list is given back its previous content.
    QList<QPointer<QObject>> m_cleared;
};

#endif // WINDOWCONTENTDATA_H
