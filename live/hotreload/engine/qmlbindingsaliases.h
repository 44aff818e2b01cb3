#ifndef QMLBINDINGSALIASES_H
#define QMLBINDINGSALIASES_H

// The aliases of compiled documents as the QML engine resolved them: the document that declares
// an alias on an object, the property it refers to, and the compiled object of its target.

#include "engine/qmlengineaccesshandles.h"

#include <functional>

struct AliasData;
class QObject;
class QQmlContext;
class QQmlContextData;
class QQmlProperty;
class QString;
class QUrl;

namespace QmlAliases {

// The alias that a save declared or gave another target, as the save wrote it; false when the
// property is no such alias.
bool savedAlias(const QQmlProperty &property, AliasData *alias);

// Whether the property is an alias declared in a compiled document.
bool isAlias(const QQmlProperty &property);

// The compiled alias of a name, from the innermost document that declares it on an object.
struct DeclaredAlias
{
    bool found = false;
    // Resolved, and an alias of an object's property: not of an object, nor of another alias of
    // its document.
    bool ofProperty = false;
    // The id of its target object in the context of the declaring document.
    int targetObjectId = -1;
    const QV4::ExecutableCompilationUnit *unit = nullptr;
    QQmlContextData *context = nullptr;
};
DeclaredAlias declaredAlias(QObject *object, const QString &name);

// The property an alias of holder (by its property index) refers to: its object and index, and
// whether it is a part of a value (font.pixelSize).
struct AliasTarget
{
    QObject *object = nullptr;
    int coreIndex = -1;
    bool valueTypePart = false;
};
AliasTarget aliasTarget(QObject *holder, int propertyIndex);

// The compiled object that the live object of the given id was made from, in the document
// whose context holds that id.
const QV4::CompiledData::Object *compiledObjectOfId(const QV4::ExecutableCompilationUnit *unit,
                                                    QQmlContextData *context, int id,
                                                    const QObject *live);

// Calls use with the document of the context's file as the file is now (compiled anew when it
// was saved) and its object named by idName; false, without calling it, when that document does
// not compile or has no such object.
bool withSavedObject(QQmlContext *context, const QString &idName,
                     const std::function<void(const QV4::ExecutableCompilationUnit *unit,
                                              const QV4::CompiledData::Object *compiled)> &use);

} // namespace QmlAliases

#endif // QMLBINDINGSALIASES_H
