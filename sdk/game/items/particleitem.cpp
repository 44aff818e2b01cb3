/*
 * Stores the settings of a particle effect, fills them from a JSON file and can write them out as
 * a property list. The effect settings go through assign whether the write comes from QML or from
 * the file, and m_loading tells the two apart. Names recorded in m_explicitlySet decide whether a
 * file value is taken. Loading needs the System object, which componentComplete looks up, so a
 * file name given earlier is only stored and its file is read on completion, before autoStart is
 * considered.
 */
#include "particleitem.h"

#include "orvixfileutils.h"
#include "particlepropertylist.h"
#include "system.h"

#include <QtCore/qdebug.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlinfo.h>

#include <cmath>

namespace {
// A default-constructed QColor is invalid and has alpha 1; this one is valid and has alpha 0.
const QColor NoColor = QColor::fromRgbF(0, 0, 0, 0);

// "x,y" with exactly one comma and two numbers; anything else is the origin.
QPointF pointFromText(const QString &text)
{
    // "1.5,2" gives the point (1.5, 2). "5" splits into one part and "1,2,3" into three, so both
    // give the origin.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return QPointF();
    // Both parts are converted before the result is chosen, so "3,abc" gives the origin and not a
    // half-read (3, 0).
    bool xIsNumber = false;
    bool yIsNumber = false;
    const qreal x = parts.at(0).toDouble(&xIsNumber);
    const qreal y = parts.at(1).toDouble(&yIsNumber);
    return xIsNumber && yIsNumber ? QPointF(x, y) : QPointF();
}
} // namespace

// Only the colours are set here; the other members take their defaults from the class. Nothing set
// here is recorded as explicit, so a file can replace it.
ParticleItem::ParticleItem(QQuickItem *parent)
    : QQuickItem(parent)
    , m_startColor(NoColor)
    , m_startColorVariance(NoColor)
    , m_finishColor(NoColor)
    , m_finishColorVariance(NoColor)
{
}

// Outside loading every set name counts as explicitly set; while a file is applied, an
// explicitly set name refuses the file's value.
bool ParticleItem::isSetAllowed(const QString &name)
{
    // A value taken from a file is not recorded itself, so a later file can replace it.
    if (m_loading)
        return !m_explicitlySet.contains(name);
    // Recorded even if the new value equals the current one: writing speed 0 from QML on a fresh
    // item changes nothing, yet a file's speed is refused afterwards.
    m_explicitlySet.insert(name);
    return true;
}

// Common path of the setters: ask for permission, compare, store, signal. It returns true only if
// the value was stored, which tells setMaxParticles and setParticleLifespan to recompute the rate.
template<typename T>
bool ParticleItem::assign(const char *name, T &member, const T &value,
                          void (ParticleItem::*signal)())
{
    // isSetAllowed has to stand on the left of ||. On the right, an equal value would skip it and
    // the explicit setting would go unrecorded.
    if (!isSetAllowed(QLatin1String(name)) || member == value)
        return false;
    // Stored before the signal, so a handler that reads the property gets the new value.
    member = value;
    emit(this->*signal)();
    return true;
}

// color is a copy, so nothing changes until setColor stores it. The write is recorded under the
// colour's name, such as startColor, so an alpha set from QML protects the whole colour from the
// file.
void ParticleItem::setAlpha(QColor color, qreal alpha,
                            void (ParticleItem::*setColor)(const QColor &),
                            void (ParticleItem::*signal)())
{
    // NaN has to be caught first: it fails both comparisons below and would reach the clamp
    // without a warning. Infinite values are dropped here too, not clamped.
    if (!std::isfinite(alpha)) {
        qmlWarning(this) << "ParticleBase ignores the colour alpha " << alpha
                         << "; it must be a number from 0 to 1.";
        return;
    }
    // 1.5 is stored as 1 and -0.2 as 0, each with this warning.
    if (alpha < 0 || alpha > 1)
        qmlWarning(this) << "ParticleBase takes the colour alpha " << alpha << " as "
                         << qBound<qreal>(0, alpha, 1) << "; it must be from 0 to 1.";
    color.setAlphaF(qBound<qreal>(0, alpha, 1));
    (this->*setColor)(color);
    emit(this->*signal)();
}

