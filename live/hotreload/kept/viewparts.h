#ifndef VIEWPARTS_H
#define VIEWPARTS_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QObject;
class QQmlComponent;
class QQmlProperty;
class QQuickItem;

// The parts a view makes from components of its own and shows besides its rows: the header,
// footer and highlight of a list or grid, the highlight of a path view, the section labels of a
// list. Writing such a component makes the part anew, in the context of the new component and
// on top of the view's content. GUI thread only.
class ViewParts
{
public:
    // The objects whose property holds a component of a view part, with the property's name.
    using Holders = QList<QPair<QPointer<QObject>, QByteArray>>;

    // Gives the parts under root that come from old the component in its place without making
    // them anew, as a Loader is given one: the items the view shows stay, with what the user
    // did in them, and the reload's other changes bring them up to the saved text; what the
    // view makes later comes from component. Returns the holders given it.
    static Holders handOver(QObject *root, QQmlComponent *old, QQmlComponent *component);
    // Tells what reads the holders' properties that they hold another component.
    static void announce(const Holders &holders);
    // Lays out anew the rows of the lists whose section labels were handed over since the last
    // call, after the reload's changes ran: they stand below the labels as the changes left
    // them.
    static void layOutLabelledLists();

    // Whether the property holds the component of a view part.
    static bool isPart(const QQmlProperty &property);
};

// A view part that a write of its property makes anew: taken before the write, it puts the new
// item where the old one stood among the view's content, as a fresh start stacks it, and tells
// the log that what the user did in the old one is lost.
class RenewedViewPart
{
public:
    // writer names the object of the project that writes the component, with its file and
    // line; without, the log names the view.
    RenewedViewPart(const QQmlProperty &property, QQmlComponent *component,
                    const QString &writer = QString());

    void restore() const;

private:
    QPointer<QQuickItem> m_view;
    QString m_writer;
    QByteArray m_name;
    QPointer<QObject> m_holder;
    QPointer<QQuickItem> m_old; // the item the view showed (none for section labels)
    QPointer<QQuickItem> m_next; // the item of the content that stood after it
    bool m_shown = false; // whether the view showed the part
};

#endif // VIEWPARTS_H
