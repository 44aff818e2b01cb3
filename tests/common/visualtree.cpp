#include "visualtree.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <QtGui/qimage.h>

#include <algorithm>
#include <cmath>

QQuickItem *findVisualItem(QQuickItem *root, const QString &objectName)
{
    if (!root || root->objectName() == objectName)
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findVisualItem(child, objectName))
            return found;
    }
    return nullptr;
}

QList<QQuickItem *> allVisualItems(QQuickItem *root)
{
    QList<QQuickItem *> items;
    if (!root)
        return items;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        items << child;
        items += allVisualItems(child);
    }
    return items;
}

QQuickItem *findVisibleItem(QQuickItem *root, const QString &objectName, const QString &text)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == objectName && root->width() > 0
        && (text.isNull() || root->property("text").toString() == text))
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findVisibleItem(child, objectName, text))
            return found;
    }
    return nullptr;
}

QString visibleItemText(QQuickItem *root, const QString &objectName)
{
    const QQuickItem *item = findVisibleItem(root, objectName);
    return item ? item->property("text").toString()
                : QStringLiteral("(no visible item named %1)").arg(objectName);
}

QVariant visibleItemProperty(QQuickItem *root, const QString &objectName, const char *property)
{
    const QQuickItem *item = findVisibleItem(root, objectName);
    return item ? item->property(property) : QVariant();
}

namespace {

// Children in the order a press tries them: the last painted first.
QList<QQuickItem *> pressOrder(QQuickItem *item)
{
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    std::reverse(children.begin(), children.end());
    return children;
}

QQuickItem *mouseItemUnder(QQuickItem *item, const QPointF &scenePoint)
{
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    const QPointF local = item->mapFromScene(scenePoint);
    if (item->clip() && !item->contains(local))
        return nullptr;
    for (QQuickItem *child : pressOrder(item)) {
        if (QQuickItem *found = mouseItemUnder(child, scenePoint))
            return found;
    }
    // A MouseArea switched off by its own enabled (unlike Item's, it reaches no child) lets
    // presses through to what lies under it.
    if (item->inherits("QQuickMouseArea") && !item->property("enabled").toBool())
        return nullptr;
    if (item->acceptedMouseButtons() != Qt::NoButton && item->contains(local))
        return item;
    return nullptr;
}

// The interactive controls, by their type's class name: the Qt Quick types and the SDK's own
// controls written in QML (whose class names carry a "_QML" suffix).
bool isControl(const QQuickItem *item)
{
    static const QStringList nativeTypes = {
            QStringLiteral("QQuickAbstractButton"), QStringLiteral("QQuickTextInput"),
            QStringLiteral("QQuickSlider"),         QStringLiteral("QQuickRangeSlider"),
            QStringLiteral("QQuickComboBox"),       QStringLiteral("QQuickSpinBox"),
            QStringLiteral("QQuickDial"),
    };
    static const QStringList qmlTypes = {
            QStringLiteral("AppButton"),
            QStringLiteral("AppCheckBox"),
            QStringLiteral("AppSwitch"),
            QStringLiteral("IconButton"),
            QStringLiteral("FloatingActionButton"),
    };
    for (const QMetaObject *type = item->metaObject(); type; type = type->superClass()) {
        const QString name = QString::fromLatin1(type->className());
        if (nativeTypes.contains(name))
            return true;
        const QString qmlName = name.section(QStringLiteral("_QML"), 0, 0);
        if (qmlName != name && qmlTypes.contains(qmlName))
            return true;
    }
    return false;
}

QString describe(const QQuickItem *item)
{
    QString text = QString::fromLatin1(item->metaObject()->className())
                           .section(QStringLiteral("_QML"), 0, 0);
    if (!item->objectName().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(item->objectName());
    const QVariant label = item->property("text");
    if (label.isValid() && !label.toString().isEmpty())
        text += QStringLiteral(" '%1'").arg(label.toString().left(30));
    return text;
}

// False when the item is drawn fully transparent, lies outside the clip of an ancestor at the
// point, or belongs to a part the user cannot reach now (a closed popup's content).
bool showsAt(const QQuickItem *item, const QPointF &scenePoint, bool *scrollable)
{
    *scrollable = false;
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() < 0.01)
            return false;
        if (at != item && at->clip() && !at->contains(at->mapFromScene(scenePoint)))
            return false;
        if (at != item && at->inherits("QQuickFlickable"))
            *scrollable = true;
    }
    return true;
}

