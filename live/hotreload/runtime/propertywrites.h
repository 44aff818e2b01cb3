#ifndef PROPERTYWRITES_H
#define PROPERTYWRITES_H

class QQmlProperty;
class QQuickItem;
class QVariant;

// What the helpers that keep the user's state take over of the reload's property writes
// (Utils::writeProperty): the write of a view's model, so that the delegates that stay and the
// view's place are kept, and the notice that an item's anchor line changes, for the positioner
// or layout that holds the item. The helpers register themselves once; a write finds none
// registered when only this layer is linked, and is then Qt's plain write.
class PropertyWrites
{
public:
    // Writes value to property when it is a model the writer keeps delegates of; false when
    // it is not, *written then untouched.
    using ModelWriter
            = bool (*)(const QQmlProperty &property, const QVariant &value, bool *written);
    using ItemNotice = void (*)(QQuickItem *item);

    static void setModelWriter(ModelWriter writer);
    static void setAnchorLineNotice(ItemNotice notice);

    static bool writeModel(const QQmlProperty &property, const QVariant &value, bool *written);
    static void anchorLineChanged(QQuickItem *item);
};

#endif // PROPERTYWRITES_H