// The name passed to assign is the entry in m_explicitlySet, so each setter needs its own.
// emissionRate is also looked up in updateEmissionRate and angle in applyFileValue, and the
// spelling must match there.
void ParticleItem::setGravity(const QPointF &gravity)
{
    assign("gravity", m_gravity, gravity, &ParticleItem::gravityChanged);
}

void ParticleItem::setSpeed(qreal speed)
{
    assign("speed", m_speed, speed, &ParticleItem::speedChanged);
}

void ParticleItem::setSpeedVariance(qreal speedVariance)
{
    assign("speedVariance", m_speedVariance, speedVariance, &ParticleItem::speedVarianceChanged);
}

void ParticleItem::setRadialAcceleration(qreal radialAcceleration)
{
    assign("radialAcceleration", m_radialAcceleration, radialAcceleration,
           &ParticleItem::radialAccelerationChanged);
}

void ParticleItem::setRadialAccelVariance(qreal radialAccelVariance)
{
    assign("radialAccelVariance", m_radialAccelVariance, radialAccelVariance,
           &ParticleItem::radialAccelVarianceChanged);
}

void ParticleItem::setTangentialAcceleration(qreal tangentialAcceleration)
{
    assign("tangentialAcceleration", m_tangentialAcceleration, tangentialAcceleration,
           &ParticleItem::tangentialAccelerationChanged);
}

void ParticleItem::setTangentialAccelVariance(qreal tangentialAccelVariance)
{
    assign("tangentialAccelVariance", m_tangentialAccelVariance, tangentialAccelVariance,
           &ParticleItem::tangentialAccelVarianceChanged);
}

void ParticleItem::setRotatePerSecond(qreal rotatePerSecond)
{
    assign("rotatePerSecond", m_rotatePerSecond, rotatePerSecond,
           &ParticleItem::rotatePerSecondChanged);
}

void ParticleItem::setRotatePerSecondVariance(qreal rotatePerSecondVariance)
{
    assign("rotatePerSecondVariance", m_rotatePerSecondVariance, rotatePerSecondVariance,
           &ParticleItem::rotatePerSecondVarianceChanged);
}

void ParticleItem::setMinRadius(qreal minRadius)
{
    assign("minRadius", m_minRadius, minRadius, &ParticleItem::minRadiusChanged);
}

void ParticleItem::setMinRadiusVariance(qreal minRadiusVariance)
{
    assign("minRadiusVariance", m_minRadiusVariance, minRadiusVariance,
           &ParticleItem::minRadiusVarianceChanged);
}

void ParticleItem::setMaxRadius(qreal maxRadius)
{
    assign("maxRadius", m_maxRadius, maxRadius, &ParticleItem::maxRadiusChanged);
}

void ParticleItem::setMaxRadiusVariance(qreal maxRadiusVariance)
{
    assign("maxRadiusVariance", m_maxRadiusVariance, maxRadiusVariance,
           &ParticleItem::maxRadiusVarianceChanged);
}

// A write from QML pins the rate: updateEmissionRate finds the name recorded and leaves the value
// alone from then on.
void ParticleItem::setEmissionRate(qreal emissionRate)
{
    assign("emissionRate", m_emissionRate, emissionRate, &ParticleItem::emissionRateChanged);
}

void ParticleItem::setParticleLifespanVariance(qreal particleLifespanVariance)
{
    assign("particleLifespanVariance", m_particleLifespanVariance, particleLifespanVariance,
           &ParticleItem::particleLifespanVarianceChanged);
}

void ParticleItem::setDuration(qreal duration)
{
    assign("duration", m_duration, duration, &ParticleItem::durationChanged);
}

void ParticleItem::setBlendFuncSource(int blendFuncSource)
{
    assign("blendFuncSource", m_blendFuncSource, blendFuncSource,
           &ParticleItem::blendFuncSourceChanged);
}

