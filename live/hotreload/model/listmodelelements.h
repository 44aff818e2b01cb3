#ifndef LISTMODELELEMENTS_H
#define LISTMODELELEMENTS_H

class Match;

namespace QQmlJS {
class SimpleReaderNode;
} // namespace QQmlJS

// The ListModel declarations of a document and their ListElement rows, as the text names them
// (with or without a module qualifier).
class ListModelElements
{
public:
    static bool isListModel(const QQmlJS::SimpleReaderNode *node);
    // Whether node is a ListElement of a ListModel, or one nested in such an element's list.
    static bool isElement(const QQmlJS::SimpleReaderNode &node);
    // The match of the ListModel that holds the element of the match; null when the match is
    // no element of a ListModel.
    static Match *modelOf(const Match *match);
};

#endif // LISTMODELELEMENTS_H
