// Utils: the values of live properties: writing, clearing and going back to defaults.

#include "runtime/utils.h"

#include "engine/qmlbindings.h"
#include "engine/qmlobjecttree.h"
#include "engine/quickprivatemembers.h"
#include "log/hotreloadlogging.h"
#include "runtime/propertywrites.h"
#include "runtime/runtimeindex_p.h"
#include "runtime/runtimelookup.h"

#include <QtGui/QFont>
#include <QtQml/QQmlListReference>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

#include <climits>
#include <cmath>

// Qt 5.15 private header of a QML element class: the anchors.
#include <private/qquickanchors_p.h>

namespace {

// A property of an object that is kept to program end (the objects that give default values),
// resolved once for each path: resolving a name on an object that QML did not create asks
// the engine's type registry each time.
QQmlProperty keptObjectProperty(QObject *object, const QString &path)
{
    static QHash<QPair<const QObject *, QString>, QQmlProperty> *properties
            = new QHash<QPair<const QObject *, QString>, QQmlProperty>;
    const auto key = qMakePair(static_cast<const QObject *>(object), path);
    auto it = properties->constFind(key);
    if (it == properties->constEnd())
        it = properties->insert(key, QQmlProperty(object, path));
    return *it;
}

// A new object of the first class of object's chain that QML knows as a C++ type, past the
// meta-objects of documents; null when that class cannot be created.
QObject *freshNativeObject(const QObject *object)
{
    const QMetaObject *meta
            = QmlObjectTree::firstNativeQmlClass(RuntimeLookUp::nativeMetaObject(object));
    if (!meta)
        return nullptr;

    // Kept to program end: a new object per C++ class.
    static QHash<const QMetaObject *, QObject *> *defaults
            = new QHash<const QMetaObject *, QObject *>;
    QObject *fresh = defaults->value(meta);
    if (!fresh && !defaults->contains(meta)) {
        // Never part of the running tree: the reload's lookups need not wait for it to be placed.
        const RuntimeIndex::CreationsOutsideTree outsideTree;
        fresh = QmlObjectTree::createNative(meta);
        defaults->insert(meta, fresh);
    }
    return fresh;
}

// The value the property reached from owner by path (width, border.width, font.pixelSize) has
// on a new object of owner's C++ class.
QVariant nativeDefaultValue(const QObject *owner, const QString &path, const QQmlProperty &property)
{
    QObject *fresh = freshNativeObject(owner);
    if (!fresh)
        return QVariant();
    QQmlProperty freshProperty = keptObjectProperty(fresh, path);
    // An attached property (Layout.preferredWidth) is found through the attaching type's name,
    // which only the owner's document knows: the new object gets an attached object of its own.
    if (!freshProperty.isValid() && path.at(0).isUpper() && qmlContext(owner))
        freshProperty = QQmlProperty(fresh, path, qmlContext(owner));
    if (!freshProperty.isValid() || freshProperty.index() != property.index())
        return QVariant();
    return freshProperty.read();
}

// The attributes of a font that a sub-property of the QML font value type sets.
uint fontResolveBits(const QString &name)
{
    static const QHash<QString, uint> bits {
            {QStringLiteral("family"), QFont::FamilyResolved | QFont::FamiliesResolved},
            {QStringLiteral("styleName"), QFont::StyleNameResolved},
            {QStringLiteral("bold"), QFont::WeightResolved},
            {QStringLiteral("weight"), QFont::WeightResolved},
            {QStringLiteral("italic"), QFont::StyleResolved},
            {QStringLiteral("underline"), QFont::UnderlineResolved},
            {QStringLiteral("overline"), QFont::OverlineResolved},
            {QStringLiteral("strikeout"), QFont::StrikeOutResolved},
            {QStringLiteral("pointSize"), QFont::SizeResolved},
            {QStringLiteral("pixelSize"), QFont::SizeResolved},
            {QStringLiteral("capitalization"), QFont::CapitalizationResolved},
            {QStringLiteral("letterSpacing"), QFont::LetterSpacingResolved},
            {QStringLiteral("wordSpacing"), QFont::WordSpacingResolved},
            {QStringLiteral("hintingPreference"), QFont::HintingPreferenceResolved},
            {QStringLiteral("kerning"), QFont::KerningResolved},
            {QStringLiteral("preferShaping"), QFont::StyleStrategyResolved}};
    return bits.value(name);
}

// A font sub-property has no value of its own to go back to: a font without a pixel size takes
// its size from the font it is resolved against. The attribute is unset in the live font and
// taken from the font a new object has; the attributes the document still sets stay.
bool writeFontDefault(QObject *owner, const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QQmlProperty whole(owner, path.left(dot));
    const uint bits = fontResolveBits(path.mid(dot + 1));
    if (!whole.isValid() || whole.propertyType() != QMetaType::QFont || !bits)
        return false;
    QObject *fresh = freshNativeObject(owner);
    const QQmlProperty freshWhole
            = fresh ? keptObjectProperty(fresh, path.left(dot)) : QQmlProperty();
    if (!freshWhole.isValid() || freshWhole.index() != whole.index())
        return false;
    QFont font = whole.read().value<QFont>();
    font.resolve(font.resolve() & ~bits);
    return Utils::writeProperty(whole, font.resolve(freshWhole.read().value<QFont>()));
}

} // namespace

