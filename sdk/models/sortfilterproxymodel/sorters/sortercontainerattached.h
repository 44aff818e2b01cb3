/*
 * Declares the attached object that QML creates for a sorter on which the container property is
 * used; it is a QObject child of that sorter and goes with it.
 */
#ifndef QQSFPM_SORTERCONTAINERATTACHED_H
#define QQSFPM_SORTERCONTAINERATTACHED_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqml.h>

namespace qqsfpm {

class Sorter;

// "SorterContainer.container": places a sorter declared elsewhere into a sorter container.
class SorterContainerAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *container READ container WRITE setContainer NOTIFY containerChanged)

public:
    explicit SorterContainerAttached(QObject *object);
    ~SorterContainerAttached() override;

    QObject *container() const { return m_container; }
    void setContainer(QObject *container);

    static SorterContainerAttached *qmlAttachedProperties(QObject *object);

Q_SIGNALS:
    void containerChanged();

private:
    void detach();

    // Turns null when the container is destroyed, so detach() does not call into it.
    QPointer<QObject> m_container;
    Sorter *m_sorter = nullptr;
};

} // namespace qqsfpm

// Stands outside the namespace because it specializes a global QML template.
QML_DECLARE_TYPEINFO(qqsfpm::SorterContainerAttached, QML_HAS_ATTACHED_PROPERTIES)

#endif // QQSFPM_SORTERCONTAINERATTACHED_H
