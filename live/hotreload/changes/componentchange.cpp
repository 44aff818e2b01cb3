#include "changes/componentchange.h"

#include "engine/compiledunits.h"
#include "engine/componentsprivate.h"
#include "engine/objectchangeprivate.h"
#include "kept/containerpages.h"
#include "kept/keptgroups.h"
#include "kept/repeaterrows.h"
#include "kept/viewparts.h"
#include "kept/viewplaces.h"
#include "log/fileerrors.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "engine/qmltypenames.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "model/typeinstances.h"
#include "reader/autoids.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlListReference>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <memory>

namespace {
QString nodeValueText(const QSharedPointer<QQmlJS::SimpleReaderNode> &node, const QString &name)
{
    if (!node || !node->properties().contains(name))
        return QString();
    return node->property(name).value.toString();
}

// The Loaders under liveRoot whose component is old take component in its place without
// making their item anew: the item made from old is brought up to the new text by the other
// changes of the reload, as the instances of an edited type file are, and keeps what the user
// did in it; a Loader that loads later (made active again, a tab first shown) makes the new
// version. A Loader still making its item from old asynchronously is left to the write, which
// starts it again from component.
QList<QObject *> handOverToLoaders(QObject *liveRoot, QQmlComponent *old, QQmlComponent *component)
{
    QList<QObject *> loaders;
    if (!old)
        return loaders;
    RuntimeLookUp::iterateLoaders(liveRoot, [&](QObject *object) {
        if (ComponentsPrivate::showsFrom(object, old))
            loaders << object;
    });
    for (QObject *loader : qAsConst(loaders))
        ComponentsPrivate::setLoaderComponent(loader, component);
    return loaders;
}

// What reads the Loaders' component (a tab bound to the holder's) reads the new one.
void announceComponent(const QList<QObject *> &loaders)
{
    for (QObject *loader : loaders)
        QMetaObject::invokeMethod(loader, "sourceComponentChanged");
}

} // namespace

bool ComponentChange::takesComponent(const QQmlProperty &property)
{
    return property.isValid()
            && QMetaType::metaObjectForType(property.propertyType())
            == &QQmlComponent::staticMetaObject;
}

bool ComponentChange::replaceComponent(const QQmlProperty &property, QQmlComponent *component,
                                       QObject *liveRoot, const QString &writer,
                                       QObject *repeatersUnder)
{
    QObject *holder = property.object();
    // The views that make their items anew (the holder, or views inside it that the holder's
    // property feeds) stay where the user left them. A view given a part of its own (a header)
    // keeps its items and its highlight.
    const ViewPlaces places(ViewParts::isPart(property) ? nullptr : holder);
    QObject *old = property.read().value<QObject *>();
    if (old)
        ObjectChangePrivate::takePlaceOf(old, component);
    auto *oldComponent = qobject_cast<QQmlComponent *>(old);
    const QList<QObject *> keeping
            = liveRoot ? handOverToLoaders(liveRoot, oldComponent, component) : QList<QObject *>();
    // The parts of views shown from the old component (a header, a section's labels) keep their
    // items as the Loaders do; one given a component of another type is made anew.
    const ViewParts::Holders parts = liveRoot
            ? ViewParts::handOver(liveRoot, oldComponent, component)
            : ViewParts::Holders();
    const RenewedViewPart renewedPart(property, component, writer);
    // So do the Repeaters that show rows made from it; the write is then no change to them.
    const RepeaterRows::Repeaters repeaters = repeatersUnder
            ? RepeaterRows::handOver(repeatersUnder, oldComponent, component)
            : RepeaterRows::Repeaters();
    // A Repeater whose items a Container holds gives them up first and makes them anew once.
    const bool renewed = property.name() == QLatin1String("delegate")
            && ContainerPages::renewDelegate(holder, component);
    // A delegate model puts its rows back in their groups.
    const KeptGroups groups({holder});
    // A Loader that holds the new component already takes the write as no change.
    if (!renewed && !property.write(QVariant::fromValue(component)))
        return false;
    groups.restore();
    announceComponent(keeping);
    ViewParts::announce(parts);
    RepeaterRows::announce(repeaters);
    renewedPart.restore();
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

    // The Loaders that show what the old component made keep it, unless it is of another type.
    QObject *keepShownUnder = contentEdited() ? liveRoot : nullptr;
    qRegisterMetaType<QQmlComponent *>("QQmlComponent *");

    for (QObject *holder : objectsForChange(liveRoot)) {
        if (holder)
            applyTo(holder, liveRoot, keepShownUnder);
    }
}

