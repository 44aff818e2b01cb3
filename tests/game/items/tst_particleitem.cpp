/*
 * Checks that a ParticleItem takes its values from a particle file, that values set in QML or by a
 * setter win over that file, and that the item can be saved as a property list. Apart from the
 * test without a system, each loads a ParticleBase with the given property text into a
 * GameItemScene and reads the getters. The file is named in that text or set afterwards with
 * setFileName(). initTestCase() must find the two data files first, as later tests share their
 * paths.
 */
#include "gameitemscene.h"
#include "particleitem.h"

#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qxmlstream.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

namespace {
// Gives the path as a file URL that can be placed between quotes in QML text.
QByteArray fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString().toUtf8();
}

// The text goes into the object body as it is, so callers separate properties with semicolons and
// may add bindings or functions.
QByteArray particle(const QByteArray &properties)
{
    return "ParticleBase { objectName: \"particle\"; " + properties + " }";
}

// The entries of a written property list: key to (value element, text).
struct PListEntry
{
    QString type;
    QString text;
};

// Returns a list and not a hash, so the caller can check the order and spot a repeated key. A file
// that cannot be opened gives an empty list; after an XML error the entries read so far are
// returned with a warning.
QList<QPair<QString, PListEntry>> readPList(const QString &path)
{
    QList<QPair<QString, PListEntry>> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString key;
    while (xml.readNextStartElement()) {
        // Without a skip or a read, the next readNextStartElement() goes inside these elements.
        // The loop ends at the closing tag of dict, where it returns false.
        if (xml.name() == QLatin1String("plist") || xml.name() == QLatin1String("dict"))
            continue;
        const QString name = xml.name().toString();
        const QString text = xml.readElementText();
        // A key belongs to the value element that follows it, so it is kept until the next round.
        if (name == QLatin1String("key"))
            key = text;
        else
            entries.append({key, {name, text}});
    }
    if (xml.hasError())
        qWarning() << xml.errorString();
    return entries;
}
} // namespace

class tst_ParticleItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void firstEffectOfTheFileApplies();
    void explicitlySetValuesWin_data();
    void explicitlySetValuesWin();
    void pointTexts_data();
    void pointTexts();
    void emissionRateFollowsMaxParticlesAndLifespan_data();
    void emissionRateFollowsMaxParticlesAndLifespan();
    void emissionRateFollowsTheFileWhenQmlSetsMaxParticles();
    void explicitEmissionRateStays();
    void alphaSetsTheColour();
    void alphaOutOfRangeIsWarned_data();
    void alphaOutOfRangeIsWarned();
    void textureIsFoundBesideTheFileOrTheDocument();
    void propertyListReadsBack();
    void fileNamingAFileIsNotFollowed();
    void unreadableFileAppliesNothing();
    void stopLivingParticlesCallsTheEmitter();
    void withoutSystemNoFileIsApplied();

private:
    QString m_effects;
    QString m_selfReference;
};

void tst_ParticleItem::initTestCase()
{
    m_effects = QFINDTESTDATA("data/particles/twoeffects.json");
    m_selfReference = QFINDTESTDATA("data/particles/selfreference.json");
    // QFINDTESTDATA gives an empty path for a missing file. A failure here keeps Qt Test from
    // running the other tests.
    QVERIFY(!m_effects.isEmpty() && !m_selfReference.isEmpty());
}

