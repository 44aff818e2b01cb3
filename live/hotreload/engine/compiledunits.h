#ifndef COMPILEDUNITS_H
#define COMPILEDUNITS_H

#include "engine/qmlengineaccesshandles.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

class QObject;
class QQmlComponent;
class QQmlContext;
class QQmlProperty;


// The compiled documents of the QML engine: the objects they declare, the bindings those give
// their properties, and the documents their types come from. Units, objects and bindings are
// handles here; their members are read in compiledunits.cpp alone.
namespace CompiledUnits {

// What a compiled binding gives its property.
enum class ValueKind { Script, Number, Boolean, String, Null, Group, Object, Other };

// The compiled object a component makes: the document's root, or for a Component declared
// in a document, the object it holds; null without a loaded document.
const QV4::CompiledData::Object *getComponentDefinitionObject(QQmlComponent *component);

// Compiled under the document's url, the text's root object would get a class named after the
// document; the class is named after its own type instead, as an inner object of the document
// is in a fresh load.
void nameRootClassAfterType(QQmlComponent *component);

QUrl url(const QV4::ExecutableCompilationUnit *unit);

// Calls visit with each binding of the object, in the document's order, until visit returns
// true; true when it did.
bool anyBinding(const QV4::CompiledData::Object *object,
                const std::function<bool(const QV4::CompiledData::Binding *)> &visit);

// The value that the last of the object's plain bindings of the property (no attached or
// grouped property, no signal handler) gives as a string; empty when it has none.
QString plainBindingText(const QV4::ExecutableCompilationUnit *unit,
                         const QV4::CompiledData::Object *object, const QString &name);

// A binding's property name, the kind of its value, and the value of each kind.
QString propertyName(const QV4::ExecutableCompilationUnit *unit,
                     const QV4::CompiledData::Binding *binding);
ValueKind valueKind(const QV4::CompiledData::Binding *binding);
double numberValue(const QV4::ExecutableCompilationUnit *unit,
                   const QV4::CompiledData::Binding *binding);
bool booleanValue(const QV4::CompiledData::Binding *binding);
QString stringValue(const QV4::ExecutableCompilationUnit *unit,
                    const QV4::CompiledData::Binding *binding);
// The text of the binding as a script string holds it.
QString scriptText(const QV4::ExecutableCompilationUnit *unit,
                   const QV4::CompiledData::Binding *binding);
// The object of a group's or an object's binding.
const QV4::CompiledData::Object *valueObject(const QV4::ExecutableCompilationUnit *unit,
                                             const QV4::CompiledData::Binding *binding);
int line(const QV4::CompiledData::Binding *binding);
int column(const QV4::CompiledData::Binding *binding);

// A string literal as the QML compiler spells it in a script.
QString escapedString(const QString &text);

// Binds the property to the compiled function of a script binding, run in the context with
// the names of scope; false when the unit has no function for it or the context no engine.
bool bindScript(const QV4::ExecutableCompilationUnit *unit,
                const QV4::CompiledData::Binding *binding, const QQmlProperty &property,
                QQmlContext *context, QObject *scope);

// A new instance of the type of the compiled object (its bindings not applied), made in the
// context; null when the type can be made neither natively nor from its document. typeName
// gets the type's name.
QObject *createObject(const QV4::ExecutableCompilationUnit *unit,
                      const QV4::CompiledData::Object *compiled, QQmlContext *context,
                      QString *typeName);

// Calls use with the compiled object a live object's defaults come from, and with its unit:
// with fromDocument, the object as the document that made it declares it (what it inherits,
// when the object is that document's root); otherwise the object its meta-object was created
// from, below any that hot reload added. False, without calling use, when there is none.
bool withDefaultsDefinition(QObject *object, bool fromDocument,
                            const std::function<bool(const QV4::ExecutableCompilationUnit *,
                                                     const QV4::CompiledData::Object *)> &use);

// Calls visit with each binding of the compiled object, then of the roots of the documents it
// inherits, with the unit of each, until visit returns true; true when it did. The files as
// saved give the bindings: a save may have changed them hot since the object was compiled.
bool anyInheritedBinding(const QV4::ExecutableCompilationUnit *document,
                         const QV4::CompiledData::Object *compiled,
                         const std::function<bool(const QV4::CompiledData::Binding *,
                                                  const QV4::ExecutableCompilationUnit *)> &visit);

// Calls use with the root object of the QML document the compiled object's type comes from,
// and that document's unit, held while use runs; false, without calling use, for a native
// type.
bool withInheritedDocument(const QV4::ExecutableCompilationUnit *unit,
                           const QV4::CompiledData::Object *object,
                           const std::function<void(QV4::ExecutableCompilationUnit *,
                                                    const QV4::CompiledData::Object *)> &use);

} // namespace CompiledUnits

#endif // COMPILEDUNITS_H
