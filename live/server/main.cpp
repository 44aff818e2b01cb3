#include <QtCore/qcoreapplication.h>
#include <QtCore/qtextstream.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZentoLiveServer"));
    QTextStream(stderr) << "Usage: ZentoLiveServer <project folder>\n"
                           "The live server is not available in this build yet.\n";
    return app.arguments().size() > 1 ? 2 : 1;
}