void tst_ParticleItem::firstEffectOfTheFileApplies()
{
    GameItemScene s;
    QVERIFY(s.load(particle("fileName: \"" + fileUrl(m_effects) + "\"")));
    auto *p = s.find<ParticleItem>("particle");
    QCOMPARE(p->speed(), 80.0);
    QCOMPARE(p->maxParticles(), 50);
    QCOMPARE(p->particleLifespan(), 2.0);
    // 50 particles over a lifespan of 2 s give 25 a second.
    QCOMPARE(p->emissionRate(), 25.0);
    QCOMPARE(p->gravity(), QPointF(0, -10));
    QCOMPARE(p->sourcePositionVariance(), QPointF(0, 0));
    QCOMPARE(p->startColor(), QColor(255, 0, 0));
    QCOMPARE(p->finishColor(), QColor(0, 255, 0, 128));
    QCOMPARE(p->angle(), 15.0);
    QCOMPARE(p->angleVariance(), 20.0);
    QCOMPARE(p->rotationEnd(), 90.0);
    QCOMPARE(p->blendFuncSource(), int(ParticleItem::GL_SRC_ALPHA));
    QCOMPARE(p->blendFuncDestination(), int(ParticleItem::GL_ONE));
    QCOMPARE(p->emitterType(), int(ParticleItem::Radius));
    QCOMPARE(p->positionType(), int(ParticleItem::Grouped));
    QCOMPARE(p->duration(), 1.5);
    // The position in the file moves the item itself, while the file's angle of 15 leaves the
    // item's rotation at 0.
    QCOMPARE(p->position(), QPointF(30, 40));
    QCOMPARE(p->rotation(), 0.0);
    QVERIFY(!p->running());
}

void tst_ParticleItem::explicitlySetValuesWin_data()
{
    QTest::addColumn<QByteArray>("properties");
    // True means that the file is set by the setter once the scene is loaded, not in the QML text.
    QTest::addColumn<bool>("fileLater");
    QTest::addColumn<qreal>("speed");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<qreal>("angle");

    QTest::newRow("speed before the file") << QByteArray("speed: 50; fileName: \"FILE\"") << false
                                           << 50.0 << QPointF(30, 40) << 15.0;
    QTest::newRow("speed after the file") << QByteArray("fileName: \"FILE\"; speed: 50") << false
                                          << 50.0 << QPointF(30, 40) << 15.0;
    QTest::newRow("file set later")
            << QByteArray("speed: 50") << true << 50.0 << QPointF(30, 40) << 15.0;
    // Each coordinate is decided alone: x keeps the 5 from QML, y takes the 40 of the file.
    QTest::newRow("position from QML")
            << QByteArray("x: 5; fileName: \"FILE\"") << false << 80.0 << QPointF(5, 40) << 15.0;
    // A binding counts as set: y stays at 7 * 2 = 14 although the file comes later.
    QTest::newRow("position by a binding") << QByteArray("property real offset: 7; y: offset * 2")
                                           << true << 80.0 << QPointF(30, 14) << 15.0;
    // Setting the item's rotation also holds off the file's angle, which stays 0 instead of
    // becoming 15.
    QTest::newRow("item rotation keeps the angle") << QByteArray("rotation: 45; fileName: \"FILE\"")
                                                   << false << 80.0 << QPointF(30, 40) << 0.0;
    QTest::newRow("angle from QML")
            << QByteArray("angle: 3") << true << 80.0 << QPointF(30, 40) << 3.0;
}

void tst_ParticleItem::explicitlySetValuesWin()
{
    QFETCH(QByteArray, properties);
    QFETCH(bool, fileLater);
    QFETCH(qreal, speed);
    QFETCH(QPointF, position);
    QFETCH(qreal, angle);

    GameItemScene s;
    QVERIFY(s.load(particle(properties.replace("FILE", fileUrl(m_effects)))));
    auto *p = s.find<ParticleItem>("particle");
    if (fileLater)
        p->setFileName(QUrl::fromLocalFile(m_effects));
    QCOMPARE(p->speed(), speed);
    QCOMPARE(p->position(), position);
    QCOMPARE(p->angle(), angle);
    // No row sets maxParticles, so 50 shows that the file was applied and the other values won
    // over it.
    QCOMPARE(p->maxParticles(), 50);
}

