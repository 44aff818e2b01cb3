#ifndef KEYEDMODELROLES_H
#define KEYEDMODELROLES_H

class QQmlProperty;

// A keyed list model (JsonListModel) makes its roles from the first records it is given and
// keeps them for every later source, as running code expects of it. A fresh start makes them
// from the records the saved file gives: after a save writes records with other fields, the
// running model would lack roles that the fresh start's delegates read.
namespace KeyedModelRoles {
// Throws hot_reload_exception, a reason to reload in full, when property is the source of a
// keyed list model that now holds records whose roles a fresh start makes otherwise than the
// model has them. Records with no fields change nothing: they show no row.
void check(const QQmlProperty &property);
} // namespace KeyedModelRoles

#endif // KEYEDMODELROLES_H