void ComponentChange::applyTo(QObject *holder, QObject *liveRoot, QObject *keepShownUnder) const
{
    QQmlContext *nameContext = nameContextOf(holder);
    if (!nameContext) {
        qCWarning(logHR) << "Could not make new Component available by name because QML "
                            "context is null";
        return;
    }
    const QString idName = boundProperty.isEmpty() ? idNameOf(holder, nameContext) : QString();
    QQmlContext *creationContext = creationContextOf(holder, nameContext);

    // A component held by a property belongs to the object whose property it is (the holder,
    // or the group of a grouped property such as a list's section), as a fresh load makes
    // it; one that replaces a Component declaration takes the declaration's place.
    const QQmlProperty bound = boundProperty.isEmpty()
            ? QQmlProperty()
            : QQmlProperty(holder, boundProperty, qmlContext(holder));
    QObject *owner = boundProperty.isEmpty() && qobject_cast<QQmlComponent *>(holder)
            ? holder->parent()
            : holder;
    if (bound.isValid())
        owner = bound.object();
    std::unique_ptr<QQmlComponent> component
            = compileFor(qmlEngine(liveRoot), owner, creationContext);

    if (!boundProperty.isEmpty()) {
        storeInBoundProperty(bound, holder, component.get(), keepShownUnder);
    } else if (qobject_cast<QQmlComponent *>(holder)) {
        replaceDeclaration(holder, idName, component.get(), creationContext, liveRoot,
                           keepShownUnder);
    } else if (!storeInDefaultProperty(holder, component.get(), liveRoot, keepShownUnder)) {
        return; // the new component is dropped
    }

    QQmlEngine::setObjectOwnership(component.get(), QQmlEngine::JavaScriptOwnership);
    component.release();
}

QQmlContext *ComponentChange::nameContextOf(QObject *holder)
{
    QQmlContext *nameContext = qmlContext(holder);
    if (!nameContext && holder->parent())
        nameContext = qmlContext(holder->parent());
    return nameContext;
}

QString ComponentChange::idNameOf(QObject *holder, QQmlContext *nameContext) const
{
    const QString idName = nameContext->nameForObject(holder);
    return idName.isEmpty() ? nodeValueText(match->rightNode, QStringLiteral("id")) : idName;
}

QQmlContext *ComponentChange::creationContextOf(QObject *holder, QQmlContext *nameContext) const
{
    // The new component creates its objects in the context of the document that declares
    // the holder, as the compiled one does: that document's ids resolve in them. For the
    // root of a type's file, that is the context made for the file, not the one of the
    // document the type is used in.
    if (isMatchOfRoot() || TypeInstances::isInlineComponentRoot(*match)) {
        if (QQmlContext *own = Utils::ownQmlContext(holder, match->model->documentDirectory))
            return own;
    }
    return nameContext;
}

std::unique_ptr<QQmlComponent> ComponentChange::compileFor(QQmlEngine *engine, QObject *owner,
                                                           QQmlContext *creationContext) const
{
    const QUrl url = Utils::runtimeTextUrl(match->url);
    // The object stands at its own line and column of the file: what its objects report
    // (a failing binding, a warning) names the file's lines.
    QString header = match->model->fileHeaders.value(match->url);
    if (const QQmlJS::SimpleReaderNode *content = contentNode())
        FileErrors::padTo(&header, int(content->line), int(content->column));
    else
        header += QLatin1Char('\n');
    const QString text = header + source;

    std::unique_ptr<QQmlComponent> component(new QQmlComponent(engine, owner));
    component->setData(text.toUtf8(), url);
    QQmlEngine::setContextForObject(component.get(), creationContext);
    if (!component->isReady()) {
        FileErrors errors;
        errors.addPiece(FileErrors::lineAfter(header), sourceLine());
        throw hot_reload_exception(QStringLiteral("Component changed but is not ready: %1")
                                           .arg(errors.toString(component->errors())));
    }
    CompiledUnits::nameRootClassAfterType(component.get());
    return component;
}