void tst_ParticleItem::pointTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("point");
    // A text counts when it has two numbers around one comma, with blanks allowed. Anything else
    // ends as (0, 0) as a whole: a 3 with an empty second part does not become (3, 0).
    QTest::newRow("comma") << "0,-10" << QPointF(0, -10);
    QTest::newRow("blanks around the numbers") << " 4 , 5.5 " << QPointF(4, 5.5);
    QTest::newRow("semicolon") << "0;-10" << QPointF(0, 0);
    QTest::newRow("two commas") << "1,2,3" << QPointF(0, 0);
    QTest::newRow("not a number") << "a,2" << QPointF(0, 0);
    QTest::newRow("empty part") << "3," << QPointF(0, 0);
}

void tst_ParticleItem::pointTexts()
{
    QFETCH(QString, text);
    QFETCH(QPointF, point);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Both keys get the same text. gravity is set in QML and must keep (9, 9) whatever the file
    // says; the variance is not set, so it shows how the text was read.
    file.write(QStringLiteral("{\"Effect\": {\"gravity\": \"%1\", \"sourcePositionVariance\": "
                              "\"%1\"}}")
                       .arg(text)
                       .toUtf8());
    // Closing writes out the buffer, so the item finds the complete file.
    file.close();

    GameItemScene s;
    QVERIFY(s.load(particle("gravity: Qt.point(9, 9)")));
    auto *p = s.find<ParticleItem>("particle");
    p->setFileName(QUrl::fromLocalFile(path));
    QCOMPARE(p->gravity(), QPointF(9, 9));
    QCOMPARE(p->sourcePositionVariance(), point);
}

void tst_ParticleItem::emissionRateFollowsMaxParticlesAndLifespan_data()
{
    QTest::addColumn<int>("maxParticles");
    QTest::addColumn<qreal>("lifespan");
    QTest::addColumn<qreal>("emissionRate");
    QTest::newRow("200 over 2 s") << 200 << 2.0 << 100.0;
    // A lifespan of 0 must give a rate of 0, not infinity, and in the next row not NaN.
    QTest::newRow("no lifespan emits nothing") << 100 << 0.0 << 0.0;
    QTest::newRow("nothing at all") << 0 << 0.0 << 0.0;
}

void tst_ParticleItem::emissionRateFollowsMaxParticlesAndLifespan()
{
    QFETCH(int, maxParticles);
    QFETCH(qreal, lifespan);
    QFETCH(qreal, emissionRate);
    GameItemScene s;
    QVERIFY(s.load(particle("particleLifespan: " + QByteArray::number(lifespan)
                            + "; maxParticles: " + QByteArray::number(maxParticles))));
    auto *p = s.find<ParticleItem>("particle");
    QCOMPARE(p->emissionRate(), emissionRate);
    // The rate follows a later change too: 200 / (2 + 2) = 50, and the row with 100 particles and
    // no lifespan goes from 0 to 100 / 2 = 50.
    p->setParticleLifespan(lifespan + 2);
    QCOMPARE(p->emissionRate(), maxParticles / (lifespan + 2));
}

void tst_ParticleItem::emissionRateFollowsTheFileWhenQmlSetsMaxParticles()
{
    GameItemScene s;
    QVERIFY(s.load(particle("maxParticles: 200; fileName: \"" + fileUrl(m_effects) + "\"")));
    auto *p = s.find<ParticleItem>("particle");
    QCOMPARE(p->maxParticles(), 200);
    QCOMPARE(p->particleLifespan(), 2.0);
    // 200 from QML over the 2 s of the file; the file's own 50 particles would give 25.
    QCOMPARE(p->emissionRate(), 100.0);
}

void tst_ParticleItem::explicitEmissionRateStays()
{
    GameItemScene s;
    QVERIFY(s.load(particle("emissionRate: 3; fileName: \"" + fileUrl(m_effects) + "\"")));
    auto *p = s.find<ParticleItem>("particle");
    QCOMPARE(p->emissionRate(), 3.0);
    // A rate set in QML is not derived any more. With the file's lifespan of 2 s, 400 particles
    // would otherwise give 200.
    p->setMaxParticles(400);
    QCOMPARE(p->emissionRate(), 3.0);
}