// True for a part of the live client's dev menu button, which floats over every project at the
// window's side and slides partly out of it.
bool isClientOverlay(const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at->objectName() == QLatin1String("devMenuButton"))
            return true;
    }
    return false;
}

// True for an item of an overlay layer: the SDK's overlays, modals and dialogs, popups, and the
// live client's dev menu button.
bool isInOverlay(const QQuickItem *item)
{
    if (isClientOverlay(item))
        return true;
    static const QStringList layers = {
            QStringLiteral("AppOverlay"),      QStringLiteral("AppModal"),
            QStringLiteral("Dialog"),          QStringLiteral("InputDialog"),
            QStringLiteral("QQuickPopupItem"), QStringLiteral("QQuickOverlay"),
    };
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        for (const QMetaObject *type = at->metaObject(); type; type = type->superClass()) {
            if (layers.contains(QString::fromLatin1(type->className())
                                        .section(QStringLiteral("_QML"), 0, 0)))
                return true;
        }
    }
    return false;
}

bool isWithin(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

// True when the item is drawn where a user sees it: visible, not transparent, its centre
// inside the window and inside the clip of its clipping ancestors.
bool isShown(const QQuickItem *item)
{
    if (item->width() <= 0 || item->height() <= 0 || !item->window())
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    bool scrollable = false;
    return QRectF(QPointF(), item->window()->size()).contains(centre)
            && showsAt(item, centre, &scrollable);
}

// Relative luminance of a colour, as used for contrast ratios.
double luminance(const QColor &colour)
{
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
            + 0.0722 * channel(colour.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most common colour of the picture inside the area: a text's letters cover less of its
// area than what lies behind them.
QColor backgroundColour(const QImage &picture, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[picture.pixel(x, y) | 0xff000000];
        }
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return most < 0 ? QColor() : QColor(best);
}

} // namespace

QQuickItem *shownText(QQuickWindow *window, const QString &text)
{
    const QList<QQuickItem *> items = allVisualItems(window->contentItem());
    for (QQuickItem *item : items) {
        const QVariant value = item->property("text");
        if (value.isValid() && value.toString() == text && isShown(item))
            return item;
    }
    return nullptr;
}

QStringList unreadableTexts(QQuickWindow *window, QQuickItem *root)
{
    QStringList problems;
    const QImage picture = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    const qreal scale = window->width() > 0 ? picture.width() / qreal(window->width()) : 1;
    const QList<QQuickItem *> items = allVisualItems(root ? root : window->contentItem());
    for (QQuickItem *item : items) {
        // A disabled control's text is faded on purpose.
        if (!item->inherits("QQuickText") || item->property("text").toString().trimmed().isEmpty()
            || !item->isEnabled() || !isShown(item))
            continue;
        // An icon's glyph fills its box: what lies behind it is not sampled there.
        const QString text = item->property("text").toString();
        if (std::all_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c.category() == QChar::Other_PrivateUse; }))
            continue;
        const QColor colour = item->property("color").value<QColor>();
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRect pixels(qRound(area.left() * scale), qRound(area.top() * scale),
                           qRound(area.width() * scale), qRound(area.height() * scale));
        const QColor behind = backgroundColour(picture, pixels.adjusted(-2, -2, 2, 2));
        if (!behind.isValid())
            continue;
        // A faded text blends into what lies behind it.
        qreal alpha = colour.alphaF();
        for (const QQuickItem *at = item; at; at = at->parentItem())
            alpha *= at->opacity();
        const QColor seen
                = QColor::fromRgbF(alpha * colour.redF() + (1 - alpha) * behind.redF(),
                                   alpha * colour.greenF() + (1 - alpha) * behind.greenF(),
                                   alpha * colour.blueF() + (1 - alpha) * behind.blueF());
        const double ratio = contrastRatio(seen, behind);
        if (ratio < 3)
            problems << QStringLiteral("'%1' in %2 on %3: contrast %4")
                                .arg(item->property("text").toString().left(40), colour.name(),
                                     behind.name())
                                .arg(ratio, 0, 'f', 2);
    }
    return problems;
}

