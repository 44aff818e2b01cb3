#include "componentchange.h"

#include "comparisonmodel.h"
#include "fileerrors.h"
#include "hot_reload_exception.h"
#include "hotreloadlogging.h"
#include "match.h"
#include "qmljssimplereader.h"
#include "qmltypenames.h"
#include "runtimelookup.h"
#include "utils.h"
#include "viewplaces.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlListReference>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

#include <memory>

// Qt 5.15 private: the children and resources lists of objects and items, the highlight of
// item views.
#include <private/qobject_p.h>
#include <private/qquickitem_p.h>

namespace {
QString nodeValueText(const QSharedPointer<QQmlJS::SimpleReaderNode> &node, const QString &name)
{
    if (!node || !node->properties().contains(name))
        return QString();
    return node->property(name).value.toString();
}

// The replacement of a Component declaration takes the old component's place among its
// parent's children and, when the parent is an item (a window's content item), in the item's
// resources, so that code walking the parent's data finds the new component where a fresh load
// puts it. The old component is taken out of both.
void takePlaceOf(QObject *old, QObject *replacement)
{
    QObject *parent = old->parent();
    if (!parent || replacement->parent() != parent) {
        old->setParent(nullptr);
        return;
    }
    QObjectList &children = QObjectPrivate::get(parent)->children;
    const int childIndex = children.indexOf(old);
    auto *item = qobject_cast<QQuickItem *>(parent);
    QQuickItemPrivate *itemPrivate = item ? QQuickItemPrivate::get(item) : nullptr;
    const int resourceIndex = itemPrivate && itemPrivate->extra.isAllocated()
            ? itemPrivate->extra->resourcesList.indexOf(old)
            : -1;

    old->setParent(nullptr);
    if (childIndex >= 0) {
        const int from = children.indexOf(replacement);
        if (from >= 0)
            children.move(from, qMin(childIndex, children.size() - 1));
    }
    if (resourceIndex >= 0) {
        // Appended through the list, which follows the object's destruction; then moved.
        QQmlListReference(item, "resources").append(replacement);
        QObjectList &resources = itemPrivate->extra->resourcesList;
        resources.removeAll(old);
        const int from = resources.indexOf(replacement);
        if (from >= 0)
            resources.move(from, qMin(resourceIndex, resources.size() - 1));
    }
}

} // namespace

bool ComponentChange::takesComponent(const QQmlProperty &property)
{
    return property.isValid()
            && QMetaType::metaObjectForType(property.propertyType())
            == &QQmlComponent::staticMetaObject;
}

bool ComponentChange::replaceComponent(const QQmlProperty &property, QQmlComponent *component)
{
    QObject *holder = property.object();
    // The views that make their items anew (the holder, or views inside it that the holder's
    // property feeds) stay where the user left them.
    const ViewPlaces places(holder);
    if (QObject *old = property.read().value<QObject *>())
        takePlaceOf(old, component);
    if (!property.write(QVariant::fromValue(component)))
        return false;
    places.restore();
    return true;
}

ComponentChange::ComponentChange(Match *match)
    : Change(match)
{
}