void tst_ParticleItem::alphaSetsTheColour()
{
    GameItemScene s;
    QVERIFY(s.load(particle("")));
    auto *p = s.find<ParticleItem>("particle");
    QCOMPARE(p->startColor(), QColor::fromRgbF(0, 0, 0, 0));
    QSignalSpy colours(p, &ParticleItem::startColorChanged);
    QSignalSpy alphas(p, &ParticleItem::startColorAlphaChanged);
    p->setStartColorAlpha(0.5);
    QCOMPARE(colours.count(), 1);
    QCOMPARE(alphas.count(), 1);
    // QColor stores alpha as an integer, so 0.5 does not come back exactly.
    QVERIFY(qAbs(p->startColor().alphaF() - 0.5) < 0.01);
    QCOMPARE(p->startColorAlpha(), p->startColor().alphaF());

    // The colour now counts as set explicitly: the file's colour does not replace it.
    p->setFileName(QUrl::fromLocalFile(m_effects));
    QCOMPARE(p->startColor().red(), 0);
    QVERIFY(qAbs(p->startColor().alphaF() - 0.5) < 0.01);
    // The finish colour was not set here, so it shows that the file was applied.
    QCOMPARE(p->finishColor(), QColor(0, 255, 0, 128));
}

void tst_ParticleItem::alphaOutOfRangeIsWarned_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<qreal>("alpha");
    QTest::addColumn<qreal>("expected");
    QTest::addColumn<QString>("warning");
    QTest::newRow("start -1 clamped") << QByteArray("startColorAlpha") << qreal(-1) << qreal(0)
                                      << "takes the colour alpha -1 as 0";
    QTest::newRow("finish 2 clamped") << QByteArray("finishColorAlpha") << qreal(2) << qreal(1)
                                      << "takes the colour alpha 2 as 1";
    // A value that is not finite leaves the old 0.5 in place; clamping infinity would have given
    // 1.
    QTest::newRow("start variance NaN refused") << QByteArray("startColorVarianceAlpha") << qQNaN()
                                                << qreal(0.5) << "ignores the colour alpha nan";
    QTest::newRow("finish variance Infinity refused")
            << QByteArray("finishColorVarianceAlpha") << qInf() << qreal(0.5)
            << "ignores the colour alpha inf";
}

// An alpha outside 0..1 is warned about: a number is clamped, a non-finite one refused.
void tst_ParticleItem::alphaOutOfRangeIsWarned()
{
    QFETCH(QByteArray, property);
    QFETCH(qreal, alpha);
    QFETCH(qreal, expected);
    QFETCH(QString, warning);
    GameItemScene s;
    QVERIFY(s.load(particle("")));
    auto *p = s.find<ParticleItem>("particle");
    // Starting from 0.5 tells a refused value from one clamped to 0 or 1.
    QVERIFY(p->setProperty(property, 0.5));
    // A regular expression may match a part of the warning, while a plain string would have to
    // equal all of it. escape() makes the characters of the text literal.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    p->setProperty(property, alpha);
    QVERIFY(qAbs(p->property(property).toReal() - expected) < 0.01);
}

void tst_ParticleItem::textureIsFoundBesideTheFileOrTheDocument()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("effect.json"));
    QVERIFY(QFile::copy(m_effects, path));

    GameItemScene beside;
    QVERIFY(beside.load(particle("fileName: \"" + fileUrl(m_effects) + "\"")));
    QCOMPARE(beside.find<ParticleItem>("particle")->textureFileName(),
             QUrl::fromLocalFile(QFINDTESTDATA("data/particles/spark.png")));

    // No texture beside the copy: the name is taken relative to the document.
    GameItemScene document;
    // Just the URL matters here: the test creates neither Scene.qml nor a spark.png beside it, and
    // the name is still resolved against the document.
    const QUrl documentUrl = QUrl::fromLocalFile(dir.filePath(QStringLiteral("qml/Scene.qml")));
    QVERIFY(document.load(particle("fileName: \"" + fileUrl(path) + "\""), documentUrl));
    QCOMPARE(document.find<ParticleItem>("particle")->textureFileName(),
             QUrl::fromLocalFile(dir.filePath(QStringLiteral("qml/spark.png"))));
}

