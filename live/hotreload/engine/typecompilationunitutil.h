#ifndef TYPECOMPILATIONUNITUTIL_H
#define TYPECOMPILATIONUNITUTIL_H

// Qt 5.15 private QML engine API.
#include <private/qqmlrefcount_p.h>

namespace QV4 {
class ExecutableCompilationUnit;
struct ResolvedTypeReference;
} // namespace QV4

// The compiled document behind a type that a compilation unit refers to.
class TypeCompilationUnitUtil
{
public:
    TypeCompilationUnitUtil() = delete;

    // The unit of the QML document that defines the type, with a reference added; null for a
    // native type. The type reference must not be null.
    static QQmlRefPointer<QV4::ExecutableCompilationUnit> from(QV4::ResolvedTypeReference *type);
};

#endif // TYPECOMPILATIONUNITUTIL_H