void ParticleItem::setBlendFuncDestination(int blendFuncDestination)
{
    assign("blendFuncDestination", m_blendFuncDestination, blendFuncDestination,
           &ParticleItem::blendFuncDestinationChanged);
}

void ParticleItem::setStartColor(const QColor &startColor)
{
    assign("startColor", m_startColor, startColor, &ParticleItem::startColorChanged);
}

void ParticleItem::setStartColorVariance(const QColor &startColorVariance)
{
    assign("startColorVariance", m_startColorVariance, startColorVariance,
           &ParticleItem::startColorVarianceChanged);
}

void ParticleItem::setFinishColor(const QColor &finishColor)
{
    assign("finishColor", m_finishColor, finishColor, &ParticleItem::finishColorChanged);
}

void ParticleItem::setFinishColorVariance(const QColor &finishColorVariance)
{
    assign("finishColorVariance", m_finishColorVariance, finishColorVariance,
           &ParticleItem::finishColorVarianceChanged);
}

void ParticleItem::setStartParticleSize(qreal startParticleSize)
{
    assign("startParticleSize", m_startParticleSize, startParticleSize,
           &ParticleItem::startParticleSizeChanged);
}

void ParticleItem::setStartParticleSizeVariance(qreal startParticleSizeVariance)
{
    assign("startParticleSizeVariance", m_startParticleSizeVariance, startParticleSizeVariance,
           &ParticleItem::startParticleSizeVarianceChanged);
}

void ParticleItem::setFinishParticleSize(qreal finishParticleSize)
{
    assign("finishParticleSize", m_finishParticleSize, finishParticleSize,
           &ParticleItem::finishParticleSizeChanged);
}

void ParticleItem::setFinishParticleSizeVariance(qreal finishParticleSizeVariance)
{
    assign("finishParticleSizeVariance", m_finishParticleSizeVariance, finishParticleSizeVariance,
           &ParticleItem::finishParticleSizeVarianceChanged);
}

void ParticleItem::setSourcePositionVariance(const QPointF &sourcePositionVariance)
{
    assign("sourcePositionVariance", m_sourcePositionVariance, sourcePositionVariance,
           &ParticleItem::sourcePositionVarianceChanged);
}

// An angle written from QML blocks both the angle and the rotation key of a file.
void ParticleItem::setAngle(qreal angle)
{
    assign("angle", m_angle, angle, &ParticleItem::angleChanged);
}

void ParticleItem::setAngleVariance(qreal angleVariance)
{
    assign("angleVariance", m_angleVariance, angleVariance, &ParticleItem::angleVarianceChanged);
}

void ParticleItem::setRotationStart(qreal rotationStart)
{
    assign("rotationStart", m_rotationStart, rotationStart, &ParticleItem::rotationStartChanged);
}

void ParticleItem::setRotationStartVariance(qreal rotationStartVariance)
{
    assign("rotationStartVariance", m_rotationStartVariance, rotationStartVariance,
           &ParticleItem::rotationStartVarianceChanged);
}

void ParticleItem::setRotationEnd(qreal rotationEnd)
{
    assign("rotationEnd", m_rotationEnd, rotationEnd, &ParticleItem::rotationEndChanged);
}

void ParticleItem::setRotationEndVariance(qreal rotationEndVariance)
{
    assign("rotationEndVariance", m_rotationEndVariance, rotationEndVariance,
           &ParticleItem::rotationEndVarianceChanged);
}

void ParticleItem::setTextureFileName(const QUrl &textureFileName)
{
    assign("textureFileName", m_textureFileName, textureFileName,
           &ParticleItem::textureFileNameChanged);
}

void ParticleItem::setPositionType(int positionType)
{
    assign("positionType", m_positionType, positionType, &ParticleItem::positionTypeChanged);
}

void ParticleItem::setEmitterType(int emitterType)
{
    assign("emitterType", m_emitterType, emitterType, &ParticleItem::emitterTypeChanged);
}