void tst_ParticleItem::propertyListReadsBack()
{
    GameItemScene s;
    QVERIFY(s.load(
            particle("x: 12; y: -3.5; maxParticles: 200; particleLifespan: 4;"
                     "speed: 1.2345678; gravity: Qt.point(0.5, -98);"
                     "startColor: Qt.rgba(1, 0.5, 0, 0.25); emitterType: ParticleBase.Radius;"
                     "positionType: ParticleBase.Relative; rotationStart: 10;"
                     "rotationStartVariance: 1; rotationEnd: 270; rotationEndVariance: 2;"
                     "blendFuncSource: ParticleBase.GL_SRC_ALPHA;"
                     "textureFileName: \"file:///textures/a&b.png\";"
                     "sourcePositionVariance: Qt.point(7, 8); tangentialAcceleration: 1e-7")));
    auto *p = s.find<ParticleItem>("particle");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("effect.plist"));
    p->saveAsPList(QUrl::fromLocalFile(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.at(0), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(lines.at(1).startsWith("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\""));
    QCOMPARE(lines.at(2), QByteArray("<plist version=\"1.0\">"));
    QCOMPARE(lines.at(3), QByteArray("<dict>"));
    QCOMPARE(lines.at(4), QByteArray("<key>angle</key>"));
    QCOMPARE(lines.at(5), QByteArray("<real>0</real>"));

    const QList<QPair<QString, PListEntry>> entries = readPList(path);
    QCOMPARE(entries.size(), 55);
    QHash<QString, PListEntry> byKey;
    QString previous;
    for (const auto &entry : entries) {
        // Strictly rising keys prove both the sorted order and that no key is repeated. The empty
        // string at the start sorts before the first key.
        QVERIFY2(previous < entry.first, qPrintable(entry.first));
        previous = entry.first;
        byKey.insert(entry.first, entry.second);
    }
    // A missing key or another element type gives the text not real, so the comparison fails with
    // a readable message.
    const auto real = [&](const char *key) {
        const PListEntry entry = byKey.value(QLatin1String(key));
        return entry.type == QLatin1String("real") ? entry.text : QStringLiteral("not real");
    };
    QCOMPARE(real("maxParticles"), QStringLiteral("200"));
    // Derived, as the QML does not set it: 200 / 4 = 50.
    QCOMPARE(real("emissionRate"), QStringLiteral("50"));
    QCOMPARE(real("particleLifespan"), QStringLiteral("4"));
    // Reals are written with six significant digits, so 1.2345678 loses its last places.
    QCOMPARE(real("speed"), QStringLiteral("1.23457"));
    QCOMPARE(real("tangentialAcceleration"), QStringLiteral("1e-07"));
    QCOMPARE(real("sourcePositionx"), QStringLiteral("12"));
    QCOMPARE(real("sourcePositiony"), QStringLiteral("-3.5"));
    QCOMPARE(real("sourcePositionVariancex"), QStringLiteral("7"));
    QCOMPARE(real("sourcePositionVariancey"), QStringLiteral("8"));
    QCOMPARE(real("gravityx"), QStringLiteral("0.5"));
    QCOMPARE(real("gravityy"), QStringLiteral("-98"));
    QCOMPARE(real("startColorRed"), QStringLiteral("1"));
    QCOMPARE(real("startColorBlue"), QStringLiteral("0"));
    // QColor rounds 0.25 to its integer steps, so more digits may follow; the first four
    // characters are enough.
    QCOMPARE(real("startColorAlpha").left(4), QStringLiteral("0.25"));
    QCOMPARE(real("emitterType"), QStringLiteral("1"));
    QCOMPARE(real("positionType"), QStringLiteral("1"));
    QCOMPARE(real("rotationStart"), QStringLiteral("10"));
    QCOMPARE(real("rotationStartVariance"), QStringLiteral("1"));
    QCOMPARE(real("rotationEnd"), QStringLiteral("270"));
    QCOMPARE(real("rotationEndVariance"), QStringLiteral("2"));
    QCOMPARE(byKey.value("blendFuncSource").type, QStringLiteral("integer"));
    QCOMPARE(byKey.value("blendFuncSource").text, QStringLiteral("770"));
    // The QML above sets no destination factor, so this is the default.
    QCOMPARE(byKey.value("blendFuncDestination").text, QStringLiteral("771"));
    QCOMPARE(byKey.value("textureFileName").type, QStringLiteral("string"));
    // The directory is left out. The ampersand has to be escaped in the XML to come back like
    // this.
    QCOMPARE(byKey.value("textureFileName").text, QStringLiteral("a&b.png"));
    // The type is checked as well, because value() returns an entry with empty strings for an
    // absent key.
    QCOMPARE(byKey.value("textureImageData").type, QStringLiteral("string"));
    QCOMPARE(byKey.value("textureImageData").text, QString());
}

void tst_ParticleItem::fileNamingAFileIsNotFollowed()
{
    GameItemScene s;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("the key fileName in a particle file is ignored"));
    QVERIFY(s.load(particle("fileName: \"" + fileUrl(m_selfReference) + "\"")));
    auto *p = s.find<ParticleItem>("particle");
    // The other keys of the file still apply, and fileName keeps the URL given in QML.
    QCOMPARE(p->speed(), 3.0);
    QCOMPARE(p->fileName(), QUrl::fromLocalFile(m_selfReference));
}

