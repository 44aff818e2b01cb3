/*
 * Builds the text of an XML property list from the settings of one particle item. A small writer
 * starts with the document header, appends one key and value per call to a single string, and adds
 * the closing tags when finished. The order of the calls is therefore the order of the entries in
 * the result. Nothing is written to disk here; the caller gets the text.
 */
#include "particlepropertylist.h"

#include "particleitem.h"

#include <QtCore/qfileinfo.h>

namespace {
class Writer
{
public:
    Writer()
    {
        m_text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                "<plist version=\"1.0\">\n"
                                "<dict>\n");
    }

    // Six significant digits are kept: 0.1234567 is written as 0.123457, and 1234567 as
    // 1.23457e+06. QString::number() ignores the locale, so the decimal separator is a point on
    // every system.
    void real(const QByteArray &key, qreal value)
    {
        entry(key, QStringLiteral("<real>%1</real>").arg(QString::number(value, 'g', 6)));
    }
    // Whole numbers inside real tags, as the format's readers expect them.
    void wholeReal(const QByteArray &key, int value)
    {
        entry(key, QStringLiteral("<real>%1</real>").arg(value));
    }
    void integer(const QByteArray &key, int value)
    {
        entry(key, QStringLiteral("<integer>%1</integer>").arg(value));
    }
    void string(const QByteArray &key, const QString &value)
    {
        // Escaping keeps characters such as an ampersand or an angle bracket in the value from
        // breaking the XML.
        entry(key, QStringLiteral("<string>%1</string>").arg(value.toHtmlEscaped()));
    }
    void color(const QByteArray &key, const QColor &value)
    {
        // One colour becomes four entries with channels from 0 to 1, so startColor gives
        // startColorAlpha, startColorBlue, startColorGreen and startColorRed. Alphabetical
        // suffixes keep the key order.
        real(key + "Alpha", value.alphaF());
        real(key + "Blue", value.blueF());
        real(key + "Green", value.greenF());
        real(key + "Red", value.redF());
    }
    void point(const QByteArray &key, const QPointF &value)
    {
        // The suffix is lower case, so gravity is written as gravityx and gravityy.
        real(key + 'x', value.x());
        real(key + 'y', value.y());
    }
    // The value must already be a complete, escaped XML element, because it is inserted as it is.
    void entry(const QByteArray &key, const QString &value)
    {
        // Both placeholders are filled by one arg() call. With two chained calls, a percent sign
        // followed by a digit in the first inserted text could be taken for a placeholder by the
        // second.
        m_text += QStringLiteral("<key>%1</key>\n%2\n").arg(QLatin1String(key), value);
    }

    // Leaves m_text unclosed and returns a closed copy.
    QString finish() { return m_text + QLatin1String("</dict>\n</plist>\n"); }

private:
    QString m_text;
};
} // namespace

QString ParticlePropertyList::text(const ParticleItem &item)
{
    Writer w;
    w.real("angle", item.angle());
    w.real("angleVariance", item.angleVariance());
    w.integer("blendFuncDestination", item.blendFuncDestination());
    w.integer("blendFuncSource", item.blendFuncSource());
    w.real("duration", item.duration());
    // The emission rate, position type and rotations are written too, so that every setting
    // survives writing and reading back.
    w.real("emissionRate", item.emissionRate());
    w.wholeReal("emitterType", item.emitterType());
    w.color("finishColor", item.finishColor());
    w.color("finishColorVariance", item.finishColorVariance());
    w.real("finishParticleSize", item.finishParticleSize());
    w.real("finishParticleSizeVariance", item.finishParticleSizeVariance());
    w.point("gravity", item.gravity());
    w.wholeReal("maxParticles", item.maxParticles());
    w.real("maxRadius", item.maxRadius());
    w.real("maxRadiusVariance", item.maxRadiusVariance());
    w.real("minRadius", item.minRadius());
    w.real("minRadiusVariance", item.minRadiusVariance());
    w.real("particleLifespan", item.particleLifespan());
    w.real("particleLifespanVariance", item.particleLifespanVariance());
    w.wholeReal("positionType", item.positionType());
    w.real("radialAccelVariance", item.radialAccelVariance());
    w.real("radialAcceleration", item.radialAcceleration());
    w.real("rotatePerSecond", item.rotatePerSecond());
    w.real("rotatePerSecondVariance", item.rotatePerSecondVariance());
    w.real("rotationEnd", item.rotationEnd());
    w.real("rotationEndVariance", item.rotationEndVariance());
    w.real("rotationStart", item.rotationStart());
    w.real("rotationStartVariance", item.rotationStartVariance());
    // Upper case sorts before lower case, which puts the Variance keys ahead of sourcePositionx
    // and sourcePositiony.
    w.point("sourcePositionVariance", item.sourcePositionVariance());
    // The source position is the item's own x and y, so moving the item changes the written
    // effect.
    w.real("sourcePositionx", item.x());
    w.real("sourcePositiony", item.y());
    w.real("speed", item.speed());
    w.real("speedVariance", item.speedVariance());
    w.color("startColor", item.startColor());
    w.color("startColorVariance", item.startColorVariance());
    w.real("startParticleSize", item.startParticleSize());
    w.real("startParticleSizeVariance", item.startParticleSizeVariance());
    w.real("tangentialAccelVariance", item.tangentialAccelVariance());
    w.real("tangentialAcceleration", item.tangentialAcceleration());
    // Only the last part of the path is kept: /effects/star.png becomes star.png, so the directory
    // is lost.
    w.string("textureFileName", QFileInfo(item.textureFileName().path()).fileName());
    // Calls entry() directly because the value already carries its tags.
    w.entry("textureImageData", QStringLiteral("<string></string>"));
    return w.finish();
}