QQmlProperty Utils::getDefaultProperty(QObject *object)
{
    if (!object)
        return QQmlProperty();
    const QMetaObject *meta = object->metaObject();
    const int info = meta->indexOfClassInfo("DefaultProperty");
    if (info < 0)
        return QQmlProperty();
    const char *value = meta->classInfo(info).value();
    // Items take children through their parent item, not through the data list.
    static const int itemData = QQuickItem::staticMetaObject.indexOfProperty("data");
    if (qstrcmp(value, "data") == 0 && meta->indexOfProperty(value) == itemData)
        return QQmlProperty();
    const QString name = QString::fromUtf8(value);
    const QQmlProperty property(object, name, qmlContext(object));
    if (!property.isValid()) {
        qCWarning(logHR) << "Parent object has default property" << name
                         << "but that property can't be accessed.";
    }
    if (property.name() == QLatin1String("data") && property.index() == itemData)
        return QQmlProperty();
    return property;
}

namespace {
// A number of a list or object written in a file reaches a property as the script engine gives
// it: a whole number that fits an int as an int, any other as a double. The document's values
// are all doubles; a var property, a list or a map takes them as they come.
QVariant asScriptGives(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Double: {
        const double number = value.toDouble();
        const bool whole = number == std::floor(number) && number >= INT_MIN && number <= INT_MAX
                && !(number == 0 && std::signbit(number));
        return whole ? QVariant(int(number)) : value;
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant &entry : list)
            entry = asScriptGives(entry);
        return list;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        for (QVariant &entry : map)
            entry = asScriptGives(entry);
        return map;
    }
    default:
        return value;
    }
}
} // namespace

bool Utils::writeProperty(const QQmlProperty &property, const QVariant &given)
{
    if (!property.isValid() || !property.isWritable())
        return false;
    const bool asScript = property.propertyType() == QMetaType::QVariant
            || given.userType() == QMetaType::QVariantList
            || given.userType() == QMetaType::QVariantMap;
    const QVariant value = asScript ? asScriptGives(given) : given;

    const QQmlProperty::PropertyTypeCategory category = property.propertyTypeCategory();
    if (category == QQmlProperty::List) {
        QObject *object = value.value<QObject *>();
        if (!object)
            return false;
        QQmlListReference list(property.object(), property.name().toUtf8().constData(),
                               qmlEngine(property.object()));
        if (list.canAt() && list.canCount()) {
            for (int i = 0; i < list.count(); ++i) {
                if (list.at(i) == object)
                    return true;
            }
        }
        return list.canAppend() && list.append(object);
    }
    if (category != QQmlProperty::Object && category != QQmlProperty::Normal) {
        qCWarning(logHR) << "Can't set QObject* to property of type category" << int(category);
        return false;
    }

    const bool isObject = (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
            && value.value<QObject *>();
    // Assigning nothing to an anchor line (left, fill, centerIn ...) resets it and the geometry
    // it drove. The anchors' numbers and flags (margins, offsets) are written as any other value.
    const int anchorLineType = QmlObjectTree::anchorLineMetaType();
    const bool anchorLine
            = property.propertyType() == anchorLineType || category == QQmlProperty::Object;
    if (anchorLine && (!isObject || value.userType() == anchorLineType)) {
        if (auto *anchors = RuntimeLookUp::nativeCast<QQuickAnchors>(property.object())) {
            PropertyWrites::anchorLineChanged(QmlObjectTree::anchoredItem(anchors));
            if (resetAnchors(anchors, property))
                return true;
        }
    }

    // A view given a new count or list of values keeps the delegates that stay; one whose model
    // is taken away keeps its place for the model given next.
    bool written = false;
    if (PropertyWrites::writeModel(property, value, &written))
        return written;
    // A value from the file is there at once, as in a fresh load: no Behavior animates it.
    if (!value.isValid())
        return QmlBindings::writeBypassingInterceptors(property,
                                                       QVariant(property.propertyType(), nullptr));
    return QmlBindings::writeBypassingInterceptors(property, value);
}

bool Utils::writeReadOnlyProperty(const QQmlProperty &property, const QVariant &given)
{
    if (!property.isValid() || property.isWritable() || property.isSignalProperty()
        || property.propertyTypeCategory() == QQmlProperty::List)
        return false;
    const QVariant value
            = property.propertyType() == QMetaType::QVariant ? asScriptGives(given) : given;
    return QmlBindings::writeValueBypassingInterceptors(
            property, value.isValid() ? value : QVariant(property.propertyType(), nullptr));
}

namespace {
bool listHolds(const QQmlListReference &list, const QObject *object)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i) == object)
            return true;
    }
    return false;
}