void tst_ParticleItem::unreadableFileAppliesNothing()
{
    GameItemScene s;
    QVERIFY(s.load(particle("speed: 2")));
    auto *p = s.find<ParticleItem>("particle");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Can't parse stringData file"));
    // A failed load changes nothing: speed keeps its 2 and maxParticles its default of 0.
    p->setFileName(QUrl::fromLocalFile(QStringLiteral("/nonexistent/effect.json")));
    QCOMPARE(p->speed(), 2.0);
    QCOMPARE(p->maxParticles(), 0);
}

// stopEmitter() is a function that the QML object itself declares. stopLivingParticles() must call
// it and also end running, with one signal.
void tst_ParticleItem::stopLivingParticlesCallsTheEmitter()
{
    GameItemScene s;
    QVERIFY(s.load(particle("autoStart: true; property bool emitterStopped: false;"
                            "function stopEmitter() { emitterStopped = true }")));
    auto *p = s.find<ParticleItem>("particle");
    QVERIFY(p->running());
    QSignalSpy running(p, &ParticleItem::runningChanged);
    p->stopLivingParticles();
    QVERIFY(!p->running());
    QCOMPARE(running.count(), 1);
    QCOMPARE(running.at(0).at(0).toBool(), false);
    QVERIFY(p->property("emitterStopped").toBool());
}

// This engine has no system context property. Creation still succeeds with a warning, but the
// file's values are not applied, so speed stays 0, and saveAsPList() creates no file.
void tst_ParticleItem::withoutSystemNoFileIsApplied()
{
    GameItemScene registration; // registers the types
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import Zento 3.0\n" + particle("fileName: \"" + fileUrl(m_effects) + "\""),
                      QUrl());
    QTest::ignoreMessage(QtWarningMsg,
                         "[ParticleItem] WARNING: System Context Property was not found!");
    QScopedPointer<QObject> root(component.create());
    auto *p = qobject_cast<ParticleItem *>(root.data());
    QVERIFY(p);
    QCOMPARE(p->speed(), 0.0);
    QTemporaryDir dir;
    p->saveAsPList(QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.plist"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.plist"))));
}

QTEST_MAIN(tst_ParticleItem)
#include "tst_particleitem.moc"
