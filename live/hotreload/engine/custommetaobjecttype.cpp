/*
 * Keeps the table of members added on top of a base meta-object and builds real QMetaObjects from
 * it. A member's absolute index must never change once handed out, so members are not erased:
 * removal only changes their state, and build() then gives them a hidden name. Qt requires the
 * signals of a meta-object to come before its other methods, so the table is cut into levels, each
 * becoming one QMetaObject whose superclass is the level before it. The create and remove methods
 * change only the table; the changes show in a meta-object after the next build(). Lookups by name
 * run from the highest index down, so a later member hides an earlier one and the base.
 */
#include "engine/custommetaobjecttype.h"

#include "log/hotreloadlogging.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtQml/QQmlEngine>

// Qt 5.15 private QtCore API.
#include <private/qmetaobjectbuilder_p.h>

#include <type_traits>

// A level's meta-object is built in one block that its owner frees with free(), as Qt's
// builder documents.
static_assert(std::is_same<decltype(&QMetaObjectBuilder::toMetaObject),
                           QMetaObject *(QMetaObjectBuilder::*)() const>::value,
              "QMetaObjectBuilder no longer builds a meta-object in one block");

namespace {

// Free signal slots put in front of the first method of a level, so that later signals can
// join the level without moving its methods.
constexpr int ReservedSignalSlots = 8;

using Member = CustomMetaObjectType::Member;

// QMetaObject::indexOfProperty without its hook for dynamic meta-objects, which may create the
// property it looks for.
int indexOfProperty(const QMetaObject *meta, const QByteArray &name)
{
    // Counts down so that the property of the most derived class wins, as in Qt's own lookup.
    for (int i = meta->propertyCount() - 1; i >= 0; --i) {
        if (name == meta->property(i).name())
            return i;
    }
    return -1;
}

// The name under which a removed member stays in the table.
QByteArray hiddenName(const Member &member)
{
    // The index makes the name unique when members of one name are removed repeatedly, and a
    // signature stays well formed: f() at index 19 becomes "__removed19_f()".
    return "__removed" + QByteArray::number(member.index) + '_' + member.name;
}

} // namespace

// One future QMetaObject of the chain. The starts are absolute indices, so the member at
// methods[i] has the index methodStart + i, and likewise for properties. This holds because only
// the last level ever grows.
struct CustomMetaObjectTypeLevel
{
    int propertyStart = 0;
    int methodStart = 0;
    QVector<int> methods; // member ids in index order: the signals, then the other methods
    QVector<int> properties; // member ids in index order
    int signalCount = 0;

    // Once this is true no signal can be appended to the level, since it would push the other
    // methods up by one; only reserved slots can still take signals.
    bool hasMethods() const { return methods.size() > signalCount; }
};

class CustomMetaObjectTypePrivate
{
public:
    using Level = CustomMetaObjectTypeLevel;

    Level &topLevel();
    Level &newLevel();
    Level &levelForSignal();

    int addSignal(Member member);
    int addMethod(Member member);
    int addProperty(Member member, Level &level);

    int visibleProperty(const QByteArray &name) const;
    int visibleMethod(const QByteArray &signature) const;
    void remove(int id, bool keepBaseHidden = true);
    void shadowBaseProperty(const QByteArray &name);
    void shadowBaseMethod(const QByteArray &signature);

    const QMetaObject *base = nullptr;
    QPointer<QQmlEngine> engine;
    int propertyOffset = 0;
    int methodOffset = 0;

    // A member's id is its position here. The vector only grows, and an element is replaced only
    // when a signal takes a reserved slot, so ids stay valid; references and pointers to elements
    // do not survive an addition.
    QVector<Member> members;
    QVector<Level> levels;
    QVector<int> propertyIds; // member id by absolute property index - propertyOffset
    // The next free method index is methodOffset + methodIds.size(), reserved slots included.
    QVector<int> methodIds; // member id by absolute method index - methodOffset
    // Members of the base meta-object removed through the table; each stays hidden behind a
    // shadow whenever no added member of the same name hides it.
    QSet<QByteArray> removedBaseProperties;
    QSet<QByteArray> removedBaseMethods;
};

CustomMetaObjectTypeLevel &CustomMetaObjectTypePrivate::topLevel()
{
    // Opens the first level on demand, so an untouched table has none.
    return levels.isEmpty() ? newLevel() : levels.last();
}

