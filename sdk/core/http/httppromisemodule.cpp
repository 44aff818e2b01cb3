/*
 * Gives C++ access to the JavaScript engine's own Promise, by forwarding to the constructor's
 * static functions and by making pending promises that C++ settles later.
 */
#include "httppromisemodule.h"

#include <QtQml/qjsengine.h>

namespace com {
namespace cutehacks {
namespace duperagent {

HttpPromiseModule::HttpPromiseModule(QJSEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

QJSValue HttpPromiseModule::all(const QJSValue &values)
{
    return call("all", values);
}

QJSValue HttpPromiseModule::resolve(const QJSValue &value)
{
    return call("resolve", value);
}

QJSValue HttpPromiseModule::reject(const QJSValue &reason)
{
    return call("reject", reason);
}

// The constructor is also passed as `this`: the static functions of Promise build their result
// through it and throw without it.
QJSValue HttpPromiseModule::call(const char *name, const QJSValue &argument)
{
    QJSValue constructor = m_engine->globalObject().property(QStringLiteral("Promise"));
    return constructor.property(QLatin1String(name)).callWithInstance(constructor, {argument});
}

// The function given to `new Promise` runs at once, so d.resolve and d.reject are set before d is
// returned.
HttpDeferred::HttpDeferred(QJSEngine *engine)
{
    const QJSValue deferred = engine->evaluate(QStringLiteral(
            "(function() { var d = {}; d.promise = new Promise(function(resolve, reject) {"
            " d.resolve = resolve; d.reject = reject; }); return d; })()"));
    promise = deferred.property(QStringLiteral("promise"));
    resolve = deferred.property(QStringLiteral("resolve"));
    reject = deferred.property(QStringLiteral("reject"));
}

} // namespace duperagent
} // namespace cutehacks
} // namespace com
