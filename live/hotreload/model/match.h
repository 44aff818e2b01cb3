#ifndef MATCH_H
#define MATCH_H

#include "model/objectdiff.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

class ComparisonModel;

// The pairing of one object of the old text of a file with the object of the new text that
// replaces it. A match with only a left node stands for a removed object, one with only a
// right node for a new object. The ComparisonModel owns every match; matches refer to each
// other by plain pointers.
class Match
{
public:
    Match(const QUrl &url, ComparisonModel *model);

    void setSuperMatch(Match *superMatch);

    // The identity under which the live object created from the node is looked up.
    QString idForNode(QQmlJS::SimpleReaderNode *node) const;
    // Those of the match's own nodes are taken once in a reload of the model.
    QStringList ids(QQmlJS::SimpleReaderNode *node) const;
    // The type name under which other documents use the file, for the root match only.
    QString fileReference() const;

    QString toString() const;

    QSharedPointer<QQmlJS::SimpleReaderNode> leftNode; // old object
    QSharedPointer<QQmlJS::SimpleReaderNode> rightNode; // new object
    QList<Match *> subMatches; // not owned
    Match *superMatch = nullptr;
    QUrl url;
    ComparisonModel *model = nullptr;
    // What the diff engine found for this object in the current reload.
    ObjectDiff objectDiff;

private:
    Q_DISABLE_COPY(Match)

    QStringList idsOf(QQmlJS::SimpleReaderNode *node) const;

    // The ids of a node as taken in the model's reload of that serial (0: not taken).
    struct TakenIds
    {
        QStringList ids;
        quint64 serial = 0;
    };
    mutable TakenIds m_leftIds;
    mutable TakenIds m_rightIds;
};

#endif // MATCH_H