CustomMetaObjectTypeLevel &CustomMetaObjectTypePrivate::newLevel()
{
    Level level;
    // The starts are taken before anything is added, which makes the new level continue exactly
    // where the last one ended.
    level.propertyStart = propertyOffset + propertyIds.size();
    level.methodStart = methodOffset + methodIds.size();
    levels.append(level);
    return levels.last();
}

// Picks the level where a signal fits without moving a method: the top one while it has only
// signals or still has a reserved slot, else a new one. The result is the last level in each case,
// which createProperty() relies on to put a property beside its change signal.
CustomMetaObjectTypeLevel &CustomMetaObjectTypePrivate::levelForSignal()
{
    Level &top = topLevel();
    if (!top.hasMethods())
        return top;
    for (int i = 0; i < top.signalCount; ++i) {
        if (members.at(top.methods.at(i)).state == Member::Reserved)
            return top;
    }
    return newLevel();
}

int CustomMetaObjectTypePrivate::addSignal(Member member)
{
    member.kind = Member::Signal;
    Level &level = levelForSignal();
    for (int i = 0; i < level.signalCount; ++i) {
        const int id = level.methods.at(i);
        if (members.at(id).state == Member::Reserved) {
            // The slot's index has to be read before the slot is overwritten; id and index both
            // stay as they were, so neither the level nor methodIds needs a change.
            member.index = members.at(id).index;
            members[id] = member;
            return id;
        }
    }
    // Here no slot was free, and levelForSignal() returns such a level only while it has no other
    // methods, so appending keeps the signals in front.
    Q_ASSERT(!level.hasMethods());
    const int id = members.size();
    member.index = methodOffset + methodIds.size();
    members.append(member);
    level.methods.append(id);
    ++level.signalCount;
    methodIds.append(id);
    return id;
}

int CustomMetaObjectTypePrivate::addMethod(Member member)
{
    member.kind = Member::Method;
    Level &level = topLevel();
    // The first method of a level closes its row of signals, so the free slots go in now. With the
    // next index at 10, the slots take 10 to 17 and the method gets 18; the next eight signals
    // fill the slots in order and the ninth opens a new level.
    if (!level.hasMethods()) {
        for (int i = 0; i < ReservedSignalSlots; ++i) {
            Member reserved;
            reserved.kind = Member::Signal;
            reserved.state = Member::Reserved;
            reserved.index = methodOffset + methodIds.size();
            reserved.name = "__reserved" + QByteArray::number(reserved.index) + "()";
            const int id = members.size();
            members.append(reserved);
            level.methods.append(id);
            ++level.signalCount;
            methodIds.append(id);
        }
    }
    const int id = members.size();
    member.index = methodOffset + methodIds.size();
    members.append(member);
    level.methods.append(id);
    methodIds.append(id);
    return id;
}

int CustomMetaObjectTypePrivate::addProperty(Member member, Level &level)
{
    // Property indices are handed out across all levels, so a property put in a lower level would
    // break the unbroken run of indices each level needs.
    Q_ASSERT(&level == &levels.last());
    member.kind = Member::Property;
    member.metaType = QMetaType::type(member.typeName.constData());
    const int id = members.size();
    member.index = propertyOffset + propertyIds.size();
    members.append(member);
    level.properties.append(id);
    propertyIds.append(id);
    return id;
}

// The newest added property of that name that is in use or a shadow; -1 when there is none.
int CustomMetaObjectTypePrivate::visibleProperty(const QByteArray &name) const
{
    for (int i = propertyIds.size() - 1; i >= 0; --i) {
        const Member &member = members.at(propertyIds.at(i));
        if (member.state != Member::Removed && member.name == name)
            return propertyIds.at(i);
    }
    return -1;
}

// Reserved slots are passed over as well as removed members. The comparison is byte by byte, so
// the signature must be normalized.
int CustomMetaObjectTypePrivate::visibleMethod(const QByteArray &signature) const
{
    for (int i = methodIds.size() - 1; i >= 0; --i) {
        const Member &member = members.at(methodIds.at(i));
        if ((member.state == Member::Live || member.state == Member::Shadow)
            && member.name == signature)
            return methodIds.at(i);
    }
    return -1;
}

