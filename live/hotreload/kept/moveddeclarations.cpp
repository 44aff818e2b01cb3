#include "kept/moveddeclarations.h"

#include "engine/qmltypenames.h"
#include "log/hot_reload_exception.h"
#include "matching/siblingpairing.h"
#include "model/change.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/autoids.h"
#include "runtime/utils.h"

#include <QtCore/QMetaProperty>
#include <QtQml/QJSValue>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

using QQmlJS::SimpleReaderNode;

namespace {

// Whether a node is written inside a Component: a view's delegate, a Loader's content. Its
// objects are those the component makes, not those of the file's tree.
bool insideComponent(const SimpleReaderNode &node)
{
    for (SimpleReaderNode::Ptr above = node.parent().toStrongRef(); above;
         above = above->parent().toStrongRef()) {
        if (above->name() == QLatin1String("Component"))
            return true;
    }
    return false;
}

// The properties a node writes, without its auto ids.
QHash<QString, QVariant> writtenValues(const SimpleReaderNode &node)
{
    QHash<QString, QVariant> values;
    const SimpleReaderNode::PropertyHash &properties = node.properties();
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        if (it.key() != AutoIds::ELEMENT && it.key() != AutoIds::COMPONENT)
            values.insert(it.key(), it.value().value);
    }
    return values;
}

// The root of the project file that declares the type of that name, when its text is known.
const SimpleReaderNode *typeRoot(const ComparisonModel &model, const QString &type)
{
    for (const Match *match : model.matchesByFile) {
        if (!match->superMatch && match->rightNode && match->fileReference() == type)
            return match->rightNode.data();
    }
    return nullptr;
}

// Whether the instance, with what its type's file declares, is written as the old object:
// NameField { y: 20 } of a file NameField.qml holding AppTextField { width: 300 } for the
// AppTextField { y: 20; width: 300 } it replaces.
bool typeFileDeclares(const ComparisonModel &model, const SimpleReaderNode &old,
                      const SimpleReaderNode &instance, SiblingPairing *contents)
{
    const SimpleReaderNode *root = typeRoot(model, instance.name());
    if (!root || root->name() != old.name() || !instance.children().isEmpty()
        || root->children().size() != old.children().size())
        return false;
    QHash<QString, QVariant> values = writtenValues(*root);
    const QHash<QString, QVariant> own = writtenValues(instance);
    for (auto it = own.constBegin(); it != own.constEnd(); ++it)
        values.insert(it.key(), it.value());
    if (values != writtenValues(old))
        return false;
    for (int i = 0; i < old.children().size(); ++i) {
        if (contents->content(root->children().at(i).data())
            != contents->content(old.children().at(i).data()))
            return false;
    }
    return true;
}

// The match, at or below added, of the object that the removed node's declaration moved to.
const Match *movedTo(const Match &added, const SimpleReaderNode &removed, SiblingPairing *contents,
                     const QSet<const Match *> &taken)
{
    if (taken.contains(&added))
        return nullptr;
    const SimpleReaderNode &node = *added.rightNode;
    if (contents->content(&node) == contents->content(&removed)
        || typeFileDeclares(*added.model, removed, node, contents))
        return &added;
    for (const Match *sub : added.subMatches) {
        if (!sub->rightNode || sub->leftNode)
            continue;
        if (const Match *found = movedTo(*sub, removed, contents, taken))
            return found;
    }
    return nullptr;
}

bool isGeometry(const QByteArray &name)
{
    static const QSet<QByteArray> names = {"x",
                                           "y",
                                           "z",
                                           "width",
                                           "height",
                                           "implicitWidth",
                                           "implicitHeight",
                                           "baselineOffset",
                                           "rotation",
                                           "scale",
                                           "transformOrigin",
                                           "parent"};
    return names.contains(name);
}

// Whether the property holds what the user or the code may have left on the object, which a
// value copied to another object of the same declaration gives back: a plain value, not an
// object of the old object's own, its place, its state's name or the names it is known by.
bool isCarried(const QMetaProperty &property)
{
    const QByteArray name = property.name();
    if (!property.isWritable() || property.isConstant() || isGeometry(name) || name == "objectName"
        || name == "state" || name.startsWith("__"))
        return false;
    const int type = property.userType();
    if (type == QMetaType::QObjectStar || type == qMetaTypeId<QJSValue>()
        || (QMetaType::typeFlags(type) & QMetaType::PointerToQObject))
        return false;
    return !QByteArray(property.typeName()).startsWith("QQmlListProperty");
}

// Whether a value read from a property may be written to another object: a value that names
// no object of the old one.
bool isPlainValue(const QVariant &value)
{
    const int type = value.userType();
    return type != QMetaType::QObjectStar && type != qMetaTypeId<QJSValue>()
            && !(QMetaType::typeFlags(type) & QMetaType::PointerToQObject);
}

// The object that holds the object in the tree: an item's parent item, which an item that a
// repeater or view made has in place of a parent object.
QObject *holderOf(QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    QObject *parentItem = item ? item->parentItem() : nullptr;
    return parentItem ? parentItem : object->parent();
}

