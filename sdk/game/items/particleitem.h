/*
 * Presents the parameters of a particle emitter as QML properties, with enums for the coded ones.
 * An effect setting pairs a field with a getter, a setter and a change signal, while the four
 * alpha settings have no field and work on a colour. The private part decides precedence:
 * m_loading marks writes that come from a file, and m_explicitlySet holds the names such writes
 * must leave alone. m_system has to be found before a file can be read or saved. The class holds
 * state and does no drawing of its own.
 */
#ifndef PARTICLEITEM_H
#define PARTICLEITEM_H

#include <QtCore/qpointer.h>
#include <QtCore/qset.h>
#include <QtCore/qurl.h>
#include <QtGui/qcolor.h>
#include <QtQuick/qquickitem.h>

// A forward declaration suffices for the QPointer; the source file includes the full type for its
// cast and its call of System::parse.
class System;

// The settings of a particle effect in the common particle-designer model, read from a JSON
// particle file and written as an XML property list. A value set from QML (or a position or
// rotation given to the item) is never overwritten by the file, whatever arrives first.
class ParticleItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QPointF gravity READ gravity WRITE setGravity NOTIFY gravityChanged)
    Q_PROPERTY(qreal speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(qreal speedVariance READ speedVariance WRITE setSpeedVariance NOTIFY
                       speedVarianceChanged)
    Q_PROPERTY(qreal radialAcceleration READ radialAcceleration WRITE setRadialAcceleration NOTIFY
                       radialAccelerationChanged)
    Q_PROPERTY(qreal radialAccelVariance READ radialAccelVariance WRITE setRadialAccelVariance
                       NOTIFY radialAccelVarianceChanged)
    Q_PROPERTY(qreal tangentialAcceleration READ tangentialAcceleration WRITE
                       setTangentialAcceleration NOTIFY tangentialAccelerationChanged)
    Q_PROPERTY(qreal tangentialAccelVariance READ tangentialAccelVariance WRITE
                       setTangentialAccelVariance NOTIFY tangentialAccelVarianceChanged)
    Q_PROPERTY(qreal rotatePerSecond READ rotatePerSecond WRITE setRotatePerSecond NOTIFY
                       rotatePerSecondChanged)
    Q_PROPERTY(qreal rotatePerSecondVariance READ rotatePerSecondVariance WRITE
                       setRotatePerSecondVariance NOTIFY rotatePerSecondVarianceChanged)
    Q_PROPERTY(qreal minRadius READ minRadius WRITE setMinRadius NOTIFY minRadiusChanged)
    Q_PROPERTY(qreal minRadiusVariance READ minRadiusVariance WRITE setMinRadiusVariance NOTIFY
                       minRadiusVarianceChanged)
    Q_PROPERTY(qreal maxRadius READ maxRadius WRITE setMaxRadius NOTIFY maxRadiusChanged)
    Q_PROPERTY(qreal maxRadiusVariance READ maxRadiusVariance WRITE setMaxRadiusVariance NOTIFY
                       maxRadiusVarianceChanged)
    Q_PROPERTY(
            qreal emissionRate READ emissionRate WRITE setEmissionRate NOTIFY emissionRateChanged)
    Q_PROPERTY(int maxParticles READ maxParticles WRITE setMaxParticles NOTIFY maxParticlesChanged)
    Q_PROPERTY(qreal particleLifespan READ particleLifespan WRITE setParticleLifespan NOTIFY
                       particleLifespanChanged)
    Q_PROPERTY(qreal particleLifespanVariance READ particleLifespanVariance WRITE
                       setParticleLifespanVariance NOTIFY particleLifespanVarianceChanged)
    Q_PROPERTY(qreal duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(int blendFuncSource READ blendFuncSource WRITE setBlendFuncSource NOTIFY
                       blendFuncSourceChanged)
    Q_PROPERTY(int blendFuncDestination READ blendFuncDestination WRITE setBlendFuncDestination
                       NOTIFY blendFuncDestinationChanged)
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY startColorChanged)
    Q_PROPERTY(QColor startColorVariance READ startColorVariance WRITE setStartColorVariance NOTIFY
                       startColorVarianceChanged)
    Q_PROPERTY(QColor finishColor READ finishColor WRITE setFinishColor NOTIFY finishColorChanged)
    Q_PROPERTY(QColor finishColorVariance READ finishColorVariance WRITE setFinishColorVariance
                       NOTIFY finishColorVarianceChanged)
    Q_PROPERTY(qreal startParticleSize READ startParticleSize WRITE setStartParticleSize NOTIFY
                       startParticleSizeChanged)
    Q_PROPERTY(qreal startParticleSizeVariance READ startParticleSizeVariance WRITE
                       setStartParticleSizeVariance NOTIFY startParticleSizeVarianceChanged)
    Q_PROPERTY(qreal finishParticleSize READ finishParticleSize WRITE setFinishParticleSize NOTIFY
                       finishParticleSizeChanged)
    Q_PROPERTY(qreal finishParticleSizeVariance READ finishParticleSizeVariance WRITE
                       setFinishParticleSizeVariance NOTIFY finishParticleSizeVarianceChanged)
    Q_PROPERTY(QPointF sourcePositionVariance READ sourcePositionVariance WRITE
                       setSourcePositionVariance NOTIFY sourcePositionVarianceChanged)
    Q_PROPERTY(qreal angle READ angle WRITE setAngle NOTIFY angleChanged)
    Q_PROPERTY(qreal angleVariance READ angleVariance WRITE setAngleVariance NOTIFY
                       angleVarianceChanged)
    Q_PROPERTY(qreal rotationStart READ rotationStart WRITE setRotationStart NOTIFY
                       rotationStartChanged)
    Q_PROPERTY(qreal rotationStartVariance READ rotationStartVariance WRITE setRotationStartVariance
                       NOTIFY rotationStartVarianceChanged)
    Q_PROPERTY(qreal rotationEnd READ rotationEnd WRITE setRotationEnd NOTIFY rotationEndChanged)
    Q_PROPERTY(qreal rotationEndVariance READ rotationEndVariance WRITE setRotationEndVariance
                       NOTIFY rotationEndVarianceChanged)
    Q_PROPERTY(QUrl textureFileName READ textureFileName WRITE setTextureFileName NOTIFY
                       textureFileNameChanged)
    Q_PROPERTY(int positionType READ positionType WRITE setPositionType NOTIFY positionTypeChanged)
    Q_PROPERTY(int emitterType READ emitterType WRITE setEmitterType NOTIFY emitterTypeChanged)
    Q_PROPERTY(qreal startColorAlpha READ startColorAlpha WRITE setStartColorAlpha NOTIFY
                       startColorAlphaChanged)
    Q_PROPERTY(qreal startColorVarianceAlpha READ startColorVarianceAlpha WRITE
                       setStartColorVarianceAlpha NOTIFY startColorVarianceAlphaChanged)
    Q_PROPERTY(qreal finishColorAlpha READ finishColorAlpha WRITE setFinishColorAlpha NOTIFY
                       finishColorAlphaChanged)
    Q_PROPERTY(qreal finishColorVarianceAlpha READ finishColorVarianceAlpha WRITE
                       setFinishColorVarianceAlpha NOTIFY finishColorVarianceAlphaChanged)
    Q_PROPERTY(QUrl fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(bool autoStart READ autoStart WRITE setAutoStart NOTIFY autoStartChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
public:
    // The enums are unscoped, so their values convert to the number members without a cast. Their
    // names therefore share the scope of the class, and a new enumerator must not repeat one from
    // the enums below.
    enum PositionType { Free = 0, Relative = 1, Grouped = 2 };
    // Q_ENUM lets QML use the names once the class is registered. The properties stay plain ints,
    // so a number from a particle file fits as well.
    Q_ENUM(PositionType)
    enum EmitterType { Gravity = 0, Radius = 1 };
    // Gravity the enumerator and gravity the property differ only in the capital letter; the first
    // selects a type, the second is a point.
    Q_ENUM(EmitterType)
    enum Duration { Infinite = 0 };
    // Duration 0 is the endless case and the default, so it does not mean an effect of no length.
    Q_ENUM(Duration)
    enum BlendFunction {
        // These are OpenGL's own numbers and must not be renumbered. OpenGL headers define the
        // same names as macros; with one of them included before this header, the names here would
        // turn into bare numbers and the enum would not compile.
        GL_ZERO = 0,
        GL_ONE = 1,
        // The run from here starts at 768 in decimal. JSON has no hexadecimal numbers, so a
        // particle file gives GL_SRC_ALPHA as 770 and GL_ONE_MINUS_SRC_ALPHA as 771.
        GL_SRC_COLOR = 0x0300,
        GL_ONE_MINUS_SRC_COLOR = 0x0301,
        GL_SRC_ALPHA = 0x0302,
        GL_ONE_MINUS_SRC_ALPHA = 0x0303,
        GL_DST_ALPHA = 0x0304,
        GL_ONE_MINUS_DST_ALPHA = 0x0305,
        GL_DST_COLOR = 0x0306,
        GL_ONE_MINUS_DST_COLOR = 0x0307,
        GL_SRC_ALPHA_SATURATE = 0x0308
    };
    Q_ENUM(BlendFunction)

    explicit ParticleItem(QQuickItem *parent = nullptr);

    // The getters return copies of the fields. Before the item is complete they give the defaults
    // or what was set on the item, since no file has been read by then.
    QPointF gravity() const { return m_gravity; }
    void setGravity(const QPointF &gravity);
    qreal speed() const { return m_speed; }
    void setSpeed(qreal speed);
    qreal speedVariance() const { return m_speedVariance; }
    void setSpeedVariance(qreal speedVariance);
    qreal radialAcceleration() const { return m_radialAcceleration; }
    void setRadialAcceleration(qreal radialAcceleration);
    qreal radialAccelVariance() const { return m_radialAccelVariance; }
    void setRadialAccelVariance(qreal radialAccelVariance);
    qreal tangentialAcceleration() const { return m_tangentialAcceleration; }
    void setTangentialAcceleration(qreal tangentialAcceleration);
    qreal tangentialAccelVariance() const { return m_tangentialAccelVariance; }
    void setTangentialAccelVariance(qreal tangentialAccelVariance);
    qreal rotatePerSecond() const { return m_rotatePerSecond; }
    void setRotatePerSecond(qreal rotatePerSecond);
    qreal rotatePerSecondVariance() const { return m_rotatePerSecondVariance; }
    void setRotatePerSecondVariance(qreal rotatePerSecondVariance);
    qreal minRadius() const { return m_minRadius; }
    void setMinRadius(qreal minRadius);
    qreal minRadiusVariance() const { return m_minRadiusVariance; }
    void setMinRadiusVariance(qreal minRadiusVariance);
    qreal maxRadius() const { return m_maxRadius; }
    void setMaxRadius(qreal maxRadius);
    qreal maxRadiusVariance() const { return m_maxRadiusVariance; }
    void setMaxRadiusVariance(qreal maxRadiusVariance);
    // Either a rate that was set or maxParticles / particleLifespan; the getter does not tell
    // which.
    qreal emissionRate() const { return m_emissionRate; }
    void setEmissionRate(qreal emissionRate);
    int maxParticles() const { return m_maxParticles; }
    void setMaxParticles(int maxParticles);
    qreal particleLifespan() const { return m_particleLifespan; }
    // The lifespan is also the divisor of the derived emission rate. A lifespan of 0 gives rate 0,
    // so no division by zero takes place.
    void setParticleLifespan(qreal particleLifespan);
    qreal particleLifespanVariance() const { return m_particleLifespanVariance; }
    void setParticleLifespanVariance(qreal particleLifespanVariance);
    qreal duration() const { return m_duration; }
    void setDuration(qreal duration);
    int blendFuncSource() const { return m_blendFuncSource; }
    // Stores the int as given, without comparing it with BlendFunction. The setters of the
    // destination factor, positionType and emitterType treat their enums the same way.
    void setBlendFuncSource(int blendFuncSource);
    int blendFuncDestination() const { return m_blendFuncDestination; }
    void setBlendFuncDestination(int blendFuncDestination);
    QColor startColor() const { return m_startColor; }
    void setStartColor(const QColor &startColor);
    QColor startColorVariance() const { return m_startColorVariance; }
    void setStartColorVariance(const QColor &startColorVariance);
    QColor finishColor() const { return m_finishColor; }
    void setFinishColor(const QColor &finishColor);
    QColor finishColorVariance() const { return m_finishColorVariance; }
    void setFinishColorVariance(const QColor &finishColorVariance);
    qreal startParticleSize() const { return m_startParticleSize; }
    void setStartParticleSize(qreal startParticleSize);
    qreal startParticleSizeVariance() const { return m_startParticleSizeVariance; }
    void setStartParticleSizeVariance(qreal startParticleSizeVariance);
    qreal finishParticleSize() const { return m_finishParticleSize; }
    void setFinishParticleSize(qreal finishParticleSize);
    qreal finishParticleSizeVariance() const { return m_finishParticleSizeVariance; }
    void setFinishParticleSizeVariance(qreal finishParticleSizeVariance);
    QPointF sourcePositionVariance() const { return m_sourcePositionVariance; }
    void setSourcePositionVariance(const QPointF &sourcePositionVariance);
    qreal angle() const { return m_angle; }
    void setAngle(qreal angle);
    qreal angleVariance() const { return m_angleVariance; }
    void setAngleVariance(qreal angleVariance);
    qreal rotationStart() const { return m_rotationStart; }
    void setRotationStart(qreal rotationStart);
    qreal rotationStartVariance() const { return m_rotationStartVariance; }
    void setRotationStartVariance(qreal rotationStartVariance);
    qreal rotationEnd() const { return m_rotationEnd; }
    void setRotationEnd(qreal rotationEnd);
    qreal rotationEndVariance() const { return m_rotationEndVariance; }
    void setRotationEndVariance(qreal rotationEndVariance);
    QUrl textureFileName() const { return m_textureFileName; }
    void setTextureFileName(const QUrl &textureFileName);
    int positionType() const { return m_positionType; }
    void setPositionType(int positionType);
    int emitterType() const { return m_emitterType; }
    void setEmitterType(int emitterType);
    // Read from the colour, so it follows a change of startColor. QColor keeps the channel in
    // limited precision, so a written 0.3 may read back slightly off.
    qreal startColorAlpha() const { return m_startColor.alphaF(); }
    // Takes 0 to 1; other finite numbers are clamped, and NaN or infinity is ignored. Red, green
    // and blue stay as they are.
    void setStartColorAlpha(qreal alpha);
    qreal startColorVarianceAlpha() const { return m_startColorVariance.alphaF(); }
    void setStartColorVarianceAlpha(qreal alpha);
    qreal finishColorAlpha() const { return m_finishColor.alphaF(); }
    void setFinishColorAlpha(qreal alpha);
    qreal finishColorVarianceAlpha() const { return m_finishColorVariance.alphaF(); }
    void setFinishColorVarianceAlpha(qreal alpha);

    QUrl fileName() const { return m_fileName; }
    // Setting the current name again does not reread the file.
    void setFileName(const QUrl &fileName);
    bool autoStart() const { return m_autoStart; }
    // The flag is looked at once, on completion; setting it later starts nothing.
    void setAutoStart(bool autoStart);
    bool running() const { return m_running; }
    void setRunning(bool running);

public Q_SLOTS:
    // As slots, these can be called from QML. Starting an item that already runs changes nothing
    // and raises no signal.
    void start() { setRunning(true); }
    void stop() { setRunning(false); }
    // Goes further than stop: besides clearing running, it calls stopEmitter on the item.
    void stopLivingParticles();
    // Does nothing for an empty URL or while the System object is missing. It returns no result,
    // so the caller does not learn whether a file was written.
    void saveAsPList(const QUrl &file);

Q_SIGNALS:
    // The signals of the settings take no argument, because assign and setAlpha hold them as void
    // (ParticleItem::*)(). A new setting that uses these helpers needs a signal of the same form.
    void gravityChanged();
    void speedChanged();
    void speedVarianceChanged();
    void radialAccelerationChanged();
    void radialAccelVarianceChanged();
    void tangentialAccelerationChanged();
    void tangentialAccelVarianceChanged();
    void rotatePerSecondChanged();
    void rotatePerSecondVarianceChanged();
    void minRadiusChanged();
    void minRadiusVarianceChanged();
    void maxRadiusChanged();
    void maxRadiusVarianceChanged();
    // Also raised when a change of maxParticles or particleLifespan moves the derived rate.
    void emissionRateChanged();
    void maxParticlesChanged();
    void particleLifespanChanged();
    void particleLifespanVarianceChanged();
    void durationChanged();
    void blendFuncSourceChanged();
    void blendFuncDestinationChanged();
    void startColorChanged();
    void startColorVarianceChanged();
    void finishColorChanged();
    void finishColorVarianceChanged();
    void startParticleSizeChanged();
    void startParticleSizeVarianceChanged();
    void finishParticleSizeChanged();
    void finishParticleSizeVarianceChanged();
    void sourcePositionVarianceChanged();
    void angleChanged();
    void angleVarianceChanged();
    void rotationStartChanged();
    void rotationStartVarianceChanged();
    void rotationEndChanged();
    void rotationEndVarianceChanged();
    void textureFileNameChanged();
    void positionTypeChanged();
    void emitterTypeChanged();
    // Follows the colour's own signal: a write that changes the alpha raises startColorChanged
    // first and then this one.
    void startColorAlphaChanged();
    void startColorVarianceAlphaChanged();
    void finishColorAlphaChanged();
    void finishColorVarianceAlphaChanged();

    // Comes after the file's values have been applied and have raised their own signals.
    void fileNameChanged();
    void autoStartChanged();
    // Carries the new state, so it does not fit assign, and setRunning emits it directly.
    void runningChanged(bool running);

protected:
    // The earliest point at which a file is read. Values written in QML before completion are
    // recorded as explicit by then, whatever order they came in.
    void componentComplete() override;
    // x and y belong to QQuickItem, whose setters do not pass through assign, so the item notices
    // a new position by watching its geometry. The override has to call the base, which does its
    // own work on the change.
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    // Notices a rotation of the item in the same way, since that setter is QQuickItem's too.
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // Both a question and a record: outside a load it adds the name and returns true, and during a
    // load it only looks. isExplicitlySet asks without a side effect.
    bool isSetAllowed(const QString &name);
    bool isExplicitlySet(const QString &name) const { return m_explicitlySet.contains(name); }
    // T is deduced from member and value alike, so both must have the same type; an int passed for
    // a qreal field would not compile. The body stands in the source file, which works as long as
    // only that file uses it.
    template<typename T>
    bool assign(const char *name, T &member, const T &value, void (ParticleItem::*signal)());
    // setColor and signal must belong to the same colour as the value passed in; nothing here ties
    // them together.
    void setAlpha(QColor color, qreal alpha, void (ParticleItem::*setColor)(const QColor &),
                  void (ParticleItem::*signal)());
    // Has to run after a change of maxParticles or particleLifespan. Code that writes those fields
    // directly would leave the rate stale.
    void updateEmissionRate();
    void createParticlesFromFile();
    // Expects m_loading to be true. Without it, the values it applies would be recorded as
    // explicit and later files could not replace them.
    void applyFileValue(const QString &key, const QVariant &value);

    // Starts at (0, 0), which is also what unreadable text in a file gives.
    QPointF m_gravity;
    qreal m_speed = 0;
    qreal m_speedVariance = 0;
    qreal m_radialAcceleration = 0;
    qreal m_radialAccelVariance = 0;
    qreal m_tangentialAcceleration = 0;
    qreal m_tangentialAccelVariance = 0;
    qreal m_rotatePerSecond = 0;
    qreal m_rotatePerSecondVariance = 0;
    qreal m_minRadius = 0;
    qreal m_minRadiusVariance = 0;
    qreal m_maxRadius = 0;
    qreal m_maxRadiusVariance = 0;
    // On a fresh item this stays 0 until a rate is given or both maxParticles and particleLifespan
    // are nonzero.
    qreal m_emissionRate = 0;
    int m_maxParticles = 0;
    qreal m_particleLifespan = 0;
    qreal m_particleLifespanVariance = 0;
    qreal m_duration = Infinite;
    // In OpenGL, this pair of defaults blends premultiplied colours: a source of 0.5 with alpha
    // 0.5 over 0.8 gives 0.5 + 0.8 * 0.5 = 0.9.
    int m_blendFuncSource = GL_ONE;
    int m_blendFuncDestination = GL_ONE_MINUS_SRC_ALPHA;
    // Has no initialiser here because a plain QColor would be invalid; the constructor sets all
    // four colours to transparent black.
    QColor m_startColor;
    QColor m_startColorVariance;
    QColor m_finishColor;
    QColor m_finishColorVariance;
    qreal m_startParticleSize = 0;
    qreal m_startParticleSizeVariance = 0;
    qreal m_finishParticleSize = 0;
    qreal m_finishParticleSizeVariance = 0;
    QPointF m_sourcePositionVariance;
    qreal m_angle = 0;
    qreal m_angleVariance = 0;
    qreal m_rotationStart = 0;
    qreal m_rotationStartVariance = 0;
    qreal m_rotationEnd = 0;
    qreal m_rotationEndVariance = 0;
    QUrl m_textureFileName;
    int m_positionType = Free;
    int m_emitterType = Gravity;
    // Kept even while it cannot be read yet, since componentComplete takes it from here. It is
    // also the base for a relative texture path in the file.
    QUrl m_fileName;
    bool m_autoStart = false;
    bool m_running = false;

    // Names are added and not removed, so an explicit setting holds for the life of the item.
    // Besides the names passed to assign, the set can hold x, y and rotation, which come from the
    // two change hooks.
    QSet<QString> m_explicitlySet;
    // True only while createParticlesFromFile runs. A file and QML use the same setters, and this
    // flag is what tells their writes apart.
    bool m_loading = false;
    // Null until componentComplete finds the object, and null again once that object is destroyed;
    // loading and saving then do nothing.
    QPointer<System> m_system;
};

#endif // PARTICLEITEM_H
