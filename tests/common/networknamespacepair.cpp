/*
 * Builds the pair by running the ip tool step by step and stops at the first step that fails,
 * whose output becomes the error text. The names carry the process id, so test programs running at
 * the same time do not collide. The destructor deletes the namespaces once the first of them was
 * made, even if a later step failed.
 */
#include "networknamespacepair.h"

#include "processrunner.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qstringlist.h>

const char NetworkNamespacePair::ClientAddress[] = "10.213.0.1";
const char NetworkNamespacePair::ServerAddress[] = "10.213.0.2";

NetworkNamespacePair::NetworkNamespacePair()
{
    const QString suffix = QString::number(QCoreApplication::applicationPid());
    m_client = QStringLiteral("ztc") + suffix;
    m_server = QStringLiteral("zts") + suffix;
}

NetworkNamespacePair::~NetworkNamespacePair()
{
    if (!m_created)
        return;
    ip({QStringLiteral("netns"), QStringLiteral("del"), m_client});
    ip({QStringLiteral("netns"), QStringLiteral("del"), m_server});
}

bool NetworkNamespacePair::ip(const QStringList &arguments)
{
    const ProcessResult result = ProcessRunner::run(QStringLiteral("ip"), arguments, {}, 10000);
    // Only the first failure is kept, so a later one, such as a failing delete, does not hide the
    // cause.
    if (result.exitCode != 0 && m_error.isEmpty())
        m_error = QStringLiteral("ip ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                + QString::fromLocal8Bit(result.standardError);
    return result.exitCode == 0;
}

bool NetworkNamespacePair::create()
{
    if (!ip({"netns", "add", m_client}))
        return false;
    // Set right after the first namespace exists, so that the destructor cleans up when any later
    // step fails.
    m_created = true;
    // Linux limits interface names to 15 characters, so the links use only the end of the name:
    // "ztc1234567" gives "234567" and the link "ztc234567".
    const QString suffix = m_client.right(6);
    const QString clientLink = "ztc" + suffix, serverLink = "zts" + suffix;
    // The order matters: a link can move only into an existing namespace, and both ends can be
    // called "eth0" only once they are in separate ones.
    const bool linked = ip({"netns", "add", m_server})
            && ip({"link", "add", clientLink, "type", "veth", "peer", "name", serverLink})
            && ip({"link", "set", clientLink, "netns", m_client})
            && ip({"link", "set", serverLink, "netns", m_server})
            && ip({"-n", m_client, "link", "set", clientLink, "name", "eth0"})
            && ip({"-n", m_server, "link", "set", serverLink, "name", "eth0"})
            && ip({"-n", m_client, "addr", "add", QLatin1String(ClientAddress) + "/24", "broadcast",
                   "10.213.0.255", "dev", "eth0"})
            && ip({"-n", m_server, "addr", "add", QLatin1String(ServerAddress) + "/24", "broadcast",
                   "10.213.0.255", "dev", "eth0"});
    if (!linked)
        return false;
    // The interface has to be up before the kernel accepts a route through it.
    for (const QString &ns : {m_client, m_server}) {
        if (!ip({"-n", ns, "link", "set", "eth0", "up"})
            || !ip({"-n", ns, "link", "set", "lo", "up"})
            || !ip({"-n", ns, "route", "add", "default", "dev", "eth0"}))
            return false;
    }
    m_available = true;
    return true;
}