QStringList cutTexts(QQuickWindow *window)
{
    QStringList problems;
    const QList<QQuickItem *> items = allVisualItems(window->contentItem());
    for (QQuickItem *item : items) {
        const QString text = item->property("text").toString();
        if (!item->inherits("QQuickText") || text.trimmed().isEmpty() || !isShown(item)
            || isClientOverlay(item))
            continue;
        if (item->objectName() == QLatin1String("_DefaultTitleItem")) {
            if (item->property("truncated").toBool())
                problems << QStringLiteral("title '%1' is cut").arg(text);
            continue;
        }
        // Where the letters are drawn, by the text's horizontal alignment.
        const qreal drawn = item->property("contentWidth").toReal();
        const int alignment = item->property("horizontalAlignment").toInt();
        qreal left = 0;
        if (alignment & Qt::AlignRight)
            left = item->width() - drawn;
        else if (alignment & Qt::AlignHCenter)
            left = (item->width() - drawn) / 2;
        const qreal sceneLeft = item->mapToScene(QPointF(left, 0)).x();
        const qreal sceneRight = item->mapToScene(QPointF(left + drawn, 0)).x();
        qreal from = 0;
        qreal to = window->width();
        for (const QQuickItem *at = item->parentItem(); at; at = at->parentItem()) {
            if (at->inherits("QQuickFlickable")
                && at->property("contentWidth").toReal() > at->width() + 1)
                break;
            if (at->clip()) {
                from = std::max(from, at->mapToScene(QPointF(0, 0)).x());
                to = std::min(to, at->mapToScene(QPointF(at->width(), 0)).x());
            }
        }
        if (sceneLeft < from - 2 || sceneRight > to + 2)
            problems << QStringLiteral("'%1' is cut: drawn from x %2 to %3, shown from %4 to %5")
                                .arg(text.left(40))
                                .arg(sceneLeft)
                                .arg(sceneRight)
                                .arg(from)
                                .arg(to);
    }
    return problems;
}

QQuickItem *mouseItemAt(QQuickWindow *window, const QPointF &scenePoint)
{
    QQuickItem *root = window->contentItem()->parentItem() ? window->contentItem()->parentItem()
                                                           : window->contentItem();
    return mouseItemUnder(root, scenePoint);
}

QStringList unusableControls(QQuickWindow *window)
{
    QStringList problems;
    const QRectF windowArea(QPointF(), window->size());
    const QList<QQuickItem *> items = allVisualItems(window->contentItem());
    for (QQuickItem *item : items) {
        if (!isControl(item) || !item->isEnabled() || item->width() <= 0 || item->height() <= 0)
            continue;
        // A control inside another (the text field of a spin box) is checked as part of it.
        bool nested = false;
        for (QQuickItem *at = item->parentItem(); at && !nested; at = at->parentItem())
            nested = isControl(at);
        if (nested)
            continue;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        bool scrollable = false;
        if (!showsAt(item, centre, &scrollable))
            continue;
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (!scrollable && !windowArea.adjusted(-1, -1, 1, 1).contains(area)) {
            problems << QStringLiteral("%1 runs off the window: (%2, %3) to (%4, %5)")
                                .arg(describe(item))
                                .arg(area.left())
                                .arg(area.top())
                                .arg(area.right())
                                .arg(area.bottom());
            continue;
        }
        if (!windowArea.contains(centre))
            continue;
        QQuickItem *hit = mouseItemAt(window, centre);
        // A layer over the whole window, or an open overlay, modal or dialog that blocks what
        // lies behind it, takes those presses by design.
        if (hit
            && (hit->mapRectToScene(QRectF(0, 0, hit->width(), hit->height())).contains(windowArea)
                || isInOverlay(hit)))
            continue;
        // A row under a button that floats over its list scrolls out from under it, unless the
        // list is at its end already.
        const QQuickItem *list = item->parentItem();
        while (list && !list->inherits("QQuickFlickable"))
            list = list->parentItem();
        if (hit && list && !isWithin(hit, list) && !list->property("atYEnd").toBool())
            continue;
        if (!hit || !isWithin(hit, item))
            problems << QStringLiteral("%1 at (%2, %3) is covered by %4")
                                .arg(describe(item))
                                .arg(centre.x())
                                .arg(centre.y())
                                .arg(hit ? describe(hit)
                                         : QStringLiteral("nothing that takes a press"));
    }
    return problems;
}
