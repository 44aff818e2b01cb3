#ifndef OBJECTMODELROWS_H
#define OBJECTMODELROWS_H

class QObject;

namespace QQmlJS {
class SimpleReaderNode;
} // namespace QQmlJS

// The rows of an ObjectModel are the objects written in it. One that a save adds, removes or
// moves goes in, out or to its new row as the model's own insert, remove and move put it: the
// views over the model move their items and their current row with the rows, so the current row
// stays on its item and what the user typed stays in the item it was typed into. Written to the
// model's list, an added object would be appended, and a list filled again would make every view
// over it start anew. GUI thread only.
class ObjectModelRows
{
public:
    ObjectModelRows() = delete;

    // Whether holder is an ObjectModel.
    static bool isObjectModel(const QObject *holder);
    // Puts object, made from node, into holder at the row before the objects written after it.
    // False when holder is no ObjectModel.
    static bool insert(QObject *holder, QObject *object, const QQmlJS::SimpleReaderNode *node);
    // Takes object's row out of holder, before object is deleted. False when holder is no
    // ObjectModel or holds no such row.
    static bool remove(QObject *holder, QObject *object);
    // Moves object's row to the row before the objects written after node. False when holder is
    // no ObjectModel or holds no such row.
    static bool move(QObject *holder, QObject *object, const QQmlJS::SimpleReaderNode *node);
};

#endif // OBJECTMODELROWS_H
