/*
 * Swaps values in the engine's root context and puts them back, holding each replaced value in
 * m_originals until it is restored. The warning calls pass on to the shared QmlWarningLog.
 */
#include "zentoquicktestcontext.h"

#include "qmlwarninglog.h"

#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

ZentoQuickTestContext::ZentoQuickTestContext(QQmlEngine *engine)
    : QObject(engine)
    , m_engine(engine)
{
}

QString ZentoQuickTestContext::offlineStoragePath() const
{
    return m_engine ? m_engine->offlineStoragePath() : QString();
}

void ZentoQuickTestContext::replaceContextProperty(const QString &name, const QVariant &value)
{
    if (!m_engine)
        return;
    QQmlContext *context = m_engine->rootContext();
    // Only the first replacement saves a value: after A gives way to B and then C, the hash still
    // holds A, so one restore undoes both.
    if (!m_originals.contains(name))
        m_originals.insert(name, context->contextProperty(name));
    context->setContextProperty(name, value);
}

void ZentoQuickTestContext::restoreContextProperty(const QString &name)
{
    if (!m_engine || !m_originals.contains(name))
        return;
    // take() also forgets the saved value, so a second restore does nothing.
    m_engine->rootContext()->setContextProperty(name, m_originals.take(name));
}

void ZentoQuickTestContext::setNativeUtils(QObject *standIn)
{
    const QString name = QStringLiteral("nativeUtils");
    if (standIn)
        replaceContextProperty(name, QVariant::fromValue(standIn));
    else
        restoreContextProperty(name);
}

void ZentoQuickTestContext::clearWarnings()
{
    QmlWarningLog::instance()->clear();
}

QStringList ZentoQuickTestContext::warnings() const
{
    return QmlWarningLog::instance()->messages();
}
