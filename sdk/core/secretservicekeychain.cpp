// GLib's headers use "signals" as a name; they come before any Qt header.
#include <libsecret/secret.h>

#include "secretservicekeychain.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qdebug.h>
#include <QtCore/qfileinfo.h>

namespace {
const char ServiceName[] = "org.freedesktop.secrets";
// The bus daemon answers at once; a name owner that does not answer a ping this fast is not
// waited for.
const int PingTimeoutMs = 500;

// The schema name and the two attributes are what a stored item is found by. read(), write() and
// remove() pass the same attributes, so renaming one here would leave items stored earlier out of
// reach. The entry with a null name ends the list.
const SecretSchema *schema()
{
    static const SecretSchema instance = {"org.zento.Keychain",
                                          SECRET_SCHEMA_NONE,
                                          {{"scope", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                           {"identifier", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                           {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                          0,
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          nullptr,
                                          nullptr};
    return &instance;
}

// Logs what failed, never which value was involved.
void warnAndFree(GError *error, const char *operation)
{
    // Callers pass their error pointer without testing it; null means that the call succeeded. A
    // real error is freed here and must not be used afterwards.
    if (!error)
        return;
    qWarning().noquote() << "Warning: keychain" << operation
                         << "failed:" << QString::fromUtf8(error->message);
    g_error_free(error);
}

// Looks where GLib looks for a session bus: the environment variable, then the "bus" socket in the
// runtime folder. With neither, g_bus_get_sync() could try to launch a bus, so isAvailable() stops
// before calling it.
bool sessionBusAddressKnown()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QLatin1String("/bus"));
}

// Makes one blocking call, limited by PingTimeoutMs. With `reply` given, the caller owns the
// result and has to unref it; on failure `*reply` is left untouched. The error text is dropped,
// since a failure here only means "not available".
bool callBus(GDBusConnection *bus, const char *destination, const char *path, const char *interface,
             const char *method, GVariant *parameters, GVariant **reply)
{
    GError *error = nullptr;
    // The flag keeps the bus from starting the service merely to answer the question.
    GVariant *result = g_dbus_connection_call_sync(
            bus, destination, path, interface, method, parameters, nullptr,
            G_DBUS_CALL_FLAGS_NO_AUTO_START, PingTimeoutMs, nullptr, &error);
    if (error) {
        g_error_free(error);
        return false;
    }
    if (reply)
        *reply = result;
    else
        g_variant_unref(result);
    return true;
}
} // namespace

SecretServiceKeychain::SecretServiceKeychain(const QString &scope)
    : m_scope(scope)
{
}

bool SecretServiceKeychain::isAvailable()
{
    if (!sessionBusAddressKnown())
        return false;
    GError *error = nullptr;
    GDBusConnection *bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        if (error)
            g_error_free(error);
        return false;
    }
    bool available = false;
    GVariant *reply = nullptr;
    if (callBus(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "NameHasOwner", g_variant_new("(s)", ServiceName), &reply)) {
        gboolean hasOwner = FALSE;
        g_variant_get(reply, "(b)", &hasOwner);
        g_variant_unref(reply);
        // An owner of the name may still be stuck, so a ping has to come back as well. The two
        // calls together wait for one second at most.
        available = hasOwner
                && callBus(bus, ServiceName, "/org/freedesktop/secrets",
                           "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr);
    }
    // The session connection is shared within the process; this gives back one reference and does
    // not close the bus.
    g_object_unref(bus);
    return available;
}

QString SecretServiceKeychain::read(const QString &identifier)
{
    // The byte arrays are named variables because their constData() pointers must stay valid
    // during the call below.
    const QByteArray scope = m_scope.toUtf8();
    const QByteArray id = identifier.toUtf8();
    GError *error = nullptr;
    gchar *secret
            = secret_password_lookup_sync(schema(), nullptr, &error, "scope", scope.constData(),
                                          "identifier", id.constData(), nullptr);
    warnAndFree(error, "read");
    // Null covers both a missing item and a failed lookup; the caller gets an empty string either
    // way, and only the failure has been logged.
    if (!secret)
        return QString();
    const QString value = QString::fromUtf8(secret);
    // Unlike g_free(), this overwrites the secret before releasing the memory.
    secret_password_free(secret);
    return value;
}

bool SecretServiceKeychain::write(const QString &identifier, const QString &value)
{
    const QByteArray scope = m_scope.toUtf8();
    const QByteArray id = identifier.toUtf8();
    const QByteArray label = (m_scope + QLatin1String(": ") + identifier).toUtf8();
    QByteArray secret = value.toUtf8();
    GError *error = nullptr;
    // An item that already has this scope and identifier is updated, so a second write does not
    // add another one.
    const gboolean stored = secret_password_store_sync(
            schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(), nullptr,
            &error, "scope", scope.constData(), "identifier", id.constData(), nullptr);
    // Wipes the UTF-8 copy made here; `value` belongs to the caller and keeps its content.
    secret.fill('\0');
    warnAndFree(error, "write");
    return stored;
}

bool SecretServiceKeychain::remove(const QString &identifier)
{
    const QByteArray scope = m_scope.toUtf8();
    const QByteArray id = identifier.toUtf8();
    GError *error = nullptr;
    // The return value only tells whether an item was removed, so it is not used. A missing item
    // sets no error, and removing an unknown identifier therefore counts as success.
    secret_password_clear_sync(schema(), nullptr, &error, "scope", scope.constData(), "identifier",
                               id.constData(), nullptr);
    const bool failed = error != nullptr;
    warnAndFree(error, "remove");
    return !failed;
}
