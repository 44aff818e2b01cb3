#ifndef MODELTESTER_H
#define MODELTESTER_H

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

// "ModelTester { model: ... }" (import ZentoTest 1.0): watches a model with Qt's model tester,
// whose failures fail the running test.
class ModelTester : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel)

public:
    using QObject::QObject;
    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model);

private:
    QPointer<QAbstractItemModel> m_model;
};

#endif // MODELTESTER_H