void ComponentChange::storeInBoundProperty(const QQmlProperty &property, QObject *holder,
                                           QQmlComponent *component, QObject *keepShownUnder) const
{
    if (!property.isValid())
        throw hot_reload_exception(QStringLiteral("Could not store new Component in property %1 "
                                                  "of object %2 (property not valid).")
                                           .arg(property.name(), QmlTypeNames::of(holder)));
    if (!replaceComponent(property, component, keepShownUnder, writer(),
                          repeatersUnder(keepShownUnder)))
        throw hot_reload_exception(QStringLiteral("Could not store new Component in property %1 "
                                                  "of object %2 (write failed).")
                                           .arg(property.name(), QmlTypeNames::of(holder)));
}

void ComponentChange::replaceDeclaration(QObject *holder, const QString &idName,
                                         QQmlComponent *component, QQmlContext *creationContext,
                                         QObject *liveRoot, QObject *keepShownUnder) const
{
    // Without an id nothing would reach the new component: the holder's users would
    // keep the old content.
    if (idName.isEmpty())
        throw hot_reload_exception(QStringLiteral(
                "New Component declared without QML id, won't be accessible in QML."));
    // The views that take their delegate by its id stay where the user left them.
    const ViewPlaces places(liveRoot);
    ObjectChangePrivate::takePlaceOf(holder, component);
    auto *oldComponent = qobject_cast<QQmlComponent *>(holder);
    const QList<QObject *> keeping = keepShownUnder
            ? handOverToLoaders(keepShownUnder, oldComponent, component)
            : QList<QObject *>();
    const ViewParts::Holders parts = keepShownUnder
            ? ViewParts::handOver(keepShownUnder, oldComponent, component)
            : ViewParts::Holders();
    QObject *const repeatersRoot = repeatersUnder(keepShownUnder);
    const RepeaterRows::Repeaters repeaters = repeatersRoot
            ? RepeaterRows::handOver(repeatersRoot, oldComponent, component)
            : RepeaterRows::Repeaters();
    // The delegate models that take it by its id put their rows back in their groups.
    const KeptGroups groups(KeptGroups::withDelegate(liveRoot, holder));
    // The id is re-bound where it names the old component, so that compiled code
    // using it (createObject, a Loader's sourceComponent) reaches the new one.
    Utils::addObjectToContext(component, idName, creationContext, match->model->createdContexts);
    groups.restore();
    announceComponent(keeping);
    ViewParts::announce(parts);
    RepeaterRows::announce(repeaters);
    places.restore();
}

bool ComponentChange::storeInDefaultProperty(QObject *holder, QQmlComponent *component,
                                             QObject *liveRoot, QObject *keepShownUnder) const
{
    QQmlProperty property = Utils::getDefaultProperty(holder);
    // A Component without id among an object's other objects (an item's data) is
    // named by nothing: only a full reload gives the object the new one.
    if (!takesComponent(property))
        throw hot_reload_exception(
                QStringLiteral("Component changed but no component found to update (no id)."));
    if (Utils::isInstanceOf(property.object(), QStringLiteral("Tab_"))
        && !match->subMatches.isEmpty()) {
        const QString contentId
                = nodeValueText(match->subMatches.first()->rightNode, AutoIds::ELEMENT);
        if (RuntimeLookUp::findChildrenWithName(liveRoot, {contentId},
                                                match->model->documentDirectory)
                    .size()
            == 1)
            return false; // the content exists; the tab keeps its component
    }
    if (!property.isWritable())
        throw hot_reload_exception(QStringLiteral("Default property %1 of object %2 is "
                                                  "read-only, cannot store new Component.")
                                           .arg(property.name(), QmlTypeNames::of(holder)));
    return replaceComponent(property, component, keepShownUnder, writer(),
                            repeatersUnder(keepShownUnder));
}

QDebug ComponentChange::debug(QDebug debug) const
{
    Change::debug(debug) << "ComponentChange" << boundProperty << ids;
    return debug;
}

