#ifndef CHANGE_H
#define CHANGE_H

#include "model/objectdiff.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QDebug>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <type_traits>
#include <typeinfo>

class Match;
class QObject;
class QQmlContext;

// One step that carries a difference of a QML file onto the running object tree. Changes are
// applied by descending priority; apply() reports every problem by throwing
// hot_reload_exception. A change refers to its match, which outlives it, without owning it.
class Change
{
public:
    explicit Change(Match *match);
    virtual ~Change();

    // Whether the change resolves names and creates objects in the context of the project
    // file that holds the object: here, when the object's parent is the root object of its
    // file.
    virtual bool isRootChange() const;
    virtual int priority() const;
    // The priority of a value or binding given to a property named model: above a component's
    // (a delegate's) and a plain binding's, so that a view's rows are the new ones before a
    // delegate's new code reads them (a role the same save gives every row).
    static constexpr int ModelPriority = 105;
    virtual void apply(QObject *liveRoot) const = 0;
    virtual QDebug debug(QDebug debug) const;
    // The line of the new text of the match's file that the change is about: the object's, the
    // new parent's for a removed object; 0 when there is none.
    virtual int sourceLine() const;

    // The live objects the change is about.
    QSet<QObject *> objectsForChange(QObject *liveRoot) const;
    // The same, in the order of that set, made only when there are several.
    RuntimeLookUp::FoundObjects objectsForChangeInOrder(QObject *liveRoot) const;
    // The context in which the names of the change resolve on object: the object's own in its
    // file for a change of a file's root, the object's context otherwise.
    QQmlContext *contextFor(QObject *object) const;

    // What the change does, told without its class: the helpers that keep what the user did
    // across a save read the changes by these facts alone, as they stand below the kinds of
    // change. Each kind gives those that concern it; the others stay empty.
    enum class Subject { Other, Property, Binding, Object, Component, ListModel, Signal };
    virtual Subject subject() const;

    // The property that a property or binding change writes.
    struct WrittenProperty
    {
        QString name; // group prefix included, as in font.pixelSize; empty for other changes
        bool valueAdded = false; // the old text gave the property no value
        bool valueRemoved = false; // the new text gives it none
        bool declaresMember = false; // the new text declares it, the old one did not
    };
    virtual WrittenProperty writtenProperty() const;

    // The object that an object change adds, removes, moves or retypes.
    struct ChangedObject
    {
        ObjectDiff::DiffKind kind = ObjectDiff::UNKNOWN;
        QStringList parentIds; // the new parent for additions and moves, the old for removals
        QString boundProperty; // the parent's property that holds it (states), if any
        bool staysInPlace = false; // moved without leaving its place: siblings moved around it
    };
    virtual ChangedObject changedObject() const;

    // The parameters of new names that a signal declared again is given.
    struct GivenParameters
    {
        QString signal; // empty when the change gives none
        QStringList names;
    };
    virtual GivenParameters givenParameters() const;

    QStringList ids; // lookup ids of the live objects
    Match *match; // not owned

protected:
    // True when the match is that of a file's root object.
    bool isMatchOfRoot() const;

private:
    Q_DISABLE_COPY(Change)
};

QDebug operator<<(QDebug debug, const Change *change);

// Orders changes as they are applied: higher priority first.
bool operator<(const Change &left, const Change &right);

// Puts changes in the order in which they are applied: by descending priority, changes of equal
// priority in the order they were made. Asks each change for its priority once.
void sortForApplying(QList<Change *> *changes);

// The change as one of class T, or null. As a dynamic_cast, for a final class, but without
// searching the class hierarchy: each reload asks it of every change several times.
template<typename T>
const T *changeAs(const Change *change)
{
    static_assert(std::is_final<T>::value, "a class that others derive from needs a dynamic_cast");
    return change && typeid(*change) == typeid(T) ? static_cast<const T *>(change) : nullptr;
}

#endif // CHANGE_H
