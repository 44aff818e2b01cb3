#include "kept/viewparts.h"

#include "kept/sectionlabels.h"

#include "engine/qmlprivatemembers.h"
#include "engine/quickprivatemembers.h"
#include "log/heldwarnings.h"
#include "log/hotreloadlogging.h"
#include "engine/qmltypenames.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QVarLengthArray>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <functional>
#include <utility>

// Qt 5.15 private: the components and items of the views' parts.
#include <private/qquickitemview_p.h>
#include <private/qquicklistview_p.h>
#include <private/qquickpathview_p.h>

using QuickPrivateMembers::ViewPart;

namespace {

// A list whose section labels a reload kept, to lay out once its changes ran, with the size
// along its flow of each label it showed (in its rows, held at its start or end, kept for later)
// before the changes.
struct LabelledList
{
    QPointer<QQuickItemView> list;
    QVector<QPair<QPointer<QQuickItem>, qreal>> labels;
};
thread_local QList<LabelledList> t_labelledLists;

struct Part
{
    QObject *holder; // the view, or a list's section
    const char *name; // the holder's property that takes the component
    QQuickItem *view;
    QQmlComponent *component;
    // Gives the view another component for the part, past the setter.
    std::function<void(QQmlComponent *)> give;
    QQuickItem *item; // the item the view shows from it; none for section labels
};
using Parts = QVarLengthArray<Part, 4>;

void addSection(Parts *parts, QQuickViewSection *section)
{
    auto *view = qobject_cast<QQuickItem *>(section ? section->parent() : nullptr);
    if (view)
        parts->append({section, "delegate", view, QmlPrivateMembers::sectionDelegate(section),
                       [section](QQmlComponent *component) {
                           QmlPrivateMembers::setSectionDelegate(section, component);
                       },
                       nullptr});
}

Parts partsOf(QObject *object)
{
    Parts parts;
    if (auto *view = RuntimeLookUp::nativeCast<QQuickItemView>(object)) {
        const auto add = [&parts, view](const char *name, ViewPart part) {
            parts.append({view, name, view, QuickPrivateMembers::partComponent(view, part),
                          [view, part](QQmlComponent *component) {
                              QuickPrivateMembers::setPartComponent(view, part, component);
                          },
                          QuickPrivateMembers::partItem(view, part)});
        };
        add("header", ViewPart::Header);
        add("footer", ViewPart::Footer);
        add("highlight", ViewPart::Highlight);
        // Asking a list for its section makes one: the one it has is among its children.
        if (RuntimeLookUp::nativeCast<QQuickListView>(object))
            addSection(
                    &parts,
                    object->findChild<QQuickViewSection *>(QString(), Qt::FindDirectChildrenOnly));
    } else if (auto *path = RuntimeLookUp::nativeCast<QQuickPathView>(object)) {
        parts.append({path, "highlight", path, QuickPrivateMembers::highlightComponent(path),
                      [path](QQmlComponent *component) {
                          QuickPrivateMembers::setHighlightComponent(path, component);
                      },
                      QuickPrivateMembers::highlightItem(path)});
    } else if (auto *section = RuntimeLookUp::nativeCast<QQuickViewSection>(object)) {
        addSection(&parts, section);
    }
    return parts;
}

// The part the property takes the component of; null when it takes none. A list's own
// delegate is no part: its section's delegate is, a property of another object.
const Part *findPart(const Parts &parts, const QQmlProperty &property)
{
    for (const Part &part : parts) {
        if (part.holder == property.object() && property.name() == QLatin1String(part.name))
            return &part;
    }
    return nullptr;
}

} // namespace

ViewParts::Holders ViewParts::handOver(QObject *root, QQmlComponent *old, QQmlComponent *component)
{
    Holders given;
    if (!root || !old)
        return given;
    // Parts belong to views, and a list's section to its list.
    RuntimeLookUp::iterateViews(root, [&](QObject *object) {
        for (const Part &part : partsOf(object)) {
            if (part.component != old)
                continue;
            part.give(component);
            given.append({part.holder, part.name});
        }
    });
    return given;
}

