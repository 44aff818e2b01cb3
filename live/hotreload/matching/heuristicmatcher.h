#ifndef HEURISTICMATCHER_H
#define HEURISTICMATCHER_H

#include "matching/siblingpairing.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMultiMap>
#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

class ComparisonModel;
class Match;

// One matching run over one file. Objects of the old and the new text are paired when they
// have the same key. An old object's key is the path of type names, bound property names and
// ordinals among siblings of the same type and bound property, from the root; States that
// both texts name alike are keyed by their names. Under paired objects, the new siblings of
// one type and bound property take the keys of the old ones that they pair with by id, by
// content or by position (SiblingPairing); the others get keys no old object has. Every
// matched new object gets the auto ids of its old counterpart; the engine queues the text
// replacements.
class HeuristicMatcher
{
public:
    HeuristicMatcher(const QUrl &url, const QSharedPointer<QQmlJS::SimpleReaderNode> &oldRoot,
                     const QSharedPointer<QQmlJS::SimpleReaderNode> &newRoot,
                     ComparisonModel *model, QList<QPair<QString, QString>> *replacements);

    void matchNodes();
    // Lists the matches of the new objects under their element auto ids, in the order of the
    // text: once the new nodes hold the ids that the stored text gives them.
    void indexAutoIds();

    // ROOT for the root; else the parent's key, the bound property, ":", the type name and
    // the ordinal, for example ROOT:Rectangle2x:Behavior1. A State named with one of the
    // paired names, once among its siblings, has its name in quotes for the ordinal:
    // ROOTstates:State0'big'.
    static QString idForNode(const QSharedPointer<QQmlJS::SimpleReaderNode> &node,
                             const QSet<QString> &pairedStateNames = QSet<QString>());

    void matchRight(const QSharedPointer<QQmlJS::SimpleReaderNode> &node, Match *superMatch);
    void matchLeft(const QSharedPointer<QQmlJS::SimpleReaderNode> &node, Match *superMatch);

private:
    void matchRight(const QSharedPointer<QQmlJS::SimpleReaderNode> &node, const QString &key,
                    Match *superMatch);
    void matchLeft(const QSharedPointer<QQmlJS::SimpleReaderNode> &node, const QString &key,
                   Match *superMatch);
    void pairChildren(const QQmlJS::SimpleReaderNode &oldNode,
                      const QQmlJS::SimpleReaderNode &newNode, const QString &key);
    Match *createMatch(Match *superMatch);
    void indexAutoIds(Match *match);

    QUrl m_url;
    // The definitions of the new text to replace by old ones (new value, old value).
    QList<QPair<QString, QString>> *m_replacements;
    QSharedPointer<QQmlJS::SimpleReaderNode> m_oldRoot;
    QSharedPointer<QQmlJS::SimpleReaderNode> m_newRoot;
    QHash<QString, Match *> m_matchesByKey;
    Match *m_newRootMatch = nullptr;
    ComparisonModel *m_model;
    QMultiMap<QUrl, Match *>::iterator m_fileMatches; // the latest inserted for the url
    bool m_hasFileMatches = false;
    // The names that both texts give a State.
    QSet<QString> m_pairedStateNames;
    SiblingPairing m_pairing;
    // The keys of the children of the objects paired with each other, by object.
    QHash<const QQmlJS::SimpleReaderNode *, QStringList> m_newChildKeys;
    QHash<const QQmlJS::SimpleReaderNode *, QStringList> m_oldChildKeys;
};

#endif // HEURISTICMATCHER_H