// If a file holds both startColor and startColorAlpha, key order applies the colour first, so this
// alpha replaces the colour's own and is not overwritten by it.
void ParticleItem::setStartColorAlpha(qreal alpha)
{
    setAlpha(m_startColor, alpha, &ParticleItem::setStartColor,
             &ParticleItem::startColorAlphaChanged);
}

void ParticleItem::setStartColorVarianceAlpha(qreal alpha)
{
    setAlpha(m_startColorVariance, alpha, &ParticleItem::setStartColorVariance,
             &ParticleItem::startColorVarianceAlphaChanged);
}

void ParticleItem::setFinishColorAlpha(qreal alpha)
{
    setAlpha(m_finishColor, alpha, &ParticleItem::setFinishColor,
             &ParticleItem::finishColorAlphaChanged);
}

void ParticleItem::setFinishColorVarianceAlpha(qreal alpha)
{
    setAlpha(m_finishColorVariance, alpha, &ParticleItem::setFinishColorVariance,
             &ParticleItem::finishColorVarianceAlphaChanged);
}

// A refused or equal value leaves the rate alone, as assign then returns false.
void ParticleItem::setMaxParticles(int maxParticles)
{
    if (assign("maxParticles", m_maxParticles, maxParticles, &ParticleItem::maxParticlesChanged))
        updateEmissionRate();
}

void ParticleItem::setParticleLifespan(qreal particleLifespan)
{
    if (assign("particleLifespan", m_particleLifespan, particleLifespan,
               &ParticleItem::particleLifespanChanged))
        updateEmissionRate();
}

// The emission rate follows maxParticles / particleLifespan unless it was set explicitly.
// Following them is no explicit setting of its own, and no lifespan means no emission.
void ParticleItem::updateEmissionRate()
{
    if (isExplicitlySet(QStringLiteral("emissionRate")))
        return;
    // The lifespan is a qreal, so the division is in floating point: 50 particles over 0.8 give
    // 62.5.
    const qreal rate = m_particleLifespan != 0 ? m_maxParticles / m_particleLifespan : 0;
    if (m_emissionRate == rate)
        return;
    // Written straight to the member. Outside a load, setEmissionRate would record the name as
    // explicit, and the rate would stop following its two inputs.
    m_emissionRate = rate;
    emit emissionRateChanged();
}

void ParticleItem::setFileName(const QUrl &fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    // Does nothing until componentComplete has found the System object. Settings that a new file
    // does not name stay as they were. The signal comes after the load, so its handlers see the
    // file's values.
    createParticlesFromFile();
    emit fileNameChanged();
}

void ParticleItem::setAutoStart(bool autoStart)
{
    if (m_autoStart == autoStart)
        return;
    m_autoStart = autoStart;
    emit autoStartChanged();
}

void ParticleItem::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged(running);
}

void ParticleItem::stopLivingParticles()
{
    // running turns false before stopEmitter is called. That method is looked up by name because
    // this class does not declare it; a type built on this one can supply it, and without one the
    // call fails at run time.
    setRunning(false);
    QMetaObject::invokeMethod(this, "stopEmitter");
}

void ParticleItem::componentComplete()
{
    QQuickItem::componentComplete();
    if (QQmlContext *context = qmlContext(this)) {
        // The cast gives null both for a missing property and for an object of another class, so
        // both end in the warning below.
        m_system = qobject_cast<System *>(context->engine()
                                                  ->rootContext()
                                                  ->contextProperty(QStringLiteral("system"))
                                                  .value<QObject *>());
    }
    if (!m_system)
        qWarning("[ParticleItem] WARNING: System Context Property was not found!");
    else if (!m_fileName.isEmpty())
        createParticlesFromFile();
    // Read after the load, because a file may itself set autoStart, and so that handlers of
    // runningChanged find the effect's values in place.
    if (m_autoStart)
        start();
}