bool isBelow(QObject *object, const QObject *holder)
{
    for (QObject *above = object ? holderOf(object) : nullptr; above; above = holderOf(above)) {
        if (above == holder)
            return true;
    }
    return false;
}

// A text typed into a text input or editor is given back as typed, so that the new object can
// undo it as the old one could.
bool typeText(QObject *object, const QByteArray &name, const QVariant &value)
{
    if (name != "text" || object->metaObject()->indexOfMethod("insert(int,QString)") < 0
        || object->metaObject()->indexOfMethod("remove(int,int)") < 0)
        return false;
    const int length = object->property("text").toString().size();
    return QMetaObject::invokeMethod(object, "remove", Q_ARG(int, 0), Q_ARG(int, length))
            && QMetaObject::invokeMethod(object, "insert", Q_ARG(int, 0),
                                         Q_ARG(QString, value.toString()))
            && object->property("text") == value;
}

} // namespace

MovedDeclarations::MovedDeclarations(const QList<Change *> &changes, QObject *liveRoot)
    : m_liveRoot(liveRoot)
{
    QList<const Change *> removals;
    QList<const Match *> additions;
    for (const Change *change : changes) {
        const ObjectDiff::DiffKind kind = change->changedObject().kind;
        const Match *match = change->match;
        if (kind == ObjectDiff::OBJECT_REMOVE && match && match->leftNode
            && !insideComponent(*match->leftNode))
            removals.append(change);
        else if (kind == ObjectDiff::OBJECT_ADD && match && match->rightNode)
            additions.append(match);
    }
    if (removals.isEmpty() || additions.isEmpty())
        return;

    SiblingPairing contents;
    QSet<const Match *> taken;
    for (const Change *removal : qAsConst(removals)) {
        const Match *to = nullptr;
        for (int i = 0; !to && i < additions.size(); ++i) {
            if (additions.at(i)->url == removal->match->url)
                to = movedTo(*additions.at(i), *removal->match->leftNode, &contents, taken);
        }
        if (!to)
            continue;
        taken.insert(to);
        Moved moved {to, {}};
        for (QObject *object : removal->objectsForChangeInOrder(liveRoot)) {
            if (!object || !holderOf(object))
                continue;
            Kept kept {holderOf(object), {}};
            const QMetaObject *meta = object->metaObject();
            for (int i = 0; i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                if (!isCarried(property)
                    || Utils::getPropertyBinding(QQmlProperty(object, property.name())))
                    continue;
                const QVariant value = property.read(object);
                if (isPlainValue(value))
                    kept.values.append({property.name(), value});
            }
            moved.objects.append(kept);
        }
        m_moved.append(moved);
    }
}

void MovedDeclarations::carry() const
{
    for (const Moved &moved : m_moved) {
        const Match &to = *moved.to;
        const QString directory = to.model ? to.model->documentDirectory : QString();
        const RuntimeLookUp::FoundObjects made = RuntimeLookUp::childrenWithName(
                m_liveRoot, to.ids(to.rightNode.data()), directory);
        for (const Kept &kept : moved.objects) {
            // The object made where the old one stood: below the old one's holder, in it or in
            // the Loader that shows it.
            QList<QObject *> below;
            for (QObject *object : made) {
                if (kept.holder && isBelow(object, kept.holder))
                    below.append(object);
            }
            if (below.size() == 1) {
                giveValues(below.first(), kept, to);
                continue;
            }
            // Made several times over there (in each row of a view): which of them the user's
            // values belong to, nothing tells.
            for (QObject *object : qAsConst(below)) {
                const QByteArray differing = differingValue(object, kept);
                if (!differing.isEmpty())
                    throw hot_reload_exception(
                            QStringLiteral("the %1 moved to a place that makes several of it; the "
                                           "%2 the user left on it belongs to none of them; "
                                           "reloading in full")
                                    .arg(QmlTypeNames::of(object), QString::fromLatin1(differing)),
                            to.url, int(to.rightNode->line));
            }
        }
    }
}

// The name of the first kept value that the object, which may take it, holds otherwise; empty
// when there is none.
QByteArray MovedDeclarations::differingValue(QObject *object, const Kept &kept)
{
    for (const auto &value : kept.values) {
        QQmlProperty property(object, QString::fromLatin1(value.first));
        if (property.isValid() && property.isWritable() && !Utils::getPropertyBinding(property)
            && property.read() != value.second)
            return value.first;
    }
    return QByteArray();
}

void MovedDeclarations::giveValues(QObject *object, const Kept &kept, const Match &to)
{
    for (const auto &value : kept.values) {
        QQmlProperty property(object, QString::fromLatin1(value.first));
        if (!property.isValid() || !property.isWritable() || Utils::getPropertyBinding(property)
            || property.read() == value.second)
            continue;
        if (!typeText(object, value.first, value.second) && !property.write(value.second))
            throw hot_reload_exception(
                    QStringLiteral("cannot give the %1 moved to its new place the %2 the user "
                                   "left on it; reloading in full")
                            .arg(QmlTypeNames::of(object), QString::fromLatin1(value.first)),
                    to.url, int(to.rightNode->line));
    }
}
