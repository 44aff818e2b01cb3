#include "childlayouts.h"

#include "utils.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

// Qt 5.15 private Quick API: a positioner's state, and the window's polishing of its items.
#include <private/qquickpositioners_p.h>
#include <private/qquickpositioners_p_p.h>
#include <private/qquickwindow_p.h>

namespace {
thread_local ChildLayouts *t_current = nullptr;

bool isLayout(QQuickItem *item)
{
    return Utils::isInstanceOf(item, QStringLiteral("QQuickLayout"));
}
} // namespace

ChildLayouts::ChildLayouts()
    : m_outer(t_current)
{
    t_current = this;
}

ChildLayouts::~ChildLayouts()
{
    t_current = m_outer;
}

void ChildLayouts::childChanged(QQuickItem *item)
{
    QQuickItem *holder = item ? item->parentItem() : nullptr;
    if (!t_current || !holder || t_current->m_holders.contains(holder))
        return;
    if (qobject_cast<QQuickBasePositioner *>(holder) || isLayout(holder))
        t_current->m_holders.append(holder);
}

void ChildLayouts::layOut()
{
    QVector<QQuickWindow *> windows;
    for (const QPointer<QQuickItem> &holder : qAsConst(m_holders)) {
        if (!holder)
            continue;
        if (auto *positioner = qobject_cast<QQuickBasePositioner *>(holder)) {
            // It looks at its children's anchors again when it positions them.
            auto *d = static_cast<QQuickBasePositionerPrivate *>(QQuickItemPrivate::get(holder));
            d->anchorConflict = false;
            d->setPositioningDirty();
            positioner->forceLayout();
            continue;
        }
        // A layout arranges its children again when it is polished.
        holder->polish();
        if (holder->window() && !windows.contains(holder->window()))
            windows.append(holder->window());
    }
    m_holders.clear();
    for (QQuickWindow *window : qAsConst(windows))
        QQuickWindowPrivate::get(window)->polishItems();
}
