#ifndef QQSFPM_CONTAINERLISTPROPERTY_H
#define QQSFPM_CONTAINERLISTPROPERTY_H

#include <QtCore/qobject.h>
#include <QtQml/qqmllist.h>

#include <memory>

namespace qqsfpm {

// The QML list property of an element container: append (a null element is ignored), count,
// at and clear go through the container's own operations; replace and removeLast use the
// list property's generic fallback.
template<typename Container, typename Element, void (Container::*appendElement)(Element *),
         QList<Element *> (Container::*elements)() const, void (Container::*clearElements)()>
struct ContainerListProperty
{
    static QQmlListProperty<Element> create(QObject *object, Container *container)
    {
        return QQmlListProperty<Element>(object, container, &append, &count, &at, &clear);
    }

private:
    static Container *container(QQmlListProperty<Element> *list)
    {
        return static_cast<Container *>(list->data);
    }
    static void append(QQmlListProperty<Element> *list, Element *element)
    {
        if (element)
            (container(list)->*appendElement)(element);
    }
    static int count(QQmlListProperty<Element> *list)
    {
        return (container(list)->*elements)().count();
    }
    static Element *at(QQmlListProperty<Element> *list, int index)
    {
        return (container(list)->*elements)().at(index);
    }
    static void clear(QQmlListProperty<Element> *list) { (container(list)->*clearElements)(); }
};

// Tells a container when one of its elements is destroyed, so that it never keeps a pointer to a
// destroyed element: the QML engine owns the elements and may destroy one that is still listed
// (an object made with createObject() and destroyed later).
class ElementWatch
{
public:
    // Calls onDestroyed when the element is destroyed, as long as this watch lives and the
    // element is not unwatched. Watch each element once.
    template<typename Function>
    void watch(QObject *element, Function onDestroyed)
    {
        if (!m_receiver)
            m_receiver = std::make_unique<QObject>();
        QObject::connect(element, &QObject::destroyed, m_receiver.get(), onDestroyed);
    }
    void unwatch(QObject *element)
    {
        if (m_receiver)
            QObject::disconnect(element, &QObject::destroyed, m_receiver.get(), nullptr);
    }
    void unwatchAll() { m_receiver.reset(); }

private:
    std::unique_ptr<QObject> m_receiver;
};

} // namespace qqsfpm

#endif // QQSFPM_CONTAINERLISTPROPERTY_H
