#ifndef COMPARISONMODEL_H
#define COMPARISONMODEL_H

#include "model/componentdiff.h"
#include "model/functiondiff.h"
#include "model/importdiff.h"
#include "model/objectdiff.h"
#include "model/propertydiff.h"
#include "model/signaldiff.h"
#include "runtime/propertykey.h"
#include "runtime/utils.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMultiMap>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtCore/QVector>

class Change;
class Match;
class QQmlContext;

// The store of the hot reload engine: the matches of every matched file, and for the current
// reload the diffs, the changes, the contexts created and the values of live properties that
// changes have overridden. Not thread-safe; its owner serialises all access.
class ComparisonModel
{
public:
    ComparisonModel();
    ~ComparisonModel();

    void storeProperty(const QQmlProperty &property);
    void restoreProperty(QObject *object, const QQmlProperty &property);

    void deleteAll(bool all);
    void deleteAllMatchesFor(const QUrl &fileUrl);
    // Takes the matches of the file out of the model, as deleteAllMatchesFor does, and hands
    // them to the caller to delete, in the order of the file.
    QVector<Match *> takeAllMatchesFor(const QUrl &fileUrl);

    // Matches keep what they read from their nodes (Match::ids) for the reload of one serial.
    // A new serial, at the start and the end of every reload and when a file's matches are
    // replaced, drops all of it.
    quint64 reloadSerial() const { return m_reloadSerial; }
    void renewReloadSerial() { ++m_reloadSerial; }

    QString documentDirectory;
    QMultiMap<QUrl, Match *> matchesByFile; // owned
    QMap<QString, Match *> matchesByAutoId;
    QSet<Match *> changedMatches;
    // The two long lists of a reload hold their records in one block: a QList would allocate
    // each record on its own, records being larger than a pointer.
    QVector<ObjectDiff> objectDiffs;
    QVector<PropertyDiff> propertyDiffs;
    QList<SignalDiff> signalDiffs;
    QList<ComponentDiff> componentDiffs;
    QList<FunctionDiff> functionDiffs;
    QList<ImportDiff> importDiffs;
    QList<Match *> listModelDiffs; // ListModels whose elements changed, each once
    QList<Change *> changes; // owned
    QMap<QUrl, QString> fileHeaders;
    QSet<QPointer<QQmlContext>> createdContexts;
    // For each file, the names that the code a reload leaves running uses, each with the
    // matches whose code uses it (KeptCode); read when first asked for in a reload.
    QHash<QUrl, QHash<QString, QVector<const Match *>>> keptCodeNames;
    QMap<PropertyKey, QVariant> storedValues;

private:
    Q_DISABLE_COPY(ComparisonModel)

    void removeStoredValue(QMap<PropertyKey, QVariant>::iterator it);
    void dropValuesOfDestroyedObjects();

    quint64 m_reloadSerial = 1;
};

#endif // COMPARISONMODEL_H
