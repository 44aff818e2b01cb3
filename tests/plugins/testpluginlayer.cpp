/*
 * Replaces the platform side of the plugin items during a test and gathers what they do. The layer
 * appends each operation to one list, which calls() filters by item and count() then searches for
 * an exact name. The warning log keeps its messages and the earlier handler in file-level
 * variables that every instance shares, so keep just one log alive at a time.
 */
#include "testpluginlayer.h"

#include <pluginplatformlayer_p.h>

#include <QtCore/qlogging.h>

TestPluginLayer::TestPluginLayer()
{
    setPluginPlatformLayer(this);
}

TestPluginLayer::~TestPluginLayer()
{
    setPluginPlatformLayer(nullptr);
}

bool TestPluginLayer::platformSupported(const QString &) const
{
    return true;
}

bool TestPluginLayer::frameworksAvailable(const QString &) const
{
    return true;
}

void TestPluginLayer::call(const QObject *item, const char *operation)
{
    m_calls.append(qMakePair(item, QByteArray(operation)));
}

QStringList TestPluginLayer::calls(const QObject *item) const
{
    QStringList result;
    for (const auto &entry : m_calls) {
        // Items are compared by address alone and never dereferenced, so entries of a destroyed
        // item do no harm here.
        if (entry.first == item)
            result.append(QString::fromLatin1(entry.second));
    }
    return result;
}

int TestPluginLayer::count(const QObject *item, const char *operation) const
{
    return calls(item).count(QLatin1String(operation));
}

namespace {
QStringList collected;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        collected.append(message);
    // Warnings are passed on too, so collecting them does not hide them from the test output.
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

WarningLog::WarningLog()
{
    collected.clear();
    previousHandler = qInstallMessageHandler(collect);
}

WarningLog::~WarningLog()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

QStringList WarningLog::messages() const
{
    return collected;
}

int WarningLog::count(const QString &text) const
{
    int n = 0;
    for (const QString &message : collected)
        n += message.contains(text) ? 1 : 0;
    return n;
}

void WarningLog::clear()
{
    collected.clear();
}
