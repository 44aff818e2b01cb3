#ifndef QSJSONLISTMODEL_H
#define QSJSONLISTMODEL_H

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvector.h>
#include <QtQml/qjsvalue.h>

#include <functional>

#include "jsonrecords.h"
#include "keyedlistdiff.h"

class SlottedRows;

// A list model over an array of JSON records (QML "JsonListModel").
//
// Each new `source` is patched into the model by the records' `keyField`: removed and inserted
// records are announced as runs, changed ones as runs of changed rows, and moved ones with the
// fewest moves, records next to each other in both orders moving together, so views keep their
// delegates with their records. Where a view could not follow that many steps fast, records
// that move in many places are announced as one layout change, and records that come and go in
// many places as a reset, as are changed roles. The roles are the `fields`, or the keys of the
// first record when no fields are given. Without a key field, records are paired by position.
class QSJsonListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QJSValue source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString keyField READ keyField WRITE setKeyField NOTIFY keyFieldChanged)
    Q_PROPERTY(QStringList fields READ fields WRITE setFields NOTIFY fieldsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit QSJsonListModel(QObject *parent = nullptr);

    QJSValue source() const { return m_source; }
    void setSource(const QJSValue &source);
    QString keyField() const { return m_keyField; }
    void setKeyField(const QString &keyField);
    QStringList fields() const { return m_fields; }
    void setFields(const QStringList &fields);
    int count() const;

    // The record at `row`, or undefined when there is none.
    Q_INVOKABLE QVariant get(int row) const;
    // The row of the first record with `key`, -1 when there is none.
    Q_INVOKABLE int indexOf(const QString &key) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void keyFieldChanged();
    void fieldsChanged();
    void countChanged();

private:
    // The key of `record`, `keyRole` being the key field's index among the roles or -1.
    // A record of one of the model's record lists.
    struct RecordAt
    {
        const JsonRecords *records;
        int record;
    };

    QString keyOf(const JsonRecords &records, int record, int keyRole) const;
    // Keys `records` by the key field, their roles being `roles`.
    void keyRecords(JsonRecords *records, const QStringList &roles) const;
    void reset(const QStringList &roles, JsonRecords records);
    void patch(JsonRecords records);
    // Announces the patch step by step: removals, moves one by one, insertions.
    void announceMoves(const QVector<int> &oldToNew, const QVector<int> &newToOld,
                       const QVector<bool> &stays);
    // Announces the patch as removals, one layout change and insertions.
    void announceLayout(const QVector<int> &oldToNew, const QVector<int> &newToOld);
    // The slot of each old record, or its index where `oldSlot` is empty.
    void removeUnpaired(const QVector<int> &oldToNew, const QVector<int> &oldSlot);
    // Announces each move of a record that does not stay.
    void moveIntoOrder(const QVector<int> &newToOld, const QVector<bool> &stays,
                       const QVector<int> &oldSlot, const QVector<int> &newSlot);
    // Moves every record at once into the slot of its new place, announced as one layout change.
    void rearrange(const QVector<int> &oldToNew, const QVector<int> &newToOld);
    // The slot of each new record, or its index where `newSlot` is empty.
    void insertNew(const QVector<int> &newToOld, const QVector<int> &newSlot);
    // The record at a row, also while a patch runs and the rows are held in slots.
    RecordAt recordAt(int row) const;
    // Announces the rows whose values differ from those of their `old` records.
    void updateChanged(const JsonRecords &old, const QVector<int> &newToOld, int affordable);

    // While it lives, the model announces a reset or a patch to its views.
    class Announcing
    {
    public:
        explicit Announcing(QSJsonListModel *model)
            : m_model(model)
        {
            m_model->m_announcing = true;
        }
        ~Announcing() { m_model->m_announcing = false; }

    private:
        Q_DISABLE_COPY(Announcing)
        QSJsonListModel *m_model;
    };
    // Keeps a change that a handler asks for while steps are announced, for when they end;
    // false when none are.
    bool deferWhileAnnouncing(std::function<void()> change);
    // Makes the changes kept meanwhile, in turn.
    void runDeferred();

    QJSValue m_source;
    QString m_keyField;
    QStringList m_fields;
    QStringList m_roles;
    JsonRecords m_records;
    // The rows while a patch announces its steps; null otherwise.
    SlottedRows *m_patchRows = nullptr;
    // The records before and after the patch; the rows' entries name them in this order.
    const JsonRecords *m_patchOld = nullptr;
    const JsonRecords *m_patchNew = nullptr;
    bool m_announcing = false;
    QVector<std::function<void()>> m_deferred;
};

#endif // QSJSONLISTMODEL_H
