#ifndef RUNTIMELOOKUP_H
#define RUNTIMELOOKUP_H

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QObject;

namespace QV4 {
class ExecutableCompilationUnit;
namespace CompiledData {
struct Object;
} // namespace CompiledData
} // namespace QV4

// Walks over the running object tree and over compiled documents, and finds live objects by
// the identities the hot reload engine gives them.
class RuntimeLookUp
{
public:
    using ObjectVisitor = std::function<void(QObject *)>;
    using CompiledObjectVisitor = std::function<void(QV4::ExecutableCompilationUnit *,
                                                     const QV4::CompiledData::Object *)>;

    RuntimeLookUp() = delete;

    // Calls the visitor once for every object reachable from root, each object before the
    // objects below it: content items, child items and QObject children.
    static void iterateObjectTree(QObject *root, const ObjectVisitor &visitor);
    // The same walk; objects in visited are skipped and every visited object is appended.
    static void iterateObjectTree(QObject *root, const ObjectVisitor &visitor,
                                  QList<QObject *> &visited);

    // Calls the visitor for the object and for every object nested in it through object
    // bindings, inside one compilation unit.
    static void iterateCompiledObjectTree(QV4::ExecutableCompilationUnit *unit,
                                          const QV4::CompiledData::Object *object,
                                          const CompiledObjectVisitor &visitor, int depth);

    // The element auto id, the component auto id, and the file name followed by the QML id.
    static QSet<QString> idsForObject(QObject *object);

    // The live objects under root and in the project's QML singletons (those whose file lies
    // in directory) that carry any of the names as an identity.
    static QSet<QObject *> findChildrenWithName(QObject *root, QStringList names,
                                                const QString &directory);
};

#endif // RUNTIMELOOKUP_H