// Hides an added member. A member of the base meta-object that it hid and that was removed
// itself gets a shadow, unless keepBaseHidden is false (a replacement follows at once).
void CustomMetaObjectTypePrivate::remove(int id, bool keepBaseHidden)
{
    Member &member = members[id];
    Q_ASSERT(member.state == Member::Live);
    // Must come before the lookups below, which would otherwise find this very member and conclude
    // that the base is still hidden.
    member.state = Member::Removed;
    // A copy, because adding a shadow below can reallocate members and leave the reference
    // dangling.
    const QByteArray name = member.name;
    if (member.kind == Member::Property) {
        // The change signal that was made for the property goes with it. A negative index means
        // there is none.
        if (member.notifySignal >= methodOffset) {
            Member &signal = members[methodIds.at(member.notifySignal - methodOffset)];
            if (signal.state == Member::Live)
                signal.state = Member::Removed;
        }
        // Without the shadow, looking up the name would fall through to the base property that was
        // removed or replaced earlier.
        if (keepBaseHidden && removedBaseProperties.contains(name) && visibleProperty(name) < 0)
            shadowBaseProperty(name);
    } else if (keepBaseHidden && removedBaseMethods.contains(name) && visibleMethod(name) < 0) {
        shadowBaseMethod(name);
    }
}

void CustomMetaObjectTypePrivate::shadowBaseProperty(const QByteArray &name)
{
    Member shadow;
    shadow.state = Member::Shadow;
    shadow.name = name;
    shadow.typeName = "QVariant";
    shadow.readOnly = true;
    addProperty(shadow, topLevel());
}

void CustomMetaObjectTypePrivate::shadowBaseMethod(const QByteArray &signature)
{
    // The signature must exist in the base. The callers ensure it: they found it there just before
    // or take it from removedBaseMethods, which holds only signatures of the base.
    const QMetaMethod original = base->method(base->indexOfMethod(signature.constData()));
    Member shadow;
    shadow.state = Member::Shadow;
    shadow.name = signature;
    shadow.typeName = original.typeName();
    shadow.parameterNames = original.parameterNames();
    // The shadow keeps the kind of the original. For a signal this can open a new level.
    if (original.methodType() == QMetaMethod::Signal)
        addSignal(shadow);
    else
        addMethod(shadow);
}

CustomMetaObjectType::CustomMetaObjectType(const QMetaObject *meta, QQmlEngine *engine)
    : d(new CustomMetaObjectTypePrivate)
{
    Q_ASSERT(meta);
    d->base = meta;
    d->engine = engine;
    // Added members are numbered from here on, so the base must keep its counts for as long as the
    // table is in use.
    d->propertyOffset = meta->propertyCount();
    d->methodOffset = meta->methodCount();
}

CustomMetaObjectType::~CustomMetaObjectType() = default;

const QMetaObject *CustomMetaObjectType::baseMetaObject() const
{
    return d->base;
}

QQmlEngine *CustomMetaObjectType::engine() const
{
    return d->engine;
}

int CustomMetaObjectType::propertyOffset() const
{
    return d->propertyOffset;
}

int CustomMetaObjectType::methodOffset() const
{
    return d->methodOffset;
}

int CustomMetaObjectType::propertyCount() const
{
    return d->propertyOffset + d->propertyIds.size();
}

int CustomMetaObjectType::methodCount() const
{
    return d->methodOffset + d->methodIds.size();
}

// Builds the levels from the bottom up and returns the top one; the others are reached through
// superClass(). Each is a separate block, so the caller has to free every level down to the base,
// not just the result.
QMetaObject *CustomMetaObjectType::build() const
{
    const QMetaObject *superClass = d->base;
    QMetaObject *result = nullptr;
    // An empty table still yields one meta-object without members, so the result is never null.
    const QVector<CustomMetaObjectTypeLevel> levels
            = d->levels.isEmpty() ? QVector<CustomMetaObjectTypeLevel>(1) : d->levels;
    for (const CustomMetaObjectTypeLevel &level : levels) {
        QMetaObjectBuilder builder;
        // Each level carries the name of the base class, so className() of the object reads the
        // same as before.
        builder.setClassName(d->base->className());
        builder.setSuperClass(superClass);
        builder.setFlags(QMetaObjectBuilder::DynamicMetaObject);
        // No static meta-call: every call reaches the object's dynamic meta-object.
        builder.setStaticMetacallFunction(nullptr);

        // The order of the list is the order of the indices, so members in every state must be
        // emitted, reserved and removed ones too.
        for (int id : level.methods) {
            const Member &member = d->members.at(id);
            const QByteArray signature
                    = member.state == Member::Removed ? hiddenName(member) : member.name;
            QMetaMethodBuilder method = member.kind == Member::Signal
                    ? builder.addSignal(signature)
                    : builder.addMethod(signature, member.typeName);
            // Names are set only when there is one for each parameter; a method created without
            // names keeps none.
            if (member.parameterNames.size() == method.parameterTypes().size())
                method.setParameterNames(member.parameterNames);
            if (member.kind == Member::Method && member.state == Member::Removed)
                method.setAccess(QMetaMethod::Private);
        }

        QByteArray defaultProperty;
        for (int id : level.properties) {
            const Member &member = d->members.at(id);
            const bool removed = member.state == Member::Removed;
            QMetaPropertyBuilder property = builder.addProperty(
                    removed ? hiddenName(member) : member.name, member.typeName);
            property.setReadable(true);
            // A shadow can be read but not written. It stays scriptable, unlike a removed member,
            // because it has to be found in place of the base property.
            property.setWritable(member.state == Member::Live && !member.readOnly);
            property.setScriptable(!removed);
            property.setStdCppSet(false);
            // The builder knows only the methods of its own level, hence the local index: with
            // methodStart 10, signal 12 is method 2. A property without a change signal has a
            // negative index and is skipped.
            if (member.notifySignal >= level.methodStart)
                property.setNotifySignal(builder.method(member.notifySignal - level.methodStart));
            // With several default properties in a level the last one wins, and across levels the
            // higher one does, since Qt searches class info from the most derived class.
            if (member.state == Member::Live && member.isDefault)
                defaultProperty = member.name;
        }
        if (!defaultProperty.isEmpty())
            builder.addClassInfo("DefaultProperty", defaultProperty);

        result = builder.toMetaObject();
        superClass = result;
    }
    return result;
}