void ComponentChange::apply(QObject *liveRoot) const
{
    if (!match || !match->model)
        throw hot_reload_exception(QStringLiteral("Component changed but has no match."));
    // A component without identity (a Component declaration without id) cannot be found in the
    // running tree; leaving it would keep creating the old content.
    if (ids.isEmpty())
        throw hot_reload_exception(
                QStringLiteral("Component changed but no component found to update (no id)."));

    ComparisonModel *model = match->model;
    const QString directory = model->documentDirectory;
    qRegisterMetaType<QQmlComponent *>("QQmlComponent *");

    for (QObject *holder : objectsForChange(liveRoot)) {
        if (!holder)
            continue;
        QObject *parent = holder->parent();

        QQmlContext *nameContext = qmlContext(holder);
        if (!nameContext && parent)
            nameContext = qmlContext(parent);
        if (!nameContext) {
            qCWarning(logHR) << "Could not make new Component available by name because QML "
                                "context is null";
            continue;
        }

        QString idName;
        if (boundProperty.isEmpty()) {
            idName = nameContext->nameForObject(holder);
            if (idName.isEmpty())
                idName = nodeValueText(match->rightNode, QStringLiteral("id"));
        }

        const QUrl url = Utils::runtimeTextUrl(match->url);
        const QString text = model->fileHeaders.value(match->url) + QLatin1Char('\n') + source;

        // The new component creates its objects in the context of the document that declares
        // the holder, as the compiled one does: that document's ids resolve in them.
        QQmlContext *creationContext = nameContext;

        // A component held by a property belongs to its holder, as a fresh load makes it; one
        // that replaces a Component declaration takes the declaration's place.
        QObject *owner = boundProperty.isEmpty() && qobject_cast<QQmlComponent *>(holder) ? parent
                                                                                          : holder;
        std::unique_ptr<QQmlComponent> component(new QQmlComponent(qmlEngine(liveRoot), owner));
        component->setData(text.toUtf8(), url);
        QQmlEngine::setContextForObject(component.get(), creationContext);
        if (!component->isReady()) {
            FileErrors errors;
            errors.addPiece(FileErrors::lineAfter(model->fileHeaders.value(match->url)) + 1,
                            sourceLine());
            throw hot_reload_exception(QStringLiteral("Component changed but is not ready: %1")
                                               .arg(errors.toString(component->errors())));
        }
        Utils::nameRootClassAfterType(component.get());

        if (!boundProperty.isEmpty()) {
            QQmlProperty property(holder, boundProperty, qmlContext(holder));
            if (!property.isValid())
                throw hot_reload_exception(
                        QStringLiteral("Could not store new Component in property %1 of object "
                                       "%2 (property not valid).")
                                .arg(property.name(), QmlTypeNames::of(holder)));
            if (!replaceComponent(property, component.get()))
                throw hot_reload_exception(
                        QStringLiteral("Could not store new Component in property %1 of object "
                                       "%2 (write failed).")
                                .arg(property.name(), QmlTypeNames::of(holder)));
        } else if (qobject_cast<QQmlComponent *>(holder)) {
            // Without an id nothing would reach the new component: the holder's users would
            // keep the old content.
            if (idName.isEmpty())
                throw hot_reload_exception(QStringLiteral(
                        "New Component declared without QML id, won't be accessible in QML."));
            // The views that take their delegate by its id stay where the user left them.
            const ViewPlaces places(liveRoot);
            takePlaceOf(holder, component.get());
            // The id is re-bound where it names the old component, so that compiled code
            // using it (createObject, a Loader's sourceComponent) reaches the new one.
            Utils::addObjectToContext(component.get(), idName, creationContext,
                                      model->createdContexts);
            places.restore();
        } else {
            QQmlProperty property = Utils::getDefaultProperty(holder);
            // A Component without id among an object's other objects (an item's data) is
            // named by nothing: only a full reload gives the object the new one.
            if (!takesComponent(property))
                throw hot_reload_exception(QStringLiteral(
                        "Component changed but no component found to update (no id)."));
            if (Utils::isInstanceOf(property.object(), QStringLiteral("Tab_"))
                && !match->subMatches.isEmpty()) {
                const QString contentId = nodeValueText(match->subMatches.first()->rightNode,
                                                        Match::AUTO_ID_ELEMENT);
                if (RuntimeLookUp::findChildrenWithName(liveRoot, {contentId}, directory).size()
                    == 1)
                    continue; // the content exists; the tab keeps its component
            }
            if (!property.isWritable())
                throw hot_reload_exception(
                        QStringLiteral("Default property %1 of object %2 is read-only, cannot "
                                       "store new Component.")
                                .arg(property.name(), QmlTypeNames::of(holder)));
            if (!replaceComponent(property, component.get()))
                continue; // the new component is dropped
        }

        QQmlEngine::setObjectOwnership(component.get(), QQmlEngine::JavaScriptOwnership);
        component.release();
    }
}

QDebug ComponentChange::debug(QDebug debug) const
{
    Change::debug(debug) << "ComponentChange" << boundProperty << ids;
    return debug;
}

int ComponentChange::sourceLine() const
{
    const QQmlJS::SimpleReaderNode *holder = match ? match->rightNode.data() : nullptr;
    if (!holder)
        return Change::sourceLine();
    for (const QQmlJS::SimpleReaderNode::Ptr &child : holder->children()) {
        if (child->definitionText.view() == QStringView(source))
            return int(child->line);
        // The object of a Component written out in the holder.
        if (child->name() != QLatin1String("Component"))
            continue;
        for (const QQmlJS::SimpleReaderNode::Ptr &object : child->children()) {
            if (object->definitionText.view() == QStringView(source))
                return int(object->line);
        }
    }
    return int(holder->line);
}
