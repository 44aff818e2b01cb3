#ifndef QQSFPM_CONTAINERLISTPROPERTY_H
#define QQSFPM_CONTAINERLISTPROPERTY_H

#include <QtQml/qqmllist.h>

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

} // namespace qqsfpm

#endif // QQSFPM_CONTAINERLISTPROPERTY_H
