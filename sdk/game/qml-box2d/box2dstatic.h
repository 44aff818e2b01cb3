#ifndef BOX2DSTATIC_H
#define BOX2DSTATIC_H

#include <QtCore/qobject.h>

class Box2DWorld;
class QJSEngine;
class QQmlEngine;

// The "Box2D" singleton: the default world of the process.
class Box2DStatic : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Box2DWorld *defaultWorld READ defaultWorld WRITE setDefaultWorld)
public:
    Box2DWorld *defaultWorld() const;

    // The one instance, shared by every engine and owned by the program.
    static QObject *provider(QQmlEngine *, QJSEngine *);
    static Box2DStatic *instance();

public Q_SLOTS:
    void setDefaultWorld(Box2DWorld *currentWorld);

private:
    Box2DStatic() = default;
};

#endif // BOX2DSTATIC_H
