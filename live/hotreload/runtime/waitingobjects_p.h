#ifndef WAITINGOBJECTS_P_H
#define WAITINGOBJECTS_P_H

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVector>

#include <functional>

class QObject;

// The made objects that the walk of a tree does not reach yet, under the tops their way up
// ends at (objects without a holder or a parent item): they are looked at again only once such
// a top is placed, or destroyed, not walked up at every look. For a runtime index.
class WaitingObjects
{
public:
    using Tops = QVarLengthArray<QObject *, 2>;
    // What a top is, which tells how it can be placed: asked once, as its class stays.
    enum class TopKind : quint8 { Object, Item, Graphics };
    using IsPlaced = std::function<bool(QObject *top, TopKind kind)>;
    // Which tops a look looks at: all of them, or the young ones (those that came lately), which
    // a batch also ages. Most tops are placed soon after they come (the items a view makes
    // before it places them); the others mostly wait for good (the objects a view keeps beside
    // its items), and are looked at again only when all are.
    enum class Look { All, Young, YoungAging };

    bool isEmpty() const { return m_under.isEmpty(); }
    // The object waits under the tops.
    void wait(QObject *object, const Tops &tops);
    // The object waits no more.
    void stopWaiting(QObject *object);
    // The objects that waited under the top, which waits no more (it is gone: they may hang
    // elsewhere by now).
    QVector<QObject *> takeUnder(QObject *top);
    // The objects that waited under tops placed by now, which wait no more.
    QVector<QObject *> takePlaced(Look look, const IsPlaced &isPlaced);
    // How many objects and tops are noted, for tests.
    int entries() const;

private:
    static TopKind topKind(QObject *top);

    struct Waiting
    {
        QSet<QObject *> members;
        TopKind kind;
    };
    QHash<QObject *, Waiting> m_under;
    QHash<QObject *, Tops> m_tops; // of each waiting object
    // The young tops, with how many batches they are still looked at in.
    QVector<QPair<QObject *, int>> m_youngTops;
};

#endif // WAITINGOBJECTS_P_H
