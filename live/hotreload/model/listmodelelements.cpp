/*
 * Recognises ListModel and ListElement nodes by type name, climbing parent nodes to confirm an
 * element and superMatch links to find its model.
 */
#include "model/listmodelelements.h"

#include "model/match.h"
#include "reader/qmljssimplereader.h"

using QQmlJS::SimpleReaderNode;

namespace {

// The type name without the namespace it may be written with.
bool isType(const QString &name, QLatin1String type)
{
    // The character before the suffix must be a dot: M.ListModel passes, MyListModel does not.
    return name == type
            || (name.endsWith(type) && name.size() > type.size()
                && name.at(name.size() - type.size() - 1) == QLatin1Char('.'));
}

} // namespace

bool ListModelElements::isListModel(const SimpleReaderNode *node)
{
    return node && isType(node->name(), QLatin1String("ListModel"));
}

bool ListModelElements::isElement(const SimpleReaderNode &node)
{
    if (!isType(node.name(), QLatin1String("ListElement")))
        return false;
    const SimpleReaderNode *parent = node.parentNode();
    // Nested rows climb parent by parent until a ListModel or another type ends the recursion.
    return parent && (isListModel(parent) || isElement(*parent));
}

Match *ListModelElements::modelOf(const Match *match)
{
    // The new node decides when there is one; the old node serves for removed elements.
    const SimpleReaderNode *node
            = match->rightNode ? match->rightNode.data() : match->leftNode.data();
    if (!node || !isElement(*node))
        return nullptr;
    for (Match *holder = match->superMatch; holder; holder = holder->superMatch) {
        if (isListModel(holder->rightNode.data()) || isListModel(holder->leftNode.data()))
            return holder;
    }
    return nullptr;
}
