#ifndef QMLENGINEACCESS_H
#define QMLENGINEACCESS_H

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtQml/QQmlScriptString>

#include <functional>

class QObject;
class QQmlComponent;
class QQmlContext;
class QQmlEngine;
class QQmlError;
class QQmlProperty;

// What the QML engine offers no API for: its type registrations, singletons and document
// caches, the imports of running documents, the scripts objects keep, and the component of a
// Loader. Its inner classes are read in qmlengineaccess.cpp alone.
namespace QmlEngineAccess {

// A type that a qmldir file declares: its name and version, the file (relative to the qmldir
// file's folder) it is made from, and whether it is a singleton.
struct QmlDirType
{
    QString typeName;
    QString fileName;
    int majorVersion = 0;
    int minorVersion = 0;
    bool singleton = false;
};
// The types that the text of a qmldir file declares.
QList<QmlDirType> qmlDirTypes(const QString &text);

// Registers the QML file as a type of the name, a singleton or not, in place of a type of the
// other kind registered for it; false when that one cannot be taken back or the type does not
// register.
bool registerQmlDirEntry(bool singleton, const QString &filePath, int major, int minor,
                         const QString &typeName);

// Lets the engine's instances of the QML singletons go (those of qrc files too when
// includeQrc), so that the next use makes them again.
void clearQmlSingletons(QQmlEngine *engine, bool includeQrc);

// The instances the engine has made of the QML singletons, each with its type's file; none
// is made.
QList<QPair<QUrl, QObject *>> compositeSingletonInstances(QQmlEngine *engine);

// Forgets the loaded document of the file, or for a file not loaded, that the file was found
// missing; true when the engine will read the file again.
bool removeFileFromCache(QQmlEngine *engine, const QUrl &fileUrl);

// The files of the documents the engine has loaded.
QList<QUrl> loadedDocumentUrls(QQmlEngine *engine);

// Whether the import lists of documents read as this code reads them: probed on the first
// engine asked, the answer kept for the process. When they do not, anyImport and addImport
// throw hot_reload_exception, and the save reloads in full.
bool readsImportLists(QQmlEngine *engine);

// Calls match with each import of the context's document qualified with qualifier (none for
// an empty one): the directory url of a file import or the uri of a module, and its version,
// until match returns true; true when it did.
bool anyImport(QQmlContext *context, const QString &qualifier,
               const std::function<bool(const QString &url, const QString &uri, int major,
                                        int minor)> &match);

// Adds an import to the context's document: of the directory at directoryUrl, or without one
// of the module uri in the version; a new qualifier then resolves Qualifier.Type in the
// context. False, with the errors, when the import cannot be added.
bool addImport(QQmlContext *context, const QString &directoryUrl, const QString &uri,
               const QString &qualifier, int major, int minor, QList<QQmlError> *errors);

// A script string as Qt makes one for a compiled document: the text, run in context with scope
// as its scope object, written at line and column; literal is the value of a string or number
// literal that the text spells, else invalid.
QQmlScriptString scriptString(QQmlContext *context, QObject *scope, const QString &text, int line,
                              int column, const QVariant &literal);

// Whether the two properties are the same property of the same value-type member.
bool samePropertyIndex(const QQmlProperty &first, const QQmlProperty &second);

// The component a Loader made its item from; null for none.
QQmlComponent *loaderComponent(QObject *loader);

} // namespace QmlEngineAccess

#endif // QMLENGINEACCESS_H
