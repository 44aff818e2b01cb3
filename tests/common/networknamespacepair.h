#ifndef NETWORKNAMESPACEPAIR_H
#define NETWORKNAMESPACEPAIR_H

#include <QtCore/qstring.h>

// Two network namespaces joined by a virtual link of their own, each with an interface named
// "eth0" (so that programs pick it like a wired one) and a default route through it, so that
// the limited broadcast address leaves through the link. The client side is 10.213.0.1, the
// server side 10.213.0.2. Needs root and the ip tool; removed again on destruction.
class NetworkNamespacePair
{
public:
    static const char ClientAddress[];
    static const char ServerAddress[];

    NetworkNamespacePair();
    ~NetworkNamespacePair();
    NetworkNamespacePair(const NetworkNamespacePair &) = delete;
    NetworkNamespacePair &operator=(const NetworkNamespacePair &) = delete;

    // False when namespaces cannot be made here; error() then says which step failed.
    bool create();
    bool available() const { return m_available; }
    // Whether a namespace could be made at all (root and the ip tool are there).
    bool supported() const { return m_created; }
    QString error() const { return m_error; }

    QString clientNamespace() const { return m_client; }
    QString serverNamespace() const { return m_server; }

private:
    bool ip(const QStringList &arguments);

    QString m_client;
    QString m_server;
    QString m_error;
    bool m_available = false;
    bool m_created = false;
};

#endif // NETWORKNAMESPACEPAIR_H