// Adds the property and returns its absolute index. Any live or base property of that name is
// hidden first, so an added name has at most one visible property.
int CustomMetaObjectType::createProperty(const QByteArray &name, const QByteArray &typeName,
                                         bool notify, bool readOnly, bool isDefault)
{
    // A property declared again replaces the one of that name; connections to the change
    // signal of the replaced property go on receiving the changes.
    QVector<int> formerNotifySignals;
    const int existing = d->visibleProperty(name);
    if (existing >= 0 && d->members.at(existing).state == Member::Live) {
        const Member &member = d->members.at(existing);
        if (member.notifySignal >= 0)
            formerNotifySignals << member.notifySignal;
        // The list grows with each replacement. If a property was declared with signal 10, then
        // again with 11, the third declaration gets 11 and 10 as its former signals.
        formerNotifySignals << member.formerNotifySignals;
        d->remove(existing, false);
    } else {
        const int baseIndex = indexOfProperty(d->base, name);
        if (baseIndex >= 0) {
            // Noted even though the new property hides the base one by itself: remove() needs it
            // later to put a shadow in its place.
            d->removedBaseProperties.insert(name);
            const QMetaMethod signal = d->base->property(baseIndex).notifySignal();
            // Only a change signal without parameters is taken over; one with parameters would
            // need values to be sent along.
            if (signal.isValid() && signal.parameterCount() == 0)
                formerNotifySignals << signal.methodIndex();
        }
    }

    Member member;
    member.name = name;
    member.typeName = typeName;
    member.readOnly = readOnly;
    member.isDefault = isDefault;
    member.formerNotifySignals = formerNotifySignals;
    if (notify) {
        Member signal;
        signal.name = name + "Changed()";
        const int signalId = d->addSignal(signal);
        member.notifySignal = d->members.at(signalId).index;
    }
    // The signal decides the level: a new one when the top level could take no more signals.
    const int id = d->addProperty(member, d->topLevel());
    // The shadow is retired only after the new property exists. The id is still good although
    // members has grown.
    if (existing >= 0 && d->members.at(existing).state == Member::Shadow)
        d->members[existing].state = Member::Removed;
    return d->members.at(id).index;
}

int CustomMetaObjectType::removeProperty(const QByteArray &name)
{
    const int id = d->visibleProperty(name);
    if (id >= 0 && d->members.at(id).state == Member::Live) {
        d->remove(id);
        return d->members.at(id).index;
    }
    // A shadow means that the base property is already removed, so a second removal ends in the
    // warning.
    const int baseIndex = id < 0 ? indexOfProperty(d->base, name) : -1;
    if (baseIndex >= 0) {
        d->removedBaseProperties.insert(name);
        d->shadowBaseProperty(name);
        return baseIndex;
    }
    qCWarning(logHR) << "Property" << name << "not found, cannot remove";
    return -1;
}

// An earlier method of the same signature is hidden by the higher index but stays live. Unlike a
// redeclared property, it comes back when this one is removed, unless it was removed itself.
int CustomMetaObjectType::createMethod(const QByteArray &signature)
{
    Member member;
    // Lookups compare signatures exactly, so "f( int )" has to be stored as "f(int)".
    member.name = QMetaObject::normalizedSignature(signature.constData());
    member.typeName = "void";
    return d->members.at(d->addMethod(member)).index;
}

