#ifndef KEYEDMODELROLES_H
#define KEYEDMODELROLES_H

#include <QtCore/QScopedPointer>

class KeyedModelWatch;
class QObject;

// A keyed list model (JsonListModel) makes its roles from the first records it is given and
// keeps them for every later source, as running code expects of it. A fresh start makes them
// from the records the saved files give: after a save gives a running model records with other
// fields, its rows would lack roles that the fresh start's delegates read. While a
// KeyedModelRoles lives it notes the keyed models under the live root whose source is written,
// by a change or by a binding that reads what a change wrote. GUI thread only.
class KeyedModelRoles
{
public:
    explicit KeyedModelRoles(QObject *liveRoot);
    ~KeyedModelRoles();
    KeyedModelRoles(const KeyedModelRoles &) = delete;
    KeyedModelRoles &operator=(const KeyedModelRoles &) = delete;

    // After each change: throws hot_reload_exception, a reason to reload in full, when a model
    // whose source was written since holds records whose roles a fresh start makes otherwise
    // than the model has them. Records with no fields change nothing: they show no row.
    void check() const;

private:
    QScopedPointer<KeyedModelWatch> m_watch;
};

#endif // KEYEDMODELROLES_H
