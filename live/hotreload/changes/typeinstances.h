#ifndef TYPEINSTANCES_H
#define TYPEINSTANCES_H

#include <QtCore/QVarLengthArray>

class Match;
class QObject;
class QString;

// What the files that use a type add to a live object of that type. The root object of a file,
// and that of a component declared inline in a file, is a type: each of its live objects is
// also declared where the type is used (Foo { width: 5 }), and a fresh load gives that
// declaration's values and objects precedence over the type's.
class TypeInstances
{
public:
    using Levels = QVarLengthArray<const Match *, 2>;

    TypeInstances() = delete;

    // Whether the match is that of the root object of a file or of an inline component.
    static bool isTypeRoot(const Match &match);
    static bool isInlineComponentRoot(const Match &match);
    // The matches of the declarations of object above the type (the instance in the using
    // file, that file's root where another file uses it in turn), from the type outwards; none
    // when the match is no type's root.
    static Levels levelsAbove(const Match &type, QObject *object);
    // How many objects of its default property the levels above the type declare: they stand
    // after those of the type in the object.
    static int objectsAbove(const Match &type, QObject *object);
    // Whether the object is an instance of an inline component whose root, as it was compiled,
    // sets the property (its group, for a grouped one).
    static bool setByInlineComponent(QObject *object, const QString &name);
    // Whether a level above the type that the object of the match belongs to sets an alias of
    // the type's root whose target is the property of that object (Foo { label: "own" }, where
    // Foo aliases label to an inner text).
    static bool setThroughAlias(const Match &match, QObject *object, const QString &name);
};

#endif // TYPEINSTANCES_H
