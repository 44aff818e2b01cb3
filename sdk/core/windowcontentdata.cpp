#include "windowcontentdata.h"

#include <QtQml/qqmlinfo.h>
#include <QtQml/qqmllist.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <utility>

namespace {
WindowContentData *self(QQmlListProperty<QObject> *list)
{
    return static_cast<WindowContentData *>(list->object);
}
} // namespace

WindowContentData::WindowContentData(QObject *parent)
    : QObject(parent)
{
}

QQmlListProperty<QObject> WindowContentData::data()
{
    return QQmlListProperty<QObject>(this, nullptr, &WindowContentData::append,
                                     &WindowContentData::count, &WindowContentData::at,
                                     &WindowContentData::clear);
}

// The item this object is declared in, or the content item of the window that holds it by a
// property (the window's own contentItem property: an application window names its content
// area there).
QQuickItem *WindowContentData::contentItem() const
{
    if (auto *item = qobject_cast<QQuickItem *>(parent()))
        return item;
    if (qobject_cast<QQuickWindow *>(parent()))
        return parent()->property("contentItem").value<QQuickItem *>();
    return nullptr;
}

// The window of the content item: the one showing it, or else the one holding it in the object
// tree (an item whose window has no style panel yet is shown nowhere).
QQuickWindow *WindowContentData::window() const
{
    QQuickItem *item = contentItem();
    if (item && item->window())
        return item->window();
    for (QObject *ancestor = item; ancestor; ancestor = ancestor->parent()) {
        if (auto *window = qobject_cast<QQuickWindow *>(ancestor))
            return window;
    }
    return nullptr;
}

// True when the object is the content item, its window or an ancestor of either (in the
// object tree or the item tree).
bool WindowContentData::holdsContent(QObject *object) const
{
    QQuickItem *item = contentItem();
    for (QQuickItem *ancestor = item; ancestor; ancestor = ancestor->parentItem()) {
        if (ancestor == object)
            return true;
    }
    for (QObject *start : {static_cast<QObject *>(item), static_cast<QObject *>(window())}) {
        for (QObject *ancestor = start; ancestor; ancestor = ancestor->parent()) {
            if (ancestor == object)
                return true;
        }
    }
    return false;
}

void WindowContentData::append(QQmlListProperty<QObject> *list, QObject *object)
{
    WindowContentData *data = self(list);
    QQuickItem *item = data->contentItem();
    if (!item || !object)
        return;
    const QList<QPointer<QObject>> cleared = std::exchange(data->m_cleared, {});
    QQmlListReference content(item, "data");
    if (data->holdsContent(object)) {
        QQuickWindow *window = data->window();
        qmlWarning(window ? static_cast<QObject *>(window) : item)
                << "Cannot add "
                << (object == window ? "the window" : "an object that holds the window's content")
                << " to the window's content; the content is kept.";
        if (content.count() == 0) {
            for (const QPointer<QObject> &previous : cleared) {
                if (previous)
                    content.append(previous);
            }
        }
        return;
    }
    content.append(object);
}

int WindowContentData::count(QQmlListProperty<QObject> *list)
{
    QQuickItem *item = self(list)->contentItem();
    return item ? QQmlListReference(item, "data").count() : 0;
}

QObject *WindowContentData::at(QQmlListProperty<QObject> *list, int index)
{
    QQuickItem *item = self(list)->contentItem();
    return item ? QQmlListReference(item, "data").at(index) : nullptr;
}

void WindowContentData::clear(QQmlListProperty<QObject> *list)
{
    WindowContentData *data = self(list);
    QQuickItem *item = data->contentItem();
    if (!item)
        return;
    QQmlListReference content(item, "data");
    data->m_cleared.clear();
    for (int i = 0; i < content.count(); ++i)
        data->m_cleared.append(content.at(i));
    content.clear();
}
