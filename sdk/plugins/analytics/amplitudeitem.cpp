/*
 * Loads a QML bridge object, creates it in the item's own engine and turns each public method into
 * a call of a function on that bridge. Creation starts when the item is initialized and either
 * finishes at once or continues when the component has loaded. Until the bridge exists, calls have
 * no effect; the user id and user properties are kept in members and handed over once it does.
 * Events and device ids are not kept, so they are lost if sent earlier.
 */
#include "amplitudeitem.h"

#include "analyticsrequest.h"

#include <QtCore/qdebug.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

namespace {
const char bridgeUrl[] = "qrc:/qml/Zento/plugins/AmplitudeItemJS.qml";
}

AmplitudeItem::AmplitudeItem(QQuickItem *parent)
    : PluginItem(parent)
    , m_requestTimeout(AnalyticsRequest::defaultTimeout)
{
    initPlugin(QStringLiteral("Orvix.plugins.amplitude"), QStringLiteral("1.0"));
}

AmplitudeItem::~AmplitudeItem()
{
    // The bridge goes before the context its bindings are evaluated in, and the component last.
    // m_bridge is a QPointer, so it is null if the item was destroyed earlier, and deleting null
    // does nothing.
    delete m_bridge;
    delete m_bridgeContext;
    delete m_component;
}

void AmplitudeItem::setApiKey(const QString &key)
{
    if (m_apiKey == key)
        return;
    m_apiKey = key;
    emit apiKeyChanged();
}

void AmplitudeItem::itemInitialized()
{
    // Neither warning stops the start: the bridge is still created and gets the values as they
    // are.
    if (m_apiKey.trimmed().isEmpty())
        qWarning("You did not specify an Amplitude Api Key. Amplitude Plugin will not work.");
    if (m_serverUrl.trimmed().isEmpty())
        qWarning("Amplitude: serverUrl not set; no events are sent.");
    createBridge();
    // Takes effect only if the bridge was created at once. If the component is still loading,
    // m_bridge is null, call() returns early and continueCreation() sends the properties later.
    call("setUserProperties", {m_userProperties});
}

void AmplitudeItem::createBridge()
{
    QQmlEngine *engine = qmlEngine(this);
    // An existing component means that creation was already started, so a second bridge is never
    // made, and a failed attempt is not repeated.
    if (!isReadyInternal() || !engine || m_component)
        return;
    m_component = new QQmlComponent(engine, QUrl(QString::fromLatin1(bridgeUrl)));
    if (m_component->isLoading()) {
        // Remembers that itemInitialized() will send the user properties too early, so that
        // continueCreation() sends them instead.
        m_waitedForLoading = true;
        connect(m_component, &QQmlComponent::statusChanged, this, [this] { continueCreation(); });
        return;
    }
    continueCreation();
}

void AmplitudeItem::continueCreation()
{
    // statusChanged may report a state that is still loading; only the final state is handled.
    if (m_component->isLoading())
        return;
    if (m_component->isError()) {
        qWarning().noquote() << "Plugin Amplitude: Could not instantiate plugin item:"
                             << '"' + m_component->errorString() + '"';
    } else if (m_component->isReady()) {
        QQmlEngine *engine = qmlEngine(this);
        // A child of the item's own context, so the two names set below are visible to the bridge
        // but do not leak into the app's context. They stand in as empty objects for the globals a
        // browser script expects.
        auto *context = new QQmlContext(qmlContext(this));
        context->setContextProperty(QStringLiteral("window"),
                                    QVariant::fromValue(engine->newObject()));
        context->setContextProperty(QStringLiteral("navigator"),
                                    QVariant::fromValue(engine->newObject()));
        QObject *created = m_component->beginCreate(context);
        if (auto *item = qobject_cast<QQuickItem *>(created)) {
            // The parents are set between beginCreate() and completeCreate(), so they are in place
            // when the bridge's completion handlers run.
            item->setParent(this);
            item->setParentItem(this);
            m_component->completeCreate();
            m_bridge = item;
            m_bridgeContext = context;
            // Must come after m_bridge is set, or call() would drop it. The server URL and the
            // timeout are passed only here, so later changes to them do not reach the bridge.
            call("init", {m_apiKey, m_userId, m_useAdvertisingId, m_serverUrl, m_requestTimeout});
            if (m_waitedForLoading)
                call("setUserProperties", {m_userProperties});
        } else {
            // A started creation has to be completed even if the object is of the wrong type and
            // is deleted right after.
            if (created)
                m_component->completeCreate();
            delete created;
            delete context;
        }
    }
    if (!m_bridge)
        qWarning("Plugin Amplitude: Could not instantiate plugin item.");
}

// Invokes a bridge function by name with up to five arguments; further ones are ignored. Without a
// ready item and a bridge it returns an invalid QVariant.
QVariant AmplitudeItem::call(const char *function, const QVariantList &arguments)
{
    if (!isReadyInternal() || !m_bridge)
        return QVariant();
    QVariant result;
    QGenericArgument args[5];
    // Q_ARG keeps only a pointer to the value, which stays valid because the list outlives the
    // call. Unused slots remain empty and are not passed.
    for (int i = 0; i < arguments.size() && i < 5; ++i)
        args[i] = Q_ARG(QVariant, arguments.at(i));
    QMetaObject::invokeMethod(m_bridge, function, Q_RETURN_ARG(QVariant, result), args[0], args[1],
                              args[2], args[3], args[4]);
    return result;
}

void AmplitudeItem::logEvent(const QString &event)
{
    call("logEvent", {event});
}

void AmplitudeItem::logEvent(const QString &event, const QVariant &params)
{
    call("logEventWithParams", {event, params});
}

void AmplitudeItem::logEvent(const QString &event, const QString &key, const QVariant &value)
{
    // Wraps the pair in a map: the key "score" with the value 5 is sent as the parameters {score:
    // 5}.
    logEvent(event, QVariantMap {{key, value}});
}

void AmplitudeItem::logRevenue(const QVariant &revenueData)
{
    call("logRevenue", {revenueData});
}

void AmplitudeItem::setUserProperties(const QVariant &userProperties)
{
    // A script object passed to this slot from QML arrives wrapped: compare and keep its
    // converted value, as a property assignment from QML stores it.
    const QVariant properties = userProperties.userType() == qMetaTypeId<QJSValue>()
            ? userProperties.value<QJSValue>().toVariant()
            : userProperties;
    // Properties by name: the client walks what it is given key by key, which for a string
    // is a key per character.
    if (!properties.isNull() && properties.userType() != QMetaType::QVariantMap) {
        qWarning().noquote() << "Amplitude: userProperties must be an object of user properties, "
                                "not a"
                             << QString::fromLatin1(properties.typeName())
                             << "value; the user properties stay as they were.";
        // Leaves before the member changes, so no signal is emitted. A null value passes the check
        // above and clears the properties.
        return;
    }
    if (m_userProperties == properties)
        return;
    m_userProperties = properties;
    emit userPropertiesChanged();
    call("setUserProperties", {m_userProperties});
}

void AmplitudeItem::setUserId(const QString &userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    emit userIdChanged();
    // Without a bridge this does nothing, but init later receives the stored id.
    call("setUserId", {m_userId});
}

QString AmplitudeItem::getDeviceId()
{
    // Gives an empty string while there is no bridge.
    return call("getDeviceId").toString();
}

void AmplitudeItem::setDeviceId(const QString &deviceId)
{
    call("setDeviceId", {deviceId});
}