int CustomMetaObjectType::createSignal(const QByteArray &signature,
                                       const QList<QByteArray> &parameterNames)
{
    Member member;
    member.name = QMetaObject::normalizedSignature(signature.constData());
    member.typeName = "void";
    member.parameterNames = parameterNames;
    return d->members.at(d->addSignal(member)).index;
}

// Returns the index of the method that was hidden, which may be one of the base, or -1. After an
// added method has been removed, an older one of the signature can become visible; a second call
// removes that.
int CustomMetaObjectType::removeMethod(const QByteArray &signature)
{
    const QByteArray normalized = QMetaObject::normalizedSignature(signature.constData());
    const int id = d->visibleMethod(normalized);
    if (id >= 0 && d->members.at(id).state == Member::Live) {
        d->remove(id);
        return d->members.at(id).index;
    }
    const int baseIndex = id < 0 ? d->base->indexOfMethod(normalized.constData()) : -1;
    if (baseIndex >= 0) {
        d->removedBaseMethods.insert(normalized);
        d->shadowBaseMethod(normalized);
        return baseIndex;
    }
    qCWarning(logHR) << "Method" << signature << "not found, cannot remove";
    return -1;
}

int CustomMetaObjectType::removeMethod(int index)
{
    if (index >= d->methodOffset && index < methodCount()) {
        const int id = d->methodIds.at(index - d->methodOffset);
        if (d->members.at(id).state == Member::Live) {
            d->remove(id);
            return index;
        }
    } else if (index >= 0 && index < d->methodOffset) {
        // Removal in the base goes by signature, so all base methods that share it are hidden
        // together.
        const QByteArray signature = d->base->method(index).methodSignature();
        if (!d->removedBaseMethods.contains(signature)) {
            d->removedBaseMethods.insert(signature);
            // While an added method already hides the signature no shadow is needed; remove() adds
            // one when that method goes.
            if (d->visibleMethod(signature) < 0)
                d->shadowBaseMethod(signature);
        }
        return index;
    }
    qCWarning(logHR) << "Method" << index << "not found, cannot remove";
    return -1;
}

const CustomMetaObjectType::Member *CustomMetaObjectType::property(int index) const
{
    const int i = index - d->propertyOffset;
    if (i < 0 || i >= d->propertyIds.size())
        return nullptr;
    // Points into the table, so the pointer holds only until the next member is added. Indices of
    // the base give null, removed members do not.
    return &d->members.at(d->propertyIds.at(i));
}

const CustomMetaObjectType::Member *CustomMetaObjectType::method(int index) const
{
    const int i = index - d->methodOffset;
    if (i < 0 || i >= d->methodIds.size())
        return nullptr;
    return &d->members.at(d->methodIds.at(i));
}

const CustomMetaObjectType::Member *CustomMetaObjectType::redeclaredProperty(int index) const
{
    // Asked at every read and write of the object's own properties: mostly none is declared
    // anew, and the name is not copied.
    if (d->removedBaseProperties.isEmpty() || index < 0 || index >= d->propertyOffset)
        return nullptr;
    const char *rawName = d->base->property(index).name();
    // Wraps the name without copying it; the characters belong to the base meta-object and outlive
    // this lookup.
    const QByteArray name = QByteArray::fromRawData(rawName, int(qstrlen(rawName)));
    if (!d->removedBaseProperties.contains(name))
        return nullptr;
    const int id = d->visibleProperty(name);
    // A base property that was removed without a replacement has only a shadow, and the answer is
    // null as for one never touched.
    if (id < 0 || d->members.at(id).state != Member::Live)
        return nullptr;
    return &d->members.at(id);
}

bool CustomMetaObjectType::isMethodVisible(int index) const
{
    if (index >= d->methodOffset) {
        const Member *member = method(index);
        if (!member || member->state != Member::Live)
            return false;
        // Being live is not enough: of two live methods f() at 18 and 19, only 19 is visible.
        const int visible = d->visibleMethod(member->name);
        return visible >= 0 && d->members.at(visible).index == index;
    }
    if (index < 0)
        return false;
    const QByteArray signature = d->base->method(index).methodSignature();
    // A base method counts only if it was not removed, no added method or shadow has its
    // signature, and no more derived class of the base declares it again.
    return !d->removedBaseMethods.contains(signature) && d->visibleMethod(signature) < 0
            && d->base->indexOfMethod(signature.constData()) == index;
}
