#ifndef SAVEDDOCUMENTS_H
#define SAVEDDOCUMENTS_H

// Qt 5.15 private QML engine API.
#include <private/qqmlrefcount_p.h>
#include <private/qv4compileddata_p.h>

class QQmlEngine;
class QUrl;

namespace QV4 {
class ExecutableCompilationUnit;
} // namespace QV4

// The project's documents as their files are now. A running object keeps the compiled document
// it was made from, and so does every document compiled against it; a save applied hot leaves
// them as they were loaded. What a document gives a property (the value that comes back when an
// instance no longer sets its own) is read from the saved file, compiled as a fresh load
// compiles it.
class SavedDocuments
{
public:
    SavedDocuments() = delete;

    // The unit of the same file as the engine compiles it now: the unit itself while its file
    // is unchanged, and also when it is no local file or the saved file does not compile.
    static QQmlRefPointer<QV4::ExecutableCompilationUnit>
    current(const QV4::ExecutableCompilationUnit *unit);

    // The unit of the local file as the engine compiles it now; null when it does not compile.
    static QQmlRefPointer<QV4::ExecutableCompilationUnit> ofFile(QQmlEngine *engine,
                                                                 const QUrl &file);

    // The object of saved that stands for the object of unit: the object of the same auto id,
    // the root for a root without one; null when saved has none.
    static const QV4::CompiledData::Object *
    counterpart(const QV4::ExecutableCompilationUnit *unit, const QV4::CompiledData::Object *object,
                const QV4::ExecutableCompilationUnit *saved);
};

#endif // SAVEDDOCUMENTS_H
