#ifndef CODEREACH_H
#define CODEREACH_H

#include "engine/qmlengineaccesshandles.h"

#include <QtCore/QBitArray>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVector>

class QObject;
class QQmlEngine;

// Which bindings run code that may reach a member of the given names. Code reaches a member
// by its name: a binding's code names it, or names a function whose document or script names
// it, and so on through functions calling functions. A compiled document or script keeps the
// names its code uses in its string table, so a binding whose unit names none of them, nor a
// function of a unit that does, cannot read or call the member; a binding whose code is not
// known is taken to reach it.
namespace CodeReach {

// For each binding, whether it may reach a member of one of the names. The units looked at are
// those of the bindings, those that made the objects or declare their members, the documents
// the engine has loaded and the scripts all those import.
QBitArray reaching(QQmlEngine *engine, const QSet<QString> &names,
                   const QVector<QQmlAbstractBinding *> &bindings,
                   const QVector<QObject *> &objects);

} // namespace CodeReach

#endif // CODEREACH_H