// Whether the list is a type's own data list that reads the item's data but records what it is
// given in a list of its own (a Shape its paths): it forgets an object only when it is filled
// anew, and would otherwise keep one deleted from the item's data.
bool keepsOwnRecord(QQmlListReference &list)
{
    return QuickPrivateMembers::readsItemDataKeepsOwnRecord(list);
}

// Takes the object out of a list that can only be cleared and appended to: the other entries
// are put back in their order, but for a delegate that its view let go meanwhile.
void rebuildWithout(QQmlListReference &list, const QObject *object)
{
    QList<QObject *> kept;
    for (int i = 0; i < list.count(); ++i) {
        if (list.at(i) != object)
            kept << list.at(i);
    }
    list.clear();
    for (QObject *entry : qAsConst(kept)) {
        if (!RuntimeLookUp::isReleased(entry))
            list.append(entry);
    }
}
} // namespace

bool Utils::clearProperty(const QQmlProperty &property, QVariant value)
{
    if (!property.isValid() || !property.isWritable())
        return false;

    const QQmlProperty::PropertyTypeCategory category = property.propertyTypeCategory();
    if (category == QQmlProperty::List) {
        QObject *object = value.value<QObject *>();
        QQmlListReference list(property.object(), property.name().toUtf8().constData(),
                               qmlEngine(property.object()));
        if (!list.isManipulable() || !listHolds(list, object))
            return false;
        // A list that shows a part of the item tree (a window's data, a list aliased to an
        // item's data) leaves its other entries where they are: taken out and put back, each
        // item would get its parent item anew, a Repeater among them would make its delegates
        // anew and let go of those it had, and these would be put back in the tree.
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            if (item->parentItem()) {
                item->setParentItem(nullptr);
                if (!listHolds(list, object))
                    return false;
            }
        } else if (auto *holder = qobject_cast<QQuickItem *>(object->parent())) {
            // An item keeps the other objects of its data in its resources, which hold no
            // items.
            QQmlListReference resources(holder, "resources");
            if (listHolds(resources, object)) {
                rebuildWithout(resources, object);
                if (!listHolds(list, object) && !keepsOwnRecord(list))
                    return false;
            }
        }
        rebuildWithout(list, object);
        return false;
    }
    if (category != QQmlProperty::Object && category != QQmlProperty::Normal) {
        qCWarning(logHR) << "Can't clear QObject* from property of type category" << int(category);
        return false;
    }
    return property.write(QVariant(property.propertyType(), nullptr));
}

