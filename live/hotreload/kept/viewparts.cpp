#include "kept/viewparts.h"

#include "engine/qmlprivatemembers_p.h"
#include "log/hotreloadlogging.h"
#include "log/qmltypenames.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QVarLengthArray>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

// Qt 5.15 private: the components and items of the views' parts.
#include <private/qquickitemview_p_p.h>
#include <private/qquicklistview_p.h>
#include <private/qquickpathview_p.h>
#include <private/qquickpathview_p_p.h>

namespace {

struct Part
{
    QObject *holder; // the view, or a list's section
    const char *name; // the holder's property that takes the component
    QQuickItem *view;
    QQmlComponent **component;
    QQuickItem *item; // the item the view shows from it; none for section labels
};
using Parts = QVarLengthArray<Part, 4>;

QQuickItem *itemOf(const FxViewItem *part)
{
    return part ? part->item.data() : nullptr;
}

void addSection(Parts *parts, QQuickViewSection *section)
{
    auto *view = qobject_cast<QQuickItem *>(section ? section->parent() : nullptr);
    if (view)
        parts->append(
                {section, "delegate", view, &QmlPrivateMembers::sectionDelegate(section), nullptr});
}

Parts partsOf(QObject *object)
{
    Parts parts;
    if (auto *view = RuntimeLookUp::nativeCast<QQuickItemView>(object)) {
        QQuickItemViewPrivate *d = QQuickItemViewPrivate::get(view);
        parts.append({view, "header", view, &d->headerComponent, itemOf(d->header)});
        parts.append({view, "footer", view, &d->footerComponent, itemOf(d->footer)});
        parts.append({view, "highlight", view, &d->highlightComponent, itemOf(d->highlight)});
        // Asking a list for its section makes one: the one it has is among its children.
        if (RuntimeLookUp::nativeCast<QQuickListView>(object))
            addSection(
                    &parts,
                    object->findChild<QQuickViewSection *>(QString(), Qt::FindDirectChildrenOnly));
    } else if (auto *path = RuntimeLookUp::nativeCast<QQuickPathView>(object)) {
        auto *d = static_cast<QQuickPathViewPrivate *>(QQuickItemPrivate::get(path));
        parts.append({path, "highlight", path, &d->highlightComponent, d->highlightItem});
    } else if (auto *section = RuntimeLookUp::nativeCast<QQuickViewSection>(object)) {
        addSection(&parts, section);
    }
    return parts;
}

// The part the property takes the component of; null when it takes none.
const Part *findPart(const Parts &parts, const QQmlProperty &property)
{
    for (const Part &part : parts) {
        if (property.name() == QLatin1String(part.name))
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
    RuntimeLookUp::iterateObjectTree(root, [&](QObject *object) {
        for (const Part &part : partsOf(object)) {
            if (*part.component != old)
                continue;
            *part.component = component;
            given.append({part.holder, part.name});
        }
    });
    return given;
}

void ViewParts::announce(const Holders &holders)
{
    for (const auto &holder : holders) {
        if (holder.first)
            QMetaObject::invokeMethod(holder.first, holder.second + "Changed");
    }
}

bool ViewParts::isPart(const QQmlProperty &property)
{
    return findPart(partsOf(property.object()), property) != nullptr;
}

RenewedViewPart::RenewedViewPart(const QQmlProperty &property, QQmlComponent *component)
{
    const Parts parts = partsOf(property.object());
    const Part *part = findPart(parts, property);
    // A part given the component already keeps its item.
    if (!part || !*part->component || *part->component == component)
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
    const QString view = QmlTypeNames::of(m_view)
            + (m_view->objectName().isEmpty()
                       ? QString()
                       : QStringLiteral(" \"%1\"").arg(m_view->objectName()));
    const QString what
            = m_name == "delegate" ? QStringLiteral("section labels") : QString::fromLatin1(m_name);
    qCWarning(logHR).noquote() << QStringLiteral("The %1 of %2 made anew from the saved text, "
                                                 "which makes another type: what the user did "
                                                 "in it is lost")
                                          .arg(what, view);
}
