/*
 * Offers step timings to QML from two sources: most are read from the library world on demand,
 * while synchronize and emitSignals return what was last stored through their setters. The
 * properties have no change signal, so a QML binding is not evaluated again after a step; a reader
 * has to ask anew.
 */
#ifndef BOX2DPROFILE_H
#define BOX2DPROFILE_H

#include <QtCore/qobject.h>

class b2World;

// Timings of the last step of a world, in milliseconds.
class Box2DProfile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float step READ step CONSTANT)
    Q_PROPERTY(float collide READ collide CONSTANT)
    Q_PROPERTY(float solve READ solve CONSTANT)
    Q_PROPERTY(float solveInit READ solveInit CONSTANT)
    Q_PROPERTY(float solveVelocity READ solveVelocity CONSTANT)
    Q_PROPERTY(float solvePosition READ solvePosition CONSTANT)
    Q_PROPERTY(float broadphase READ broadphase CONSTANT)
    Q_PROPERTY(float solveTOI READ solveTOI CONSTANT)
    Q_PROPERTY(float synchronize READ synchronize CONSTANT)
    Q_PROPERTY(float emitSignals READ emitSignals CONSTANT)
public:
    explicit Box2DProfile(b2World *world, QObject *parent = nullptr);

    float step() const;
    float collide() const;
    float solve() const;
    float solveInit() const;
    float solveVelocity() const;
    float solvePosition() const;
    float broadphase() const;
    float solveTOI() const;
    float synchronize() const { return m_synchronize; }
    float emitSignals() const { return m_emitSignals; }

    void setSynchronize(float ms) { m_synchronize = ms; }
    void setEmitSignals(float ms) { m_emitSignals = ms; }

private:
    // Kept as a plain pointer and not deleted here, so it must stay valid for as long as timings
    // are read.
    b2World *m_world;
    // Stays 0 until setSynchronize is called.
    float m_synchronize = 0;
    float m_emitSignals = 0;
};

#endif // BOX2DPROFILE_H
