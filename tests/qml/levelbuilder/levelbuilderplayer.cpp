/*
 * Plays a level editor game through synthetic mouse events and finds its pieces by asking the
 * entity manager. attach() has to succeed first, since the other methods work on the pointers it
 * stores. A drag is split into dragFromButton() and release(), so a caller can examine the held
 * block through draggedPiece() in between.
 */
#include "levelbuilderplayer.h"

#include <visualtree.h>

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

namespace {

// The finger is this far below the centre of the block it drags.
const QPointF fingerOffset(0, 70);

// Calls the manager's method by name, with QVariant for argument and result as QML functions take
// them. Hidden items stay in the list; pieces() filters them out.
QList<QQuickItem *> entitiesOfType(QObject *manager, const char *type)
{
    QVariant result;
    QMetaObject::invokeMethod(manager, "getEntityArrayByType", Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, QString::fromLatin1(type)));
    QList<QQuickItem *> entities;
    for (const QVariant &entry : result.toList()) {
        if (auto *item = entry.value<QQuickItem *>())
            entities << item;
    }
    return entities;
}

} // namespace

bool LevelBuilderPlayer::attach(QQuickWindow *window, QObject *entityManager)
{
    m_window = window;
    m_manager = entityManager;
    m_scene = window ? window->property("activeScene").value<QQuickItem *>() : nullptr;
    m_level = m_scene ? m_scene->findChild<QQuickItem *>(QStringLiteral("level")) : nullptr;
    return m_manager && m_level;
}

QList<QQuickItem *> LevelBuilderPlayer::pieces(const char *type) const
{
    QList<QQuickItem *> visible;
    for (QQuickItem *item : entitiesOfType(m_manager, type)) {
        if (item->isVisible())
            visible << item;
    }
    return visible;
}

QQuickItem *LevelBuilderPlayer::pieceAt(const char *type, QPointF position) const
{
    for (QQuickItem *piece : pieces(type)) {
        // QPointF compares with a small tolerance, so this needs the piece's resting position, not
        // the nearby point where it was dropped.
        if (piece->position() == position)
            return piece;
    }
    return nullptr;
}

QQuickItem *LevelBuilderPlayer::draggedPiece(const char *type) const
{
    for (QQuickItem *item : entitiesOfType(m_manager, type)) {
        if (item->property("entityState").toString() == QLatin1String("entityDragged"))
            return item;
    }
    return nullptr;
}

QPoint LevelBuilderPlayer::inWindow(QPointF levelPoint) const
{
    return m_level->mapToScene(levelPoint).toPoint();
}

QPoint LevelBuilderPlayer::centreOf(const char *objectName) const
{
    QQuickItem *item = findVisualItem(m_scene, QLatin1String(objectName));
    // A missing item gives (0, 0), which looks the same as a real point in the window's corner.
    return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint()
                : QPoint();
}

void LevelBuilderPlayer::dragFromButton(QPointF levelPoint) const
{
    const QPoint button = centreOf("buildBlock");
    // The offset is added in level units before mapping, so it scales with the level: for (190,
    // 98) the finger goes to level point (190, 168).
    const QPoint finger = inWindow(levelPoint + fingerOffset);
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, button);
    QTest::mouseMove(m_window, (button + finger) / 2);
    QTest::mouseMove(m_window, finger);
    // Keeps the event loop running with the button still held.
    QTest::qWait(150);
}

void LevelBuilderPlayer::release(QPointF levelPoint) const
{
    // Sends no move first, so the point should be the one given to dragFromButton().
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier,
                        inWindow(levelPoint + fingerOffset));
}
