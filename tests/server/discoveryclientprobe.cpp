// The client side of discovery in a process of its own: broadcasts one request and prints the
// server URL of the first answer. Usage: discoveryclient_probe <answer port> <request port>
#include <broadcast.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtextstream.h>
#include <QtCore/qtimer.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    Broadcast broadcast(quint16(args.at(1).toUInt()), quint16(args.at(2).toUInt()));
    broadcast.setUdid(QStringLiteral("probe-udid"));
    QObject::connect(&broadcast, &Broadcast::serverConnectionResponse, &app, [](const QUrl &url) {
        QTextStream(stdout) << "SERVER " << url.toString() << Qt::endl;
        QCoreApplication::exit(0);
    });
    // Requests go out until an answer comes or the time is up.
    QTimer repeat;
    QObject::connect(&repeat, &QTimer::timeout, &broadcast,
                     [&broadcast] { broadcast.broadcastDatagram(QStringLiteral("Probe"), "7"); });
    repeat.start(300);
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(1); });
    return app.exec();
}
