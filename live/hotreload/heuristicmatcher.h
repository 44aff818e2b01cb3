#ifndef HEURISTICMATCHER_H
#define HEURISTICMATCHER_H

#include "qmljssimplereader.h"

#include <QtCore/QHash>
#include <QtCore/QMultiMap>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

class ComparisonModel;
class Match;
class MatchEngine;

// One matching run over one file. Objects of the old and the new text are paired when they
// have the same key: the path of type names, bound property names and ordinals among
// siblings of the same type and bound property, from the root; States that both texts name
// alike pair by their names. Every matched new object gets the auto ids of its old
// counterpart; the engine queues the text replacements.
class HeuristicMatcher
{
public:
    HeuristicMatcher(const QUrl &url, const QSharedPointer<QQmlJS::SimpleReaderNode> &oldRoot,
                     const QSharedPointer<QQmlJS::SimpleReaderNode> &newRoot,
                     ComparisonModel *model, MatchEngine *engine);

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
    Match *createMatch(Match *superMatch);
    void indexAutoIds(Match *match);

    QUrl m_url;
    MatchEngine *m_engine;
    QSharedPointer<QQmlJS::SimpleReaderNode> m_oldRoot;
    QSharedPointer<QQmlJS::SimpleReaderNode> m_newRoot;
    QHash<QString, Match *> m_matchesByKey;
    Match *m_newRootMatch = nullptr;
    ComparisonModel *m_model;
    QMultiMap<QUrl, Match *>::iterator m_fileMatches; // the latest inserted for the url
    bool m_hasFileMatches = false;
    // The names that both texts give a State.
    QSet<QString> m_pairedStateNames;
};

#endif // HEURISTICMATCHER_H
