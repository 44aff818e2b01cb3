#ifndef DIFFENGINE_H
#define DIFFENGINE_H

#include "model/objectdiff.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVector>

class ComparisonModel;
class Match;
class ComponentMap;
class QQmlComponent;

namespace QQmlJS {
class SimpleReaderNode;
} // namespace QQmlJS

// Compares the old and the new object of every changed match and writes what differs into
// the model's diff lists: objects added, removed, moved or retyped, properties, signals,
// functions, imports, and the live components whose content is to be created anew. Changes
// neither the texts, the nodes nor the running objects. GUI thread only.
class DiffEngine
{
public:
    DiffEngine(const ComponentMap *components, ComparisonModel *model);

    // Appends the diffs of the model's changed matches, visited file by file in document order,
    // to the model's (empty) diff lists. The component map of the match engine must be built.
    void calculateDiff();

private:
    Q_DISABLE_COPY(DiffEngine)

    // The match that stands for the object a live component creates. Kept over reloads while
    // the component lives and its match is one of the model's.
    struct ComponentMatch
    {
        QPointer<QQmlComponent> component;
        Match *match = nullptr;
        QString autoId;
    };

    // The parents of the old and the new node last compared in a calculateDiff().
    struct ParentPair
    {
        const QQmlJS::SimpleReaderNode *left = nullptr;
        const QQmlJS::SimpleReaderNode *right = nullptr;
        bool differ = false;
        bool known = false;
    };

    QVector<Match *> changedMatchesInDocumentOrder() const;
    QString parentId(const Match &match, const QQmlJS::SimpleReaderNode &node);
    bool parentsDiffer(const Match &match, const QQmlJS::SimpleReaderNode &left,
                       const QQmlJS::SimpleReaderNode &right, ParentPair *lastParents);
    // Whether the children that stay among the default-property children of the parent stand
    // in another order than before.
    bool keptChildrenReordered(const Match &parent);
    void forgetStaleComponentMatches();
    void markForUpdate(QQmlComponent *component);
    void addObjectDiff(ObjectDiff::DiffKind kind, Match *match);

    void calculateObjectDiffs(Match *match, ParentPair *lastParents);
    void calculatePropertyDiffs(Match *match);
    void calculateSignalDiffs(Match *match);
    void calculateComponentDiffs(Match *match, bool checkSource);
    void checkInlineComponentUsers(const Match &match) const;
    void checkInlineComponentRetyped(const Match &match) const;
    void calculateFunctionDiffs(Match *match);
    void calculateImportDiffs(Match *match);
    void calculateComponentUpdates();
    // The component that the holder of object declares or holds is made anew from the new
    // text of object.
    void addComponentDiff(Match *holder, const QQmlJS::SimpleReaderNode &object);

    const ComponentMap *m_components;
    ComparisonModel *m_model;
    // Keyed by address: a guarded pointer as key would change its value when the component
    // dies. The entry's guard tells when it has.
    QHash<QQmlComponent *, ComponentMatch> m_componentMatches;
    QVector<QQmlComponent *> m_componentsToUpdate; // in the order they were marked
    QSet<QQmlComponent *> m_markedComponents;
    QHash<const Match *, bool> m_reorderedParents; // in the current calculateDiff()
};

#endif // DIFFENGINE_H
