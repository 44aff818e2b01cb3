// A demo of the catalogue copied into a project folder of its own, as a user starts from it: run
// by the live client's engine from the folder, not from the client's resources.
#include <hotreloadharness.h>

#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

class tst_DemoCopies : public QObject
{
    Q_OBJECT
private slots:
    void translationDemoSwitchesLanguage();
};

namespace {
// The files below the folder, by their paths relative to it under prefix.
HotReloadHarness::Files filesBelow(const QString &folder, const QString &prefix,
                                   const QStringList &nameFilters = {})
{
    HotReloadHarness::Files files;
    QDirIterator it(folder, nameFilters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(prefix + QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}
} // namespace

// The translation demo's copy, with the .qm files the build compiles from its .ts files beside
// its QML (as the README tells a project to make them), selects German from its own folder.
void tst_DemoCopies::translationDemoSwitchesLanguage()
{
    const QString demo = QStringLiteral(DEMO_FOLDER "/translation");
    HotReloadHarness::Files files = filesBelow(demo + "/assets", "assets/");
    files.insert(filesBelow(demo + "/qml", "qml/", {"*.qml", "*.json"}));
    const HotReloadHarness::Files compiled
            = filesBelow(QStringLiteral(DEMO_TRANSLATIONS_FOLDER "/translation/qml/translations"),
                         "qml/translations/");
    QCOMPARE(compiled.keys(),
             QStringList({"qml/translations/de_DE.qm", "qml/translations/en_EN.qm",
                          "qml/translations/fr_FR.qm"}));
    files.insert(compiled);
    // The harness runs the project's "qml/Main.qml".
    files.insert("qml/Main.qml", files.take("qml/TranslationExampleMain.qml"));

    HotReloadHarness harness(true);
    QVERIFY(harness.load(files));
    QObject *root = harness.liveRoot();
    const auto click = [root](const QString &name) {
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = qobject_cast<QQuickItem *>(HotReloadHarness::findNamed(root, name)))
                            != nullptr
                    && button->isVisible() && button->window() && button->width() > 0);
        QTest::mouseClick(
                button->window(), Qt::LeftButton, Qt::NoModifier,
                button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    };
    const auto shown = [root](const QString &name) {
        QObject *text = HotReloadHarness::findNamed(root, name);
        return text ? text->property("text").toString() : QString();
    };
    // The language chosen last time is stored: English first, then German.
    click("language_en_EN");
    QTRY_COMPARE(shown("activeLanguage"), QStringLiteral("Active language: en_EN"));
    QCOMPARE(shown("greeting"), QStringLiteral("Hello!"));
    click("language_de_DE");
    QTRY_COMPARE(shown("greeting"), QStringLiteral("Hallo!"));
    QCOMPARE(shown("activeLanguage"), QStringLiteral("Aktive Sprache: de_DE"));
}

QTEST_MAIN(tst_DemoCopies)
#include "tst_democopies.moc"
