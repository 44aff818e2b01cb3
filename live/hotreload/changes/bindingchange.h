#ifndef BINDINGCHANGE_H
#define BINDINGCHANGE_H

#include "model/change.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QQmlContext;
class QQmlProperty;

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
    Subject subject() const override;
    WrittenProperty writtenProperty() const override;

    QString name;
    QQmlJS::PropertyDefinition oldDefinition;
    QQmlJS::PropertyDefinition newDefinition;
    BindingChangeKind kind = ADD;

private:
    // The context the new binding or handler is made in, and the two made there from the new
    // definition's text and place in the file.
    QQmlContext *newCodeContext(QObject *object) const;
    void addNewBinding(QObject *object, const QQmlProperty &property) const;
    void addNewHandler(QObject *object, const QQmlProperty &signalProperty) const;
    // Declares the property or alias of the new definition on the object.
    void declareMember(QObject *object, QQmlContext *context) const;
    bool retargetsAlias() const;
    int targetType(QQmlContext *context) const;
};

#endif // BINDINGCHANGE_H
