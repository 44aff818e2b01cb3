/*
 * Declares the attached object that ties one filter to at most one container through this
 * property. It remembers both sides, so that changing the container can undo the earlier placement
 * first.
 */
#ifndef QQSFPM_FILTERCONTAINERATTACHED_H
#define QQSFPM_FILTERCONTAINERATTACHED_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqml.h>

namespace qqsfpm {

class Filter;

// "FilterContainer.container": places a filter declared elsewhere into a filter container.
class FilterContainerAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *container READ container WRITE setContainer NOTIFY containerChanged)

public:
    explicit FilterContainerAttached(QObject *object);
    ~FilterContainerAttached() override;

    QObject *container() const { return m_container; }
    void setContainer(QObject *container);

    static FilterContainerAttached *qmlAttachedProperties(QObject *object);

Q_SIGNALS:
    void containerChanged();

private:
    void detach();

    // Not owned. QPointer turns null when the container is destroyed, so detach() does not reach a
    // dead object.
    QPointer<QObject> m_container;
    // The attachee as a Filter, or null when it is something else; set once, in the constructor.
    Filter *m_filter = nullptr;
};

} // namespace qqsfpm

// Tells the QML engine that the type has qmlAttachedProperties(); without it the attached syntax
// would not work.
QML_DECLARE_TYPEINFO(qqsfpm::FilterContainerAttached, QML_HAS_ATTACHED_PROPERTIES)

#endif // QQSFPM_FILTERCONTAINERATTACHED_H
