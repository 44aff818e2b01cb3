#include "engine/saveddocuments.h"

#include "log/hotreloadlogging.h"
#include "reader/autoids.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

// Qt 5.15 private QML engine API.
#include <private/qqmlcomponent_p.h>
#include <private/qv4engine_p.h>
#include <private/qv4executablecompilationunit_p.h>

#include <type_traits>

using QV4::ExecutableCompilationUnit;
using CompiledObject = QV4::CompiledData::Object;

// A component's compiled unit is read from its private data, and the bindings of a compiled
// object from its table.
static_assert(std::is_same<decltype(QQmlComponentPrivate::compilationUnit),
                           QQmlRefPointer<ExecutableCompilationUnit>>::value,
              "the compilation unit of QQmlComponentPrivate changed");
static_assert(
        std::is_same<decltype(ExecutableCompilationUnit::engine), QV4::ExecutionEngine *>::value,
        "the engine of QV4::ExecutableCompilationUnit changed");
static_assert(std::is_same<decltype(CompiledObject::nBindings), quint16_le>::value,
              "the bindings of QV4::CompiledData::Object changed");
static_assert(
        std::is_same<decltype(QV4::CompiledData::Binding::propertyNameIndex), quint32_le>::value,
        "the property name of QV4::CompiledData::Binding changed");

namespace {
// The element auto id that the compiled object is given; empty when it has none.
QString elementAutoId(const ExecutableCompilationUnit *unit, const CompiledObject *object)
{
    const QV4::CompiledData::Binding *binding = object->bindingTable();
    for (quint32 i = 0; i < object->nBindings; ++i, ++binding) {
        if (binding->type != QV4::CompiledData::Binding::Type_String)
            continue;
        if (unit->stringAt(int(binding->propertyNameIndex)) == AutoIds::ELEMENT)
            return unit->bindingValueAsString(binding);
    }
    return QString();
}
} // namespace

QQmlRefPointer<ExecutableCompilationUnit> SavedDocuments::ofFile(QQmlEngine *engine,
                                                                 const QUrl &file)
{
    if (!engine || !file.isLocalFile())
        return {};
    // A saved project file left the engine's type cache: it is compiled as saved, once, and
    // found in the cache afterwards. An unchanged file is found there as it is.
    QQmlComponent component(engine, file, QQmlComponent::PreferSynchronous);
    if (!component.isReady()) {
        qCDebug(logHR) << "The saved file" << file << "does not compile";
        return {};
    }
    const QQmlRefPointer<ExecutableCompilationUnit> saved
            = QQmlComponentPrivate::get(&component)->compilationUnit;
    // The code of a unit that made no object yet runs once it is linked to the engine.
    if (saved && !saved->engine)
        saved->linkToEngine(engine->handle());
    return saved;
}

QQmlRefPointer<ExecutableCompilationUnit>
SavedDocuments::current(const ExecutableCompilationUnit *unit)
{
    QQmlEngine *engine = unit && unit->engine ? unit->engine->qmlEngine() : nullptr;
    const QQmlRefPointer<ExecutableCompilationUnit> saved
            = ofFile(engine, unit ? unit->finalUrl() : QUrl());
    // Read as it was loaded when the saved file does not compile.
    return saved ? saved
                 : QQmlRefPointer<ExecutableCompilationUnit>(
                         const_cast<ExecutableCompilationUnit *>(unit));
}

const CompiledObject *SavedDocuments::counterpart(const ExecutableCompilationUnit *unit,
                                                  const CompiledObject *object,
                                                  const ExecutableCompilationUnit *saved)
{
    if (!unit || !object || !saved || !saved->objectCount())
        return nullptr;
    if (unit == saved)
        return object;
    // By the auto id first: an object that a save added was compiled alone, as the root of a
    // text under its file's URL.
    const QString autoId = elementAutoId(unit, object);
    if (autoId.isEmpty())
        return object == unit->objectAt(0) ? saved->objectAt(0) : nullptr;
    for (int i = 0; i < int(saved->objectCount()); ++i) {
        if (elementAutoId(saved, saved->objectAt(i)) == autoId)
            return saved->objectAt(i);
    }
    return nullptr;
}
