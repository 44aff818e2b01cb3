#ifndef BINDINGCHANGE_H
#define BINDINGCHANGE_H

#include "model/change.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QQmlContext;

// Installs a binding, a signal handler or an alias property on the live objects, or removes a
// binding or handler.
class BindingChange final : public Change
{
    Q_GADGET
public:
    enum BindingChangeKind { ADD = 0, REMOVE = 1 };
    Q_ENUM(BindingChangeKind)

    explicit BindingChange(Match *match);

    bool isRootChange() const override;
    int priority() const override;
    void apply(QObject *liveRoot) const override;
    QDebug debug(QDebug debug) const override;
    int sourceLine() const override;

    QString name;
    QQmlJS::PropertyDefinition oldDefinition;
    QQmlJS::PropertyDefinition newDefinition;
    BindingChangeKind kind = ADD;

private:
    // Declares the property or alias of the new definition on the object.
    void declareMember(QObject *object, QQmlContext *context) const;
    bool retargetsAlias() const;
    int targetType(QQmlContext *context) const;
};

#endif // BINDINGCHANGE_H
