#include "model/comparisonmodel.h"

#include "engine/functions.h"
#include "log/hotreloadlogging.h"
#include "model/change.h"
#include "model/match.h"

#include <QtCore/QVector>
#include <QtQml/QQmlContext>

#include <utility>

namespace {

QQmlAbstractBinding *storedBinding(const QVariant &value)
{
    if (Utils::getActualType(value) != Functions::bindingValueType())
        return nullptr;
    return Functions::bindingOf(value);
}

} // namespace

ComparisonModel::ComparisonModel() = default;

ComparisonModel::~ComparisonModel()
{
    deleteAll(true);
}

void ComparisonModel::storeProperty(const QQmlProperty &property)
{
    dropValuesOfDestroyedObjects();

    QVariant value;
    if (QQmlAbstractBinding *binding = Utils::getPropertyBinding(property)) {
        value = Functions::bindingValue(Functions::holdBinding(binding));
        qCDebug(logHR) << "Binding exists, store for re-enabling.";
    } else {
        value = property.read();
        qCDebug(logHR) << "Store old value for re-using:" << value;
    }

    const PropertyKey key(property);
    const auto it = storedValues.find(key);
    if (it != storedValues.end())
        removeStoredValue(it);
    storedValues.insert(key, value);
}

void ComparisonModel::restoreProperty(QObject *object, const QQmlProperty &property)
{
    dropValuesOfDestroyedObjects();

    const auto it = storedValues.find(PropertyKey(property));
    if (it == storedValues.end()) {
        qCDebug(logHR) << "No stored value to restore for property " << property.name();
        Utils::writePropertyDefaultValue(object, property);
        return;
    }

    const QVariant value = it.value();
    storedValues.erase(it);
    if (QQmlAbstractBinding *binding = storedBinding(value)) {
        qCDebug(logHR) << "Restore overridden property binding.";
        Utils::addPropertyBinding(property, binding);
        Functions::releaseBinding(binding);
    } else {
        qCDebug(logHR) << "Restore overridden property value:" << value;
        Utils::writeProperty(property, value);
    }
}

void ComparisonModel::deleteAll(bool all)
{
    renewReloadSerial();
    changedMatches.clear();
    // Released, not only emptied: a large reload leaves no large blocks behind.
    objectDiffs = QVector<ObjectDiff>();
    propertyDiffs = QVector<PropertyDiff>();
    signalDiffs.clear();
    componentDiffs.clear();
    functionDiffs.clear();
    importDiffs.clear();
    listModelDiffs.clear();
    // Emptied before the changes are deleted, so that no deleted change stays listed.
    const QList<Change *> owned = std::exchange(changes, QList<Change *>());
    qDeleteAll(owned);
    keptCodeNames.clear();
    // The contexts of the objects that hot reloads made stay known while they live: the ids
    // that a later save gives objects inside them go to the file's context above them.
    for (auto it = createdContexts.begin(); it != createdContexts.end();) {
        if (all || it->isNull())
            it = createdContexts.erase(it);
        else
            ++it;
    }

    if (all) {
        qDeleteAll(matchesByFile);
        matchesByFile.clear();
        matchesByAutoId.clear();
        for (const QVariant &value : qAsConst(storedValues))
            Functions::releaseBinding(storedBinding(value));
        storedValues.clear();
    } else {
        dropValuesOfDestroyedObjects();
    }
}

void ComparisonModel::deleteAllMatchesFor(const QUrl &fileUrl)
{
    // Deleted in the order of the file's matches, not the set's: the matches free the objects'
    // nodes, which then go in about the order they were made, near each other in memory.
    qDeleteAll(takeAllMatchesFor(fileUrl));
}

QVector<Match *> ComparisonModel::takeAllMatchesFor(const QUrl &fileUrl)
{
    keptCodeNames.remove(fileUrl);
    renewReloadSerial();
    QVector<Match *> removedInOrder;
    auto it = matchesByFile.find(fileUrl);
    while (it != matchesByFile.end() && it.key() == fileUrl) {
        removedInOrder.append(it.value());
        changedMatches.remove(it.value());
        it = matchesByFile.erase(it);
    }
    if (removedInOrder.isEmpty())
        return removedInOrder;

    const QSet<Match *> removed(removedInOrder.cbegin(), removedInOrder.cend());
    for (auto autoId = matchesByAutoId.begin(); autoId != matchesByAutoId.end();) {
        if (removed.contains(autoId.value()))
            autoId = matchesByAutoId.erase(autoId);
        else
            ++autoId;
    }
    return removedInOrder;
}

void ComparisonModel::removeStoredValue(QMap<PropertyKey, QVariant>::iterator it)
{
    Functions::releaseBinding(storedBinding(it.value()));
    storedValues.erase(it);
}

// An object that is destroyed can leave its address to a new object; values stored for the
// old one must not be restored to the new one.
void ComparisonModel::dropValuesOfDestroyedObjects()
{
    for (auto it = storedValues.begin(); it != storedValues.end();) {
        if (it.key().isAlive()) {
            ++it;
        } else {
            Functions::releaseBinding(storedBinding(it.value()));
            it = storedValues.erase(it);
        }
    }
}
