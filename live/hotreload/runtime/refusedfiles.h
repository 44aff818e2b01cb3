#ifndef REFUSEDFILES_H
#define REFUSEDFILES_H

#include <QtCore/QStringList>
#include <QtQml/QQmlError>

class QQmlEngine;

// What a fresh start says of saved files it refuses to load: a save that cannot be applied
// hot because its file itself is wrong is told by the file's own error, in the compiler's
// words and at the line it names, rather than by the step of the hot apply that failed on it.
class RefusedFiles
{
public:
    // The first error of compiling the saved QML files (local paths) anew, in the order given;
    // an invalid error when they all compile. Each file is compiled from its saved text and
    // left out of the engine's component cache again.
    static QQmlError firstError(QQmlEngine *engine, const QStringList &paths);
};

#endif // REFUSEDFILES_H