bool Utils::resetAnchors(QQuickAnchors *anchors, const QQmlProperty &property)
{
    if (!anchors)
        return false;
    QQuickItem *item = QmlObjectTree::anchoredItem(anchors);
    const auto anchored = [anchors](QmlObjectTree::AnchorLine line) {
        return QmlObjectTree::isAnchored(anchors, line);
    };
    using Line = QmlObjectTree::AnchorLine;

    const auto horizontal = [item](bool withSize) {
        if (!item)
            return;
        if (!writePropertyQmlDefaultValue(item, QQmlProperty(item, QStringLiteral("x")), false))
            item->setX(0);
        if (withSize
            && !writePropertyQmlDefaultValue(item, QQmlProperty(item, QStringLiteral("width")),
                                             false)) {
            item->setWidth(item->implicitWidth());
        }
    };
    const auto vertical = [item](bool withSize) {
        if (!item)
            return;
        if (!writePropertyQmlDefaultValue(item, QQmlProperty(item, QStringLiteral("y")), false))
            item->setY(0);
        if (withSize
            && !writePropertyQmlDefaultValue(item, QQmlProperty(item, QStringLiteral("height")),
                                             false)) {
            item->setHeight(item->implicitHeight());
        }
    };

    const QString name = property.name();
    if (name == QLatin1String("fill")) {
        anchors->resetFill();
        vertical(!(anchored(Line::Bottom) && (anchored(Line::Top) || anchored(Line::Baseline))));
        horizontal(!(anchored(Line::Left) && anchored(Line::Right)));
    } else if (name == QLatin1String("centerIn")) {
        anchors->resetCenterIn();
        horizontal(false);
        vertical(false);
    } else if (name == QLatin1String("top")) {
        anchors->resetTop();
        vertical(anchored(Line::Bottom));
    } else if (name == QLatin1String("baseline")) {
        anchors->resetBaseline();
        vertical(anchored(Line::Bottom));
    } else if (name == QLatin1String("bottom")) {
        anchors->resetBottom();
        vertical(anchored(Line::Top) || anchored(Line::Baseline));
    } else if (name == QLatin1String("verticalCenter")) {
        anchors->resetVerticalCenter();
        vertical(false);
    } else if (name == QLatin1String("left")) {
        anchors->resetLeft();
        horizontal(anchored(Line::Right));
    } else if (name == QLatin1String("right")) {
        anchors->resetRight();
        horizontal(anchored(Line::Left));
    } else if (name == QLatin1String("horizontalCenter")) {
        anchors->resetHorizontalCenter();
        horizontal(false);
    } else {
        qCWarning(logHR) << "Anchor line not handled:" << name;
        return false;
    }
    return true;
}

void Utils::writePropertyDefaultValue(QObject *object, const QQmlProperty &property,
                                      const QString &path)
{
    // What a document the object's type inherits sets on an alias comes first; then what the
    // alias's target has in its own document.
    if (writePropertyQmlDefaultValue(object, property, true)
        || writeAliasTargetDefault(object, property))
        return;
    writeNativeDefaultValue(object, property, path);
}

void Utils::writeNativeDefaultValue(QObject *object, const QQmlProperty &property,
                                    const QString &path)
{
    // Kept to program end.
    static QQuickItem *emptyItem = [] {
        const RuntimeIndex::CreationsOutsideTree outsideTree; // never part of the running tree
        return new QQuickItem;
    }();
    // A margin of one side that the documents no longer give follows the anchors' margins
    // again, as on a new item; a number written would hold it apart from them.
    if (RuntimeLookUp::nativeCast<QQuickAnchors>(property.object()) && property.isResettable()
        && property.propertyTypeCategory() == QQmlProperty::Normal
        && property.propertyType() != QmlObjectTree::anchorLineMetaType()) {
        qCDebug(logHR) << "Reset anchor margin" << property.name();
        property.reset();
        return;
    }
    const QQmlProperty itemProperty = keptObjectProperty(emptyItem, property.name());
    if (itemProperty.isValid() && itemProperty.index() == property.index() && property.object()
        && RuntimeLookUp::nativeCast<QQuickItem>(property.object())) {
        qCDebug(logHR) << "Write value from empty Item property" << property.name()
                       << itemProperty.read();
        writeProperty(property, itemProperty.read());
        return;
    }

    // A property of a C++ class: the value a new object of that class has (a default-
    // constructed value is not always that: the color of a Rectangle is white, not invalid).
    // A grouped property (border.width) is looked up from the object that holds the group,
    // whose new instance has the group's real default.
    const bool grouped = !path.isEmpty() && object && property.object() != object;
    QObject *owner = grouped ? object : property.object();
    const QString ownerPath = grouped ? path : property.name();
    if (owner && writeFontDefault(owner, ownerPath))
        return;
    const QVariant value = owner ? nativeDefaultValue(owner, ownerPath, property) : QVariant();
    qCDebug(logHR) << "Write default value for property" << property.name() << ".";
    writeProperty(property, value);
}