void ViewParts::announce(const Holders &holders)
{
    for (const auto &holder : holders) {
        if (!holder.first)
            continue;
        // A list places its rows below their section labels as it makes them, and not again
        // when a label changes its size: the reload's other changes may give the labels it
        // keeps another size. Its labels are taken before the list hears of the new delegate,
        // which lays its rows out.
        auto *section = RuntimeLookUp::nativeCast<QQuickViewSection>(holder.first);
        auto *list = section ? qobject_cast<QQuickItemView *>(section->parent()) : nullptr;
        const bool known = std::any_of(
                t_labelledLists.cbegin(), t_labelledLists.cend(),
                [list](const LabelledList &labelled) { return labelled.list == list; });
        if (list && !known) {
            LabelledList labelled {list, {}};
            for (QQuickItem *label : SectionLabels::of(list))
                labelled.labels.append({label, SectionLabels::size(list, label)});
            t_labelledLists.append(labelled);
        }
        QMetaObject::invokeMethod(holder.first, holder.second + "Changed");
    }
}

void ViewParts::layOutLabelledLists()
{
    for (const LabelledList &labelled : std::exchange(t_labelledLists, {})) {
        QQuickItemView *list = labelled.list;
        if (!list)
            continue;
        const QVector<QuickPrivateMembers::ViewRow> rows = QuickPrivateMembers::visibleRows(list);
        // Where a fresh start places the first row it holds: as far below its place as the
        // labels above it grew.
        const qreal by = rows.isEmpty()
                ? 0
                : SectionLabels::growthAbove(list, rows.first().index, labelled.labels);
        list->forceLayout();
        if (QuickPrivateMembers::visibleRows(list).isEmpty())
            continue;
        // The first row goes below its label, the others follow it, the highlight goes with
        // the current row at once, as a fresh start places them.
        QuickPrivateMembers::moveRows(list, by);
        QuickPrivateMembers::updateHighlight(list);
        QuickPrivateMembers::resetHighlightPosition(list);
    }
}

bool ViewParts::isPart(const QQmlProperty &property)
{
    return findPart(partsOf(property.object()), property) != nullptr;
}

RenewedViewPart::RenewedViewPart(const QQmlProperty &property, QQmlComponent *component,
                                 const QString &writer)
    : m_writer(writer)
{
    const Parts parts = partsOf(property.object());
    const Part *part = findPart(parts, property);
    // A part given the component already keeps its item.
    if (!part || !part->component || part->component == component)
        return;
    m_view = part->view;
    m_holder = part->holder;
    m_name = part->name;
    m_old = part->item;
    m_shown = part->item
            || !QQmlProperty(part->holder, QStringLiteral("property")).read().toString().isEmpty();
    if (QQuickItem *parent = m_old ? m_old->parentItem() : nullptr) {
        const QList<QQuickItem *> content = parent->childItems();
        m_next = content.value(content.indexOf(m_old) + 1);
    }
}

void RenewedViewPart::restore() const
{
    if (!m_view || !m_holder || !m_shown)
        return;
    const Parts parts = partsOf(m_holder);
    const Part *part = nullptr;
    for (const Part &each : parts) {
        if (m_name == each.name)
            part = &each;
    }
    QQuickItem *made = part ? part->item : nullptr;
    if (made && m_next && m_next != made && m_next->parentItem() == made->parentItem())
        made->stackBefore(m_next);
    // The view by its id in the file that declares it, not by a name the component library
    // gives it.
    QString view = m_writer;
    if (view.isEmpty()) {
        const QQmlContext *context = qmlContext(m_view);
        const QString id = context ? context->nameForObject(m_view) : QString();
        view = QmlTypeNames::of(m_view)
                + (id.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(id));
    }
    const QString what
            = m_name == "delegate" ? QStringLiteral("section labels") : QString::fromLatin1(m_name);
    // True only when the reload stays hot.
    HeldWarnings::warn(QStringLiteral("The %1 of %2 made anew from the saved text, which makes "
                                      "another type: what the user did in it is lost")
                               .arg(what, view));
}
