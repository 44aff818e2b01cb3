/*
 * Finds the bindings that may reach given names by spreading those names through the string tables
 * of compiled units. reaching() notes the unit of each binding and collects these units, those of
 * the objects and those of the engine's loaded documents in a Units, which follows script imports.
 * It then passes over the units repeatedly: one that uses a reached name adds the functions it
 * offers to the names, until a pass adds none. Each binding finally gets the answer of its unit,
 * so bindings of one unit always share it, and the answer leans towards true.
 */
#include "engine/codereach.h"

#include "engine/qmlprivatemembers.h"

#include <QtCore/QHash>
#include <QtQml/QQmlEngine>

#include <type_traits>

// Qt 5.15 private QML API: the compiled units that bindings, objects and documents run, their
// string tables, their functions, and the scripts they import.
#include <private/qqmlabstractbinding_p.h>
#include <private/qqmlbinding_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlvmemetaobject_p.h>
#include <private/qqmlscriptblob_p.h>
#include <private/qqmlscriptdata_p.h>
#include <private/qqmltypedata_p.h>
#include <private/qqmltypeloader_p.h>
#include <private/qv4executablecompilationunit_p.h>
#include <private/qv4function_p.h>

// The members as this file uses them; a Qt whose members differ fails to build here.
static_assert(std::is_same<decltype(QV4::ExecutableCompilationUnit::dependentScripts),
                           QVector<QQmlRefPointer<QQmlScriptData>>>::value,
              "ExecutableCompilationUnit::dependentScripts changed");
static_assert(std::is_same<decltype(QQmlScriptData::scripts),
                           QVector<QQmlRefPointer<QQmlScriptBlob>>>::value,
              "QQmlScriptData::scripts changed");
static_assert(std::is_same<decltype(QQmlData::compilationUnit),
                           QQmlRefPointer<QV4::ExecutableCompilationUnit>>::value,
              "QQmlData::compilationUnit changed");
static_assert(std::is_same<decltype(QQmlVMEMetaObject::compilationUnit),
                           QQmlRefPointer<QV4::ExecutableCompilationUnit>>::value,
              "QQmlVMEMetaObject::compilationUnit changed");
static_assert(std::is_same<decltype(QV4::CompiledData::Unit::stringTableSize), quint32_le>::value
                      && std::is_same<decltype(QV4::CompiledData::Unit::functionTableSize),
                                      quint32_le>::value,
              "QV4::CompiledData::Unit's tables changed");

namespace CodeReach {

namespace {

using Unit = QV4::ExecutableCompilationUnit;

// The units of the engine's code, each once, with the scripts they import.
class Units
{
public:
    void add(Unit *unit)
    {
        // A unit without data is left out because namesAny() and callableFunctions() read its
        // tables without asking.
        if (!unit || !unit->unitData() || m_seen.contains(unit))
            return;
        // Marked before its scripts are followed, so that scripts importing each other end the
        // recursion.
        m_seen.insert(unit);
        m_units.append(unit);
        for (const QQmlRefPointer<QQmlScriptData> &script : unit->dependentScripts)
            addScript(script.data());
    }

    const QVector<Unit *> &units() const { return m_units; }

private:
    void addScript(QQmlScriptData *script)
    {
        // Scripts have a set of their own: one whose unit is null or already seen still has its
        // imports followed, once.
        if (!script || m_scripts.contains(script))
            return;
        m_scripts.insert(script);
        add(script->compilationUnit().data());
        for (const QQmlRefPointer<QQmlScriptBlob> &blob : script->scripts)
            addScript(blob ? QmlPrivateMembers::scriptData(blob.data()) : nullptr);
    }

