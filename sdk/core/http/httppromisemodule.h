#ifndef HTTPPROMISEMODULE_H
#define HTTPPROMISEMODULE_H

#include <QtCore/qobject.h>
#include <QtQml/qjsvalue.h>

class QJSEngine;

namespace com {
namespace cutehacks {
namespace duperagent {

// Promise helpers (QML "Promise") over the engine's own promises; requests are then-able, so
// they can be passed to all() directly.
class HttpPromiseModule : public QObject
{
    Q_OBJECT
public:
    explicit HttpPromiseModule(QJSEngine *engine, QObject *parent = nullptr);

    // A promise fulfilled with the array of results once every value is fulfilled, rejected
    // with the first rejection.
    Q_INVOKABLE QJSValue all(const QJSValue &values);
    Q_INVOKABLE QJSValue resolve(const QJSValue &value = QJSValue());
    Q_INVOKABLE QJSValue reject(const QJSValue &reason = QJSValue());

private:
    QJSValue call(const char *name, const QJSValue &argument);

    QJSEngine *m_engine;
};

// A pending promise of the engine with the functions that settle it.
struct HttpDeferred
{
    explicit HttpDeferred(QJSEngine *engine);

    QJSValue promise;
    QJSValue resolve;
    QJSValue reject;
};

} // namespace duperagent
} // namespace cutehacks
} // namespace com

#endif // HTTPPROMISEMODULE_H
