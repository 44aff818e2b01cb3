/*
 * Collects, while a reload changes items, the positioners and layouts that hold them, and lays
 * their children out again in one go afterwards. The static notices reach the instance of the
 * running reload through t_current and add the item's parent to m_holders. layOut() then handles
 * positioners directly, sending the children they skip back to their declared places, and marks
 * layouts for a polish that it runs window by window.
 */
#include "kept/childlayouts.h"

#include "engine/addedmembersprivate.h"
#include "engine/layoutsprivate.h"
#include "engine/qmlobjecttree.h"
#include "engine/quickprivatemembers.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/autoids.h"
#include "reader/qmljssimplereader.h"
#include "runtime/propertywrites.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <private/qquickanchors_p.h>
#include <private/qquickpositioners_p.h>

namespace {
thread_local ChildLayouts *t_current = nullptr;

// The reload's property writes tell of each anchor line they change.
struct AnchorLineNotice
{
    // Registered once, during static initialization; notices that come while no reload runs are
    // dropped in childChanged().
    AnchorLineNotice() { PropertyWrites::setAnchorLineNotice(&ChildLayouts::childChanged); }
} s_anchorLineNotice;

bool isLayout(QQuickItem *item)
{
    return Utils::isInstanceOf(item, QStringLiteral("QQuickLayout"));
}
} // namespace

ChildLayouts::ChildLayouts(const ComparisonModel *model)
    : m_model(model)
    , m_outer(t_current)
{
    t_current = this;
}

ChildLayouts::~ChildLayouts()
{
    // Instances can nest, so they must go in the reverse order of their creation.
    t_current = m_outer;
}

void ChildLayouts::childChanged(QQuickItem *item)
{
    // The parent is read at the time of the call, so an item that is going must be told of while
    // it still has its parent.
    QQuickItem *holder = item ? item->parentItem() : nullptr;
    if (!t_current || !holder || t_current->m_holders.contains(holder))
        return;
    if (qobject_cast<QQuickBasePositioner *>(holder) || isLayout(holder))
        t_current->m_holders.append(holder);
}

void ChildLayouts::propertyChanged(const QQmlProperty &property)
{
    if (!t_current)
        return;
    // An anchor line belongs to the item's anchors object, not to the item, so the item is looked
    // up from there.
    if (auto *anchors = RuntimeLookUp::nativeCast<QQuickAnchors>(property.object()))
        childChanged(QmlObjectTree::anchoredItem(anchors));
    else if (property.name() == QLatin1String("visible"))
        childChanged(RuntimeLookUp::nativeCast<QQuickItem>(property.object()));
}

void ChildLayouts::readSizeHints(QQuickItem *item)
{
    QQuickItem *layout = item ? item->parentItem() : nullptr;
    if (!layout || !isLayout(layout) || !LayoutsPrivate::isComplete(layout))
        return;
    // A layout reads its children's hints when it is polished.
    QuickPrivateMembers::updatePolish(layout);
}

void ChildLayouts::restorePlace(QQuickItem *child, const QString &axis) const
{
    const QQmlProperty property(child, axis);
    if (AddedMembersPrivate::rerunPlainBinding(property))
        return;
    static const QByteArray autoIdName = AutoIds::ELEMENT.toLatin1();
    const Match *match = m_model
            ? m_model->matchesByAutoId.value(child->property(autoIdName.constData()).toString())
            : nullptr;
    const QQmlJS::SimpleReaderNode *node = match ? match->rightNode.data() : nullptr;
    // Only a plain value is written from the new text: with x: 20 the child goes back to 20.
    // Without an x, or with a binding that was not rerun above, it gets the property's default.
    if (node && node->properties().contains(axis) && !node->property(axis).isBinding)
        Utils::writeProperty(property, node->property(axis).value);
    else
        Utils::writePropertyDefaultValue(child, property, axis);
}

void ChildLayouts::layOut()
{
    QVector<QQuickWindow *> windows;
    for (const QPointer<QQuickItem> &holder : qAsConst(m_holders)) {
        if (!holder)
            continue;
        if (auto *positioner = qobject_cast<QQuickBasePositioner *>(holder)) {
            // It looks at its children's anchors again when it positions them.
            LayoutsPrivate::positionAgain(positioner);
            // An axis the positioner does not set keeps its value: in a Row, a hidden child gets
            // its x back and its y is left alone.
            const Qt::Orientations axes = LayoutsPrivate::positionedAxes(positioner);
            for (QQuickItem *child : holder->childItems()) {
                // Without an anchor conflict the visible children were just placed and must stay;
                // with one, they are restored like the hidden ones.
                if ((!LayoutsPrivate::hasAnchorConflict(positioner) && child->isVisible())
                    || LayoutsPrivate::isTransparentForPositioner(child))
                    continue;
                if (axes & Qt::Horizontal)
                    restorePlace(child, QStringLiteral("x"));
                if (axes & Qt::Vertical)
                    restorePlace(child, QStringLiteral("y"));
            }
            continue;
        }
        // A layout arranges its children again when it is polished.
        holder->polish();
        if (holder->window() && !windows.contains(holder->window()))
            windows.append(holder->window());
    }
    m_holders.clear();
    // polish() only schedules the work. Each window is polished once, after its noted layouts are
    // marked.
    for (QQuickWindow *window : qAsConst(windows))
        LayoutsPrivate::polishItems(window);
}
