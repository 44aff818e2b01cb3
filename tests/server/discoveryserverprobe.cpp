// The server side of discovery in a process of its own: answers every compatible request.
// Usage: discoveryserver_probe <request port> <answer port>
#include <filewatcher.h>
#include <server.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtextstream.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name is argument 0, so both ports are there only when the list holds three
    // entries; otherwise the process ends with code 2.
    if (args.size() < 3)
        return 2;
    Server server(quint16(args.at(1).toUInt()), quint16(args.at(2).toUInt()));
    QObject::connect(&server, &Server::clientConnectionRequest, &server,
                     [&server](bool compatible, const QString &ip, const QString &name,
                               const QString &, const QString &udid, quint16 requestPort) {
                         if (!compatible)
                             return;
                         server.sendClientConnectDetails(ip, requestPort);
                         QTextStream(stdout) << "ANSWERED " << ip << ' ' << name << ' ' << udid
                                             << ' ' << server.liveServerPort() << Qt::endl;
                     });
    // Printed after the handler is connected and flushed by Qt::endl, so a parent process that
    // reads it through a pipe gets it before this one enters its event loop.
    QTextStream(stdout) << "READY" << Qt::endl;
    return app.exec();
}
