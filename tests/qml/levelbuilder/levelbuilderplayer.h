#ifndef LEVELBUILDERPLAYER_H
#define LEVELBUILDERPLAYER_H

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>

class QObject;
class QQuickItem;
class QQuickWindow;

// A player at the catalogue's Level Builder in its window: finds its pieces and buttons and
// drags new blocks out of the build button with the mouse.
class LevelBuilderPlayer
{
public:
    // The game in the window; false when the window holds no Level Builder.
    bool attach(QQuickWindow *window, QObject *entityManager);

    QQuickWindow *window() const { return m_window; }
    QQuickItem *scene() const { return m_scene; }
    QQuickItem *level() const { return m_level; }
    QObject *entityManager() const { return m_manager; }

    // The visible pieces of a type (the build buttons' hidden ones left out).
    QList<QQuickItem *> pieces(const char *type) const;
    QQuickItem *pieceAt(const char *type, QPointF position) const;
    // The piece of the type that is being dragged, if any.
    QQuickItem *draggedPiece(const char *type) const;
    // The point of the window over the given point of the level.
    QPoint inWindow(QPointF levelPoint) const;
    // The centre of an item of the scene, found by its object name, in the window.
    QPoint centreOf(const char *objectName) const;
    // Drags a new block out of its button so that the block's centre comes to rest over the
    // given point of the level (the finger is 70 below it), and waits for the physics world to
    // test the place before it lets go.
    void dragFromButton(QPointF levelPoint) const;
    // Lets go of the block dragged to the given point of the level.
    void release(QPointF levelPoint) const;

private:
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_scene = nullptr;
    QQuickItem *m_level = nullptr;
    QObject *m_manager = nullptr;
};

#endif // LEVELBUILDERPLAYER_H
