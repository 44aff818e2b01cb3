// Prints the PlatformUtils facts of a process whose working folder holds the configuration.
// Usage: platformutils_probe <folder>
#include <platformutils.h>

#include <QtCore/qdir.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qguiapplication.h>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    // The configuration is found relative to the working folder first.
    QDir::setCurrent(app.arguments().at(1));

    const PlatformUtils *utils = PlatformUtils::instance();
    QTextStream out(stdout);
    out << "appId=" << utils->appId() << '\n'
        << "appVersionCode=" << utils->appVersionCode() << '\n'
        << "appVersionName=" << utils->appVersionName() << '\n'
        << "screenResolution=" << utils->screenResolution() << '\n'
        << "screenColors=" << utils->screenColors() << '\n'
        << "userLanguage=" << utils->userLanguage() << '\n';
    return 0;
}
