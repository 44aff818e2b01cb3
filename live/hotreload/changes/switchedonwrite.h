#ifndef SWITCHEDONWRITE_H
#define SWITCHEDONWRITE_H

#include <QtCore/QPointer>

class QObject;
class QString;

namespace QQmlJS {
class SimpleReaderNode;
} // namespace QQmlJS

// A value written to an object that acts on it only when the object is switched on: a WebSocket
// server listens on its host and port from the moment it starts listening. Written while the
// object is on, the value takes effect as at a fresh start, which switches the object on with
// it: the object is switched off before the write and on again after it. Where the new text
// (after) does not itself switch the object on, a fresh start's state is not known here, and
// the write throws hot_reload_exception.
class SwitchedOnWrite
{
public:
    SwitchedOnWrite(QObject *object, const QString &name, const QQmlJS::SimpleReaderNode *after);
    void finish() const;

private:
    QPointer<QObject> m_object;
    const char *m_switch = nullptr;
};

#endif // SWITCHEDONWRITE_H