void ParticleItem::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // Called for its record only. During a load m_loading is set, so a setX from the file records
    // nothing. A change of size alone records neither name.
    if (newGeometry.x() != oldGeometry.x())
        isSetAllowed(QStringLiteral("x"));
    if (newGeometry.y() != oldGeometry.y())
        isSetAllowed(QStringLiteral("y"));
}

void ParticleItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    // A recorded rotation keeps a file from setting angle; see applyFileValue.
    if (change == ItemRotationHasChanged)
        isSetAllowed(QStringLiteral("rotation"));
    QQuickItem::itemChange(change, value);
}

void ParticleItem::createParticlesFromFile()
{
    if (!m_system)
        return;
    // Has to be set before the first value is applied and cleared after the last. Unset, file
    // values would be recorded as explicit; left set, later writes from QML would not be.
    m_loading = true;
    // The outer map holds effects by key, so {"fire": {"speed": 5}} gives speed 5. first() must
    // not be called on an empty map, hence the test; an entry that is not a map turns into an
    // empty effect and applies nothing.
    const QVariantMap file = System::parse(OrvixFileUtils::readFile(m_fileName.toString()));
    // The first effect in key order; further effects of the same file are ignored.
    const QVariantMap effect = file.isEmpty() ? QVariantMap() : file.first().toMap();
    for (auto it = effect.cbegin(); it != effect.cend(); ++it)
        applyFileValue(it.key(), it.value());
    m_loading = false;
}

void ParticleItem::applyFileValue(const QString &key, const QVariant &value)
{
    if (key == QLatin1String("textureFileName")) {
        // The path is tried beside the particle file first and taken only if that file exists.
        // Otherwise it is resolved against this item, with no further test.
        const QString path = value.toString();
        const QUrl besideFile = OrvixFileUtils::getPathUrl(path, m_fileName);
        if (OrvixFileUtils::existsFile(OrvixFileUtils::stripSchemeFromUrl(besideFile)))
            setTextureFileName(besideFile);
        else
            setTextureFileName(OrvixFileUtils::getPathUrl(path, static_cast<QObject *>(this)));
    } else if (key == QLatin1String("gravity")) {
        // The file gives a point as text such as "0,-9.8". QVariant has no conversion from a
        // string to QPointF, so the generic branch at the end could not store it.
        setGravity(pointFromText(value.toString()));
    } else if (key == QLatin1String("sourcePositionVariance")) {
        setSourcePositionVariance(pointFromText(value.toString()));
    } else if (key == QLatin1String("rotation") || key == QLatin1String("angle")) {
        // Both keys fill angle, and the item's own rotation is left alone: rotation 90 gives angle
        // 90. If a file has both, rotation comes later in key order and wins.
        if (!isExplicitlySet(QStringLiteral("rotation"))
            && !isExplicitlySet(QStringLiteral("angle")))
            setAngle(value.toReal());
    } else if (key == QLatin1String("x")) {
        // setX belongs to QQuickItem and does not ask isSetAllowed, so the test has to be made
        // here.
        if (!isExplicitlySet(key))
            setX(value.toReal());
    } else if (key == QLatin1String("y")) {
        if (!isExplicitlySet(key))
            setY(value.toReal());
    } else if (key == QLatin1String("fileName")) {
        // A file naming a file would apply files within files, without end for itself.
        qWarning() << "[ParticleItem] WARNING: the key fileName in a particle file is ignored:"
                   << m_fileName.toString();
    } else {
        // Calls the property's WRITE method, so setters built on assign still refuse names set
        // explicitly. A key that matches no property becomes a dynamic property and leaves the
        // settings unchanged.
        QObject::setProperty(key.toUtf8().constData(), value);
    }
}

void ParticleItem::saveAsPList(const QUrl &file)
{
    // m_system is null until completion, so an earlier call writes nothing.
    if (!m_system || file.isEmpty())
        return;
    // The text is made from this item, not from the loaded file, so values set in QML count as
    // well.
    OrvixFileUtils::writeFile(file.toString(), ParticlePropertyList::text(*this));
}
