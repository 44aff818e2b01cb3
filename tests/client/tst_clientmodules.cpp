// The QML modules the client carries for the projects it runs: a project document importing any
// one of them compiles and is created in the client's own engine, set up as the client program
// does it (the web view prepared before the application object, the SDK's engine set-up, the
// controller with its start screen).
#include <zentoapplication.h>
#include <zentoliveclient.h>

#include <QtCore/qscopedpointer.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>

class tst_ClientModules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void projectImports_data();
    void projectImports();

private:
    ZentoApplication *m_app = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
    ZentoLiveClient *m_client = nullptr;
};

void tst_ClientModules::initTestCase()
{
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    QCoreApplication::setApplicationName("tst_clientmodules");
    m_app = new ZentoApplication;
    m_app->setPreservePlatformFonts(true);
    m_engine = new QQmlApplicationEngine;
    m_app->initialize(m_engine);
    QCoreApplication::setApplicationName("tst_clientmodules");
    m_client = new ZentoLiveClient(m_engine);
    qInstallMessageHandler(testHandler);
    QObject::disconnect(m_engine, &QQmlEngine::quit, nullptr, nullptr);
}

void tst_ClientModules::cleanupTestCase()
{
    delete m_client;
    delete m_engine;
    delete m_app;
}

void tst_ClientModules::projectImports_data()
{
    QTest::addColumn<QString>("import");

    const char *imports[] = {
            "Qt3D.Core 2.0",
            "Qt3D.Render 2.0",
            "Qt3D.Input 2.0",
            "Qt3D.Extras 2.0",
            "Qt3D.Logic 2.0",
            "QtCharts 2.2",
            "QtDataVisualization 1.2",
            "QtGraphicalEffects 1.0",
            "Qt.labs.settings 1.0",
            "QtLocation 5.9",
            "QtMultimedia 5.0",
            "QtPositioning 5.8",
            "QtQuick 2.9",
            "QtQuick.Controls 2.0",
            "QtQuick.Controls 2.2",
            "QtQuick.Controls.Styles 1.4",
            "QtQuick.Controls.Material 2.1",
            "QtQuick.Dialogs 1.2",
            "QtQuick.Layouts 1.3",
            "QtQuick.LocalStorage 2.0",
            "QtQuick.Particles 2.0",
            "QtQuick.Scene3D 2.0",
            "QtQuick.Window 2.2",
            "QtQuick.XmlListModel 2.0",
            "QtQml 2.3",
            "QtQml.Models 2.3",
            "QtSensors 5.9",
            "QtWebSockets 1.0",
            "QtWebView 1.1",
            "QtBluetooth 5.2",
            "QtNfc 5.2",
            "Qt.labs.qmlmodels 1.0",
    };
    for (const char *import : imports)
        QTest::newRow(import) << QString::fromLatin1(import);
}

// A project document with the import, as a project of a server would bring it.
void tst_ClientModules::projectImports()
{
    QFETCH(QString, import);

    QQmlComponent component(m_engine);
    const QString document = QStringLiteral("import QtQml 2.2 as Base\n"
                                            "import %1 as Imported\n"
                                            "Base.QtObject { objectName: \"project\" }\n")
                                     .arg(import);
    component.setData(document.toUtf8(), QUrl("file:///project/qml/Main.qml"));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->objectName(), QStringLiteral("project"));
}

int main(int argc, char *argv[])
{
    ZentoLiveClient::prepareProcess();
    QApplication app(argc, argv);
    tst_ClientModules test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clientmodules.moc"
