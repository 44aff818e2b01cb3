#ifndef COMPARISONMODEL_H
#define COMPARISONMODEL_H

#include "utils.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMultiMap>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtQml/QQmlProperty>

class Change;
class Match;
class QQmlAbstractBinding;
class QQmlContext;

// A live property as a map key: ordered by the address of its object, then by the index of
// its meta property, then by the index of the value-type property it names (font.pixelSize
// and font.bold are different keys). The address is taken when the key is made, so that the
// order of a key stays the same after its object has been destroyed.
class PropertyKey
{
public:
    explicit PropertyKey(const QQmlProperty &property);

    QQmlProperty property() const { return m_property; }
    // False once the property's object has been destroyed.
    bool isAlive() const { return m_property.object() != nullptr; }

    friend bool operator<(const PropertyKey &left, const PropertyKey &right)
    {
        if (left.m_object != right.m_object)
            return left.m_object < right.m_object;
        if (left.m_index != right.m_index)
            return left.m_index < right.m_index;
        return left.m_valueTypeIndex < right.m_valueTypeIndex;
    }

private:
    QQmlProperty m_property;
    quintptr m_object;
    int m_index;
    int m_valueTypeIndex;
};

// The store of the hot reload engine: the matches of every matched file, and for the current
// reload the changes, the contexts created and the values of live properties that changes
// have overridden. Not thread-safe; its owner serialises all access.
class ComparisonModel
{
public:
    ComparisonModel();
    ~ComparisonModel();

    void storeProperty(const QQmlProperty &property);
    void restoreProperty(QObject *object, const QQmlProperty &property);

    void deleteAll(bool all);
    void deleteAllMatchesFor(const QUrl &fileUrl);

    QString documentDirectory;
    QMultiMap<QUrl, Match *> matchesByFile; // owned
    QMap<QString, Match *> matchesByAutoId;
    QSet<Match *> changedMatches;
    QList<Change *> changes; // owned
    // The diff records of the current reload are added next to the changes with the diff engine.
    QMap<QUrl, QString> fileHeaders;
    QSet<QPointer<QQmlContext>> createdContexts;
    QMap<PropertyKey, QVariant> storedValues;

private:
    Q_DISABLE_COPY(ComparisonModel)

    void removeStoredValue(QMap<PropertyKey, QVariant>::iterator it);
    void dropValuesOfDestroyedObjects();
};

#endif // COMPARISONMODEL_H
