/*
 * Fetches the compiled document behind a resolved type reference as a counted pointer, so the unit
 * stays alive for as long as the caller holds the result.
 */
#include "engine/typecompilationunitutil.h"

#include <private/qv4executablecompilationunit_p.h>

#include <type_traits>
#include <utility>

static_assert(std::is_same<decltype(std::declval<QV4::ResolvedTypeReference &>().compilationUnit()),
                           QQmlRefPointer<QV4::ExecutableCompilationUnit>>::value,
              "a resolved type reference no longer hands out its compilation unit");

QQmlRefPointer<QV4::ExecutableCompilationUnit>
TypeCompilationUnitUtil::from(QV4::ResolvedTypeReference *type)
{
    Q_ASSERT(type);
    return type->compilationUnit();
}
