#ifndef KEYEDMODELROLES_P_H
#define KEYEDMODELROLES_P_H

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVector>

// Notes the models whose source signals a change.
class KeyedModelWatch : public QObject
{
    Q_OBJECT
public:
    QVector<QPointer<QObject>> written;

public Q_SLOTS:
    void sourceWritten();
};

#endif // KEYEDMODELROLES_P_H