    // The pointers hold no reference to the units; a Units lives only within one reaching() call.
    QSet<Unit *> m_seen;
    QSet<QQmlScriptData *> m_scripts;
    QVector<Unit *> m_units;
};

// Null for a binding that isn't plain or has no function. reaching() takes null as code it does
// not know.
Unit *bindingUnit(QQmlAbstractBinding *binding)
{
    auto *plain = dynamic_cast<QQmlBinding *>(binding);
    QV4::Function *function = plain ? plain->function() : nullptr;
    return function ? function->executableCompilationUnit() : nullptr;
}

// Whether the unit's code uses any of the names.
bool namesAny(const Unit *unit, const QSet<QString> &names)
{
    // The table serves the whole unit and also holds its string literals, so a text "total" counts
    // like a use of total. Such a hit can only add bindings to the result.
    const quint32 strings = unit->unitData()->stringTableSize;
    for (quint32 i = 0; i < strings; ++i) {
        if (names.contains(unit->stringAt(int(i))))
            return true;
    }
    return false;
}

// The functions that other code can call by name: the methods that a document's objects
// declare, every named function of a script.
QStringList callableFunctions(const Unit *unit)
{
    QStringList names;
    const QV4::CompiledData::Unit *data = unit->unitData();
    // A script's function table is taken whole, nested functions included. A document's table also
    // holds the code of its bindings and handlers, so there only the functions listed by its
    // objects are taken.
    if (data->flags & QV4::CompiledData::Unit::IsJavascript) {
        for (quint32 i = 0; i < data->functionTableSize; ++i)
            names.append(unit->stringAt(int(data->functionAt(int(i))->nameIndex)));
        return names;
    }
    for (int i = 0; i < unit->objectCount(); ++i) {
        const QV4::CompiledData::Object *object = unit->objectAt(i);
        const quint32_le *functions = object->functionOffsetTable();
        for (int f = 0; f < object->functionCount(); ++f) {
            // The entry is used as an index into the unit's function table; one past its end is
            // skipped.
            const quint32 index = functions[f];
            if (index < data->functionTableSize)
                names.append(unit->stringAt(int(data->functionAt(int(index))->nameIndex)));
        }
    }
    return names;
}

} // namespace

QBitArray reaching(QQmlEngine *engine, const QSet<QString> &names,
                   const QVector<QQmlAbstractBinding *> &bindings,
                   const QVector<QObject *> &objects)
{
    // Objects and bindings mostly come in runs made from the same code: each run's unit is
    // added once.
    Units units;
    // Runs parallel to bindings, so the last loop finds each unit by the binding's index.
    QVector<Unit *> bindingUnits(bindings.size());
    Unit *last = nullptr;
    for (int i = 0; i < bindings.size(); ++i) {
        Unit *unit = bindingUnit(bindings.at(i));
        bindingUnits[i] = unit;
        if (unit != last)
            units.add(unit);
        last = unit;
    }
    const QQmlVMEMetaObject *lastLevels = nullptr;
    last = nullptr;
    for (QObject *object : objects) {
        const QQmlData *data = QQmlData::get(object);
        // An object without QML data or about to be deleted contributes no units.
        if (!data || data->isQueuedForDeletion)
            continue;
        if (data->compilationUnit.data() != last)
            units.add(data->compilationUnit.data());
        last = data->compilationUnit.data();
        // The documents that declare the object's functions, level by level.
        QQmlVMEMetaObject *levels = QQmlVMEMetaObject::get(object);
        // A hundred delegates in a row from one component share the unit and compiled object of
        // their first level, so the chain is walked for the first of them only. A level without a
        // compiled object can't be matched this way and is walked each time.
        if (levels
            && (!lastLevels || !levels->compiledObject
                || levels->compilationUnit.data() != lastLevels->compilationUnit.data()
                || levels->compiledObject != lastLevels->compiledObject)) {
            for (QQmlVMEMetaObject *level = levels; level; level = level->parentVMEMetaObject())
                units.add(level->compilationUnit.data());
        }
        lastLevels = levels;
    }
    if (engine) {
        QQmlTypeLoader *loader = &QQmlEnginePrivate::get(engine)->typeLoader;
        // The loader's own thread can change the type cache, so the lock is held until the units
        // of its documents have been added.
        loader->lock();
        const QList<QQmlTypeData *> documents = QmlPrivateMembers::typeCache(loader).values();
        for (QQmlTypeData *document : documents)
            units.add(QmlPrivateMembers::documentUnit(document));
        loader->unlock();
    }

    // The names grow by the functions of each unit that names one of them, until no unit
    // left names any.
    QSet<QString> reached = names;
    QSet<const Unit *> reachingUnits;
    // Say total is sought, sum() in a script uses total, and a document looked at before that
    // script calls sum(). The first pass reaches the script and adds sum; the second reaches the
    // document. If that adds no new name, the loop ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Unit *unit : units.units()) {
            // A unit already reached has given its functions and is not scanned again, so the
            // passes must come to an end.
            if (reachingUnits.contains(unit) || !namesAny(unit, reached))
                continue;
            reachingUnits.insert(unit);
            for (const QString &function : callableFunctions(unit)) {
                // Unnamed functions are left out, as an empty name would match any table that
                // holds an empty string. Only a new name calls for another pass.
                if (!function.isEmpty() && !reached.contains(function)) {
                    reached.insert(function);
                    grew = true;
                }
            }
        }
    }

    QBitArray result(bindings.size());
    const Unit *lastReaching = nullptr;
    const Unit *lastNot = nullptr;
    for (int i = 0; i < bindings.size(); ++i) {
        const Unit *unit = bindingUnits.at(i);
        // lastNot starts as null, so without the test of unit a binding with unknown code would be
        // skipped here and keep a cleared bit, when it has to count as reaching.
        if (unit && unit == lastNot)
            continue;
        if (!unit || unit == lastReaching || reachingUnits.contains(unit)) {
            result.setBit(i);
            lastReaching = unit;
        } else {
            lastNot = unit;
        }
    }
    return result;
}

} // namespace CodeReach