namespace {
// The match of the object a component creates, among those of its holder: written in the
// holder, or in a Component written out in the holder.
const Match *contentMatch(const Match *holder, const QString &source)
{
    const auto isContent = [&source](const Match *sub) {
        return sub->rightNode && sub->rightNode->definitionText.view() == QStringView(source);
    };
    for (const Match *sub : holder->subMatches) {
        if (isContent(sub))
            return sub;
        if (!sub->rightNode || sub->rightNode->name() != QLatin1String("Component"))
            continue;
        for (const Match *object : sub->subMatches) {
            if (isContent(object))
                return object;
        }
    }
    return nullptr;
}
} // namespace

bool ComponentChange::contentEdited() const
{
    const Match *content = match && match->model ? contentMatch(match, source) : nullptr;
    if (!content)
        return false;
    // Its own text unchanged: the component is renewed for a project type it uses.
    if (!match->model->changedMatches.contains(const_cast<Match *>(content)))
        return true;
    return content->leftNode && content->leftNode->name() == content->rightNode->name();
}

namespace {
// Whether the property runs code when its object does something (a handler, a function) rather
// than giving it a value.
bool runsCode(const QString &name, const QQmlJS::PropertyDefinition &property)
{
    const QStringRef last = name.midRef(name.lastIndexOf(QLatin1Char('.')) + 1);
    return (last.size() > 2 && last.startsWith(QLatin1String("on")) && last.at(2).isUpper())
            || property.value.toString().trimmed().startsWith(QLatin1String("function"));
}

// Whether the edit of the match's objects changes only the values they are given: the same
// objects of the same types, the same signals and declared properties, no handler or function
// edited. Objects made from
// the old text then take the edit in place as they are.
bool editsValuesOnly(const Match *match)
{
    const QQmlJS::SimpleReaderNode *left = match->leftNode.data();
    const QQmlJS::SimpleReaderNode *right = match->rightNode.data();
    if (!left || !right || left->name() != right->name()
        || left->children().size() != right->children().size()
        || match->subMatches.size() != right->children().size()
        || left->signalDefinitions().size() != right->signalDefinitions().size())
        return false;
    const auto edited = [](const QQmlJS::SimpleReaderNode *from,
                           const QQmlJS::SimpleReaderNode *to) {
        for (auto it = from->properties().cbegin(); it != from->properties().cend(); ++it) {
            const auto other = to->properties().constFind(it.key());
            const bool same = other != to->properties().cend()
                    && other->value.toString() == it->value.toString() && other->type == it->type
                    && other->isMember == it->isMember && other->isRequired == it->isRequired;
            // A declared property, required or not, is given its first value as its object is
            // made.
            if (!same && (runsCode(it.key(), *it) || it->isMember || it->isRequired))
                return true;
        }
        return false;
    };
    if (edited(left, right) || edited(right, left))
        return false;
    return std::all_of(match->subMatches.cbegin(), match->subMatches.cend(), editsValuesOnly);
}
} // namespace

QObject *ComponentChange::repeatersUnder(QObject *keepShownUnder) const
{
    const Match *content = match && match->model ? contentMatch(match, source) : nullptr;
    return content && match->model->changedMatches.contains(const_cast<Match *>(content))
                    && editsValuesOnly(content)
            ? keepShownUnder
            : nullptr;
}

QString ComponentChange::writer() const
{
    return match ? writerOf(match->rightNode.data(), match->url, sourceLine()) : QString();
}

QString ComponentChange::writerOf(const QQmlJS::SimpleReaderNode *holder, const QUrl &file,
                                  int line)
{
    if (!holder)
        return QString();
    const QString id = holder->propertyNames().contains(QStringLiteral("id"))
            ? holder->property(QStringLiteral("id")).value.toString()
            : QString();
    return holder->name() + (id.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(id))
            + QStringLiteral(" (%1:%2)")
                      .arg(file.isLocalFile() ? file.toLocalFile() : file.toString())
                      .arg(line);
}

const QQmlJS::SimpleReaderNode *ComponentChange::contentNode() const
{
    const Match *content = match ? contentMatch(match, source) : nullptr;
    return content ? content->rightNode.data() : nullptr;
}

int ComponentChange::sourceLine() const
{
    const QQmlJS::SimpleReaderNode *holder = match ? match->rightNode.data() : nullptr;
    if (!holder)
        return Change::sourceLine();
    if (const QQmlJS::SimpleReaderNode *content = contentNode())
        return int(content->line);
    return int(holder->line);
}

Change::Subject ComponentChange::subject() const
{
    return Subject::Component;
}
