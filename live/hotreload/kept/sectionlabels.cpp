#include "kept/sectionlabels.h"

#include "engine/quickprivatemembers.h"
#include "log/hot_reload_exception.h"
#include "runtime/runtimelookup.h"

#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>

// Qt 5.15: the list's section and the delegate model it reads its rows from.
#include <private/qqmlobjectmodel_p.h>
#include <private/qquicklistview_p.h>

namespace {

// Whether the item is a section label: the list makes each in a context of its own that gives it
// its section's text, and holds no other object.
bool isLabel(QQuickItem *item)
{
    const QQmlContext *context = qmlContext(item);
    const QQmlContext *made = context ? context->parentContext() : nullptr;
    return made && !made->contextObject()
            && made->contextProperty(QStringLiteral("section")).userType() == QMetaType::QString;
}

} // namespace

QList<QQuickItem *> SectionLabels::of(QQuickItemView *list)
{
    QList<QQuickItem *> labels;
    for (const QuickPrivateMembers::ViewRow &row : QuickPrivateMembers::visibleRows(list)) {
        if (row.label)
            labels << row.label;
    }
    // The labels it holds at its start or end, and those it let go and keeps to show again.
    for (QQuickItem *item : list->contentItem()->childItems()) {
        if (!labels.contains(item) && !RuntimeLookUp::isReleased(item) && isLabel(item))
            labels << item;
    }
    return labels;
}

qreal SectionLabels::size(QQuickItemView *list, QQuickItem *label)
{
    return list->property("orientation").toInt() == QQuickListView::Horizontal ? label->width()
                                                                               : label->height();
}

int SectionLabels::labelsAbove(QQuickItemView *list, int row)
{
    auto *section = list->findChild<QQuickViewSection *>(QString(), Qt::FindDirectChildrenOnly);
    QQmlInstanceModel *model = QuickPrivateMembers::instanceModel(list);
    if (!section || !section->delegate() || section->property().isEmpty() || !model)
        return 0;
    // As the list gives its rows labels: a row whose section differs from the one before shows
    // one inline, the first row one held at the list's start too.
    const int positioning = section->labelPositioning();
    const bool inlined = positioning & QQuickViewSection::InlineLabels;
    const bool atStart = positioning & QQuickViewSection::CurrentLabelAtStart;
    int labels = 0;
    QString before;
    for (int at = 0; at < row; ++at) {
        const QString current = section->sectionString(model->stringValue(at, section->property()));
        if (current != before && (inlined || (at == 0 && atStart)))
            ++labels;
        before = current;
    }
    return labels;
}

qreal SectionLabels::growthAbove(QQuickItemView *list, int row, const Sizes &before)
{
    const int labels = labelsAbove(list, row);
    if (labels == 0)
        return 0;
    bool known = false;
    qreal growth = 0;
    for (const auto &label : before) {
        if (!label.first || RuntimeLookUp::isReleased(label.first))
            continue;
        const qreal grown = size(list, label.first) - label.second;
        if (known && qAbs(grown - growth) >= 0.5)
            throw hot_reload_exception(QStringLiteral(
                    "The saved section labels of a scrolled list differ in size from one "
                    "another: where a fresh start places the rows above those in sight is "
                    "not known"));
        growth = grown;
        known = true;
    }
    if (!known)
        throw hot_reload_exception(QStringLiteral(
                "A scrolled list shows none of its section labels: what size the save gives "
                "those above the rows in sight, and so where a fresh start places the rows, is "
                "not known"));
    return growth * labels;
}
