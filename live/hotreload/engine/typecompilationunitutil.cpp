#include "engine/typecompilationunitutil.h"

#include <private/qv4executablecompilationunit_p.h>

QQmlRefPointer<QV4::ExecutableCompilationUnit>
TypeCompilationUnitUtil::from(QV4::ResolvedTypeReference *type)
{
    Q_ASSERT(type);
    return type->compilationUnit();
}
