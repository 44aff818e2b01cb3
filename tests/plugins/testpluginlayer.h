#ifndef TESTPLUGINLAYER_H
#define TESTPLUGINLAYER_H

#include <pluginplatformlayer.h>

#include <QtCore/qbytearray.h>
#include <QtCore/qpair.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>

class QObject;

// A platform layer whose services all exist: both checks pass, so the items start up, and
// every platform operation is only recorded. It is installed while it lives.
class TestPluginLayer : public PluginPlatformLayer
{
public:
    TestPluginLayer();
    ~TestPluginLayer() override;

    bool platformSupported(const QString &identifier) const override;
    bool frameworksAvailable(const QString &identifier) const override;
    void call(const QObject *item, const char *operation) override;

    // The operations called for the item, in order.
    QStringList calls(const QObject *item) const;
    int count(const QObject *item, const char *operation) const;
    void clear() { m_calls.clear(); }

private:
    QVector<QPair<const QObject *, QByteArray>> m_calls;
};

// Collects the warnings written while it lives; other messages go on to the handler before it.
class WarningLog
{
public:
    WarningLog();
    ~WarningLog();

    QStringList messages() const;
    // How many collected warnings contain the text.
    int count(const QString &text) const;
    void clear();
};

#endif // TESTPLUGINLAYER_H
