#include <zentoapplication.h>

#include <sdkengine.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qtest.h>

#include <memory>

// The ids Qt gives the types of a compiled document are handed to the next types registered
// once that document is released (a full reload, a cleared component cache). Qt's table of QML
// value types keeps what it answered for such an id before, so a value type first registered
// after a release could be refused as "not a value type". Positioning's value types (shapes and
// coordinates, registered when a document first imports QtPositioning) are the ones apps use;
// an SDK engine keeps them usable however many documents were released before.
class tst_ValueTypeIds : public QObject
{
    Q_OBJECT
private slots:
    void positioningValueTypesAfterReleasedDocuments();
};

namespace {
bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

void releaseCompiledTypes(QQmlEngine &engine)
{
    engine.clearComponentCache();
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
} // namespace

void tst_ValueTypeIds::positioningValueTypesAfterReleasedDocuments()
{
    QQmlEngine engine;
    std::unique_ptr<ZentoApplication> app(initializeSdkEngine(&engine));

    // Documents whose types are the types of properties that bindings read through: Qt asks its
    // value-type table about each of their ids while it compiles the document that uses them.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    constexpr int TypeCount = 24;
    QByteArray user = "import QtQuick 2.12\nItem {\n";
    for (int i = 0; i < TypeCount; ++i) {
        const QByteArray n = QByteArray::number(i);
        QVERIFY(writeFile(dir.filePath(QStringLiteral("Part%1.qml").arg(i)),
                          "import QtQuick 2.12\nItem { property int n: " + n + " }\n"));
        user += "    property Part" + n + " p" + n + ": Part" + n + " {}\n    property int r" + n
                + ": p" + n + ".n\n" + "    property list<Part" + n + "> l" + n + "\n";
    }
    user += "}\n";
    QVERIFY(writeFile(dir.filePath(QStringLiteral("User.qml")), user));

    for (int round = 0; round < 3; ++round) {
        {
            QQmlComponent component(&engine, QUrl::fromLocalFile(dir.filePath("User.qml")));
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
        }
        releaseCompiledTypes(engine);
    }

    QVERIFY(writeFile(dir.filePath(QStringLiteral("Map.qml")),
                      "import QtQml 2.12\n"
                      "import QtPositioning 5.12\n"
                      "QtObject {\n"
                      "    property var centre: QtPositioning.coordinate(48.2, 16.37)\n"
                      "    property var circle: QtPositioning.circle(centre, 2000)\n"
                      "    property var box: QtPositioning.rectangle(centre, 2, 1)\n"
                      "    property var path: QtPositioning.path([centre], 5)\n"
                      "    property var polygon: QtPositioning.polygon([centre])\n"
                      "    property var shape: QtPositioning.shape()\n"
                      "    property string read: centre.latitude + ' ' + circle.radius + ' '\n"
                      "        + box.width + ' ' + path.width + ' ' + polygon.size() + ' '\n"
                      "        + shape.isValid\n"
                      "}\n"));
    QQmlComponent component(&engine, QUrl::fromLocalFile(dir.filePath("Map.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("read").toString(), QStringLiteral("48.2 2000 2 5 1 false"));
}

QTEST_MAIN(tst_ValueTypeIds)
#include "tst_valuetypeids.moc"
