#include "changes/switchedonwrite.h"

#include "log/hot_reload_exception.h"
#include "reader/qmljssimplereader.h"
#include "engine/qmltypenames.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <algorithm>
#include <iterator>

namespace {
// The objects that act on values only when switched on, by their C++ class: the property that
// switches them on and the values they act on then.
const struct
{
    const char *className;
    const char *switchName;
    const char *values[2];
} switchedKinds[] = {
        {"QQmlWebSocketServer", "listen", {"host", "port"}},
};
} // namespace

SwitchedOnWrite::SwitchedOnWrite(QObject *object, const QString &name,
                                 const QQmlJS::SimpleReaderNode *after)
{
    if (!object)
        return;
    const QByteArray property = name.toUtf8();
    for (const auto &kind : switchedKinds) {
        if (!RuntimeLookUp::inheritsNative(object, kind.className))
            continue;
        const auto *end = std::end(kind.values);
        if (std::find(std::begin(kind.values), end, property) == end
            || !object->property(kind.switchName).toBool())
            return;
        const QString switchName = QString::fromLatin1(kind.switchName);
        const auto given = after ? after->properties().constFind(switchName)
                                 : QQmlJS::SimpleReaderNode::PropertyHash::const_iterator();
        if (!after || given == after->properties().constEnd() || given->isBinding
            || given->value.userType() != QMetaType::Bool || !given->value.toBool())
            throw hot_reload_exception(
                    QStringLiteral("the %1 of the %2 was edited while it is on (%3), which it "
                                   "takes only when it is switched on, and the saved file does "
                                   "not switch it on itself; reloading in full")
                            .arg(name, QmlTypeNames::of(object), switchName));
        // Switched off, it takes the value as it is: the server closes once, here.
        m_object = object;
        m_switch = kind.switchName;
        object->setProperty(m_switch, false);
        return;
    }
}

void SwitchedOnWrite::finish() const
{
    if (!m_object)
        return;
    // The object hears that it was switched off only when the event loop turns (a server of
    // its socket's close), and switches itself off then: it is switched on after that.
    QPointer<QObject> object = m_object;
    const char *switchName = m_switch;
    QMetaObject::invokeMethod(
            object.data(),
            [object, switchName] {
                if (object)
                    object->setProperty(switchName, true);
            },
            Qt::QueuedConnection);
}
