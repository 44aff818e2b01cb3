/*
 * Keeps the getter and setter values that a table column maps to item data roles, keyed by role
 * name. Each property writer passes its role name and its own change signal to storeGetter or
 * storeSetter, which check the value, drop an unchanged one, store it and then signal. Reading
 * goes through getterAtRole and setterAtRole, so the role strings used here have to match those in
 * the header's readers and in supportedRoleNames.
 */
#include "qmlkxtablemodelcolumn.h"

#include <QtQml/qqmlinfo.h>

QmlKXTableModelColumn::QmlKXTableModelColumn(QObject *parent)
    : QObject(parent)
{
}

QmlKXTableModelColumn::~QmlKXTableModelColumn() = default;

// A role that was never stored and a role name that does not exist both give undefined, so the
// caller has to test the result before using it.
QJSValue QmlKXTableModelColumn::getterAtRole(const QString &roleName) const
{
    return m_getters.value(roleName, QJSValue(QJSValue::UndefinedValue));
}

// Looks in m_setters only: a role that has a getter but no setter still gives undefined here.
QJSValue QmlKXTableModelColumn::setterAtRole(const QString &roleName) const
{
    return m_setters.value(roleName, QJSValue(QJSValue::UndefinedValue));
}

// The table is built on the first call, and each call returns an implicitly shared copy of it. The
// names are also the keys of the getter and setter hashes: Qt::ToolTipRole leads to "toolTip", and
// getterAtRole("toolTip") to the stored value. A new role needs an entry here besides its
// properties, accessors and signals.
const QHash<int, QString> QmlKXTableModelColumn::supportedRoleNames()
{
    static const QHash<int, QString> names {
            {Qt::DisplayRole, QStringLiteral("display")},
            {Qt::DecorationRole, QStringLiteral("decoration")},
            {Qt::EditRole, QStringLiteral("edit")},
            {Qt::ToolTipRole, QStringLiteral("toolTip")},
            {Qt::StatusTipRole, QStringLiteral("statusTip")},
            {Qt::WhatsThisRole, QStringLiteral("whatsThis")},
            {Qt::FontRole, QStringLiteral("font")},
            {Qt::TextAlignmentRole, QStringLiteral("textAlignment")},
            {Qt::BackgroundRole, QStringLiteral("background")},
            {Qt::ForegroundRole, QStringLiteral("foreground")},
            {Qt::CheckStateRole, QStringLiteral("checkState")},
            {Qt::AccessibleTextRole, QStringLiteral("accessibleText")},
            {Qt::AccessibleDescriptionRole, QStringLiteral("accessibleDescription")},
            {Qt::SizeHintRole, QStringLiteral("sizeHint")},
    };
    return names;
}

// Accepts a string or a function. Anything else, undefined included, gives a warning and leaves
// the old getter in place without a signal, so a stored getter can be replaced but not cleared.
void QmlKXTableModelColumn::storeGetter(const char *roleName, const QJSValue &getter,
                                        ChangeSignal changed)
{
    const QString role = QLatin1String(roleName);
    if (!getter.isString() && !getter.isCallable()) {
        qmlWarning(this).quote() << "getter for " << role << " must be a function";
        return;
    }
    // The comparison follows JavaScript's ===. Writing "name" over "name" stops here, while a
    // function equals only itself, so a new function with the same body is stored and signalled.
    if (getter.strictlyEquals(getterAtRole(role)))
        return;
    // The hash is updated before the signal so that a binding re-evaluated by the signal reads the
    // new value.
    m_getters.insert(role, getter);
    emit(this->*changed)();
}

// Stricter than storeGetter: a string is refused too, because a setter has to be something that
// can be called.
void QmlKXTableModelColumn::storeSetter(const char *roleName, const QJSValue &setter,
                                        ChangeSignal changed)
{
    const QString role = QLatin1String(roleName);
    if (!setter.isCallable()) {
        qmlWarning(this).quote() << "setter for " << role << " must be a function";
        return;
    }
    // On the first write setterAtRole gives undefined, which no function equals, so the value goes
    // on to be stored.
    if (setter.strictlyEquals(setterAtRole(role)))
        return;
    m_setters.insert(role, setter);
    emit(this->*changed)();
}

void QmlKXTableModelColumn::setDisplay(const QJSValue &getter)
{
    storeGetter("display", getter, &QmlKXTableModelColumn::displayChanged);
}

// Writes the QML property setDisplay, which holds a function, whereas setDisplay() writes the
// getter. Both use the key "display" but in separate hashes, so neither overwrites the other.
void QmlKXTableModelColumn::setSetDisplay(const QJSValue &setter)
{
    storeSetter("display", setter, &QmlKXTableModelColumn::setDisplayChanged);
}

void QmlKXTableModelColumn::setDecoration(const QJSValue &getter)
{
    storeGetter("decoration", getter, &QmlKXTableModelColumn::decorationChanged);
}

void QmlKXTableModelColumn::setSetDecoration(const QJSValue &setter)
{
    storeSetter("decoration", setter, &QmlKXTableModelColumn::setDecorationChanged);
}

void QmlKXTableModelColumn::setEdit(const QJSValue &getter)
{
    storeGetter("edit", getter, &QmlKXTableModelColumn::editChanged);
}

void QmlKXTableModelColumn::setSetEdit(const QJSValue &setter)
{
    storeSetter("edit", setter, &QmlKXTableModelColumn::setEditChanged);
}

void QmlKXTableModelColumn::setToolTip(const QJSValue &getter)
{
    storeGetter("toolTip", getter, &QmlKXTableModelColumn::toolTipChanged);
}

void QmlKXTableModelColumn::setSetToolTip(const QJSValue &setter)
{
    storeSetter("toolTip", setter, &QmlKXTableModelColumn::setToolTipChanged);
}

void QmlKXTableModelColumn::setStatusTip(const QJSValue &getter)
{
    storeGetter("statusTip", getter, &QmlKXTableModelColumn::statusTipChanged);
}

void QmlKXTableModelColumn::setSetStatusTip(const QJSValue &setter)
{
    storeSetter("statusTip", setter, &QmlKXTableModelColumn::setStatusTipChanged);
}

void QmlKXTableModelColumn::setWhatsThis(const QJSValue &getter)
{
    storeGetter("whatsThis", getter, &QmlKXTableModelColumn::whatsThisChanged);
}

void QmlKXTableModelColumn::setSetWhatsThis(const QJSValue &setter)
{
    storeSetter("whatsThis", setter, &QmlKXTableModelColumn::setWhatsThisChanged);
}

void QmlKXTableModelColumn::setFont(const QJSValue &getter)
{
    storeGetter("font", getter, &QmlKXTableModelColumn::fontChanged);
}

void QmlKXTableModelColumn::setSetFont(const QJSValue &setter)
{
    storeSetter("font", setter, &QmlKXTableModelColumn::setFontChanged);
}

void QmlKXTableModelColumn::setTextAlignment(const QJSValue &getter)
{
    storeGetter("textAlignment", getter, &QmlKXTableModelColumn::textAlignmentChanged);
}

void QmlKXTableModelColumn::setSetTextAlignment(const QJSValue &setter)
{
    storeSetter("textAlignment", setter, &QmlKXTableModelColumn::setTextAlignmentChanged);
}

void QmlKXTableModelColumn::setBackground(const QJSValue &getter)
{
    storeGetter("background", getter, &QmlKXTableModelColumn::backgroundChanged);
}

void QmlKXTableModelColumn::setSetBackground(const QJSValue &setter)
{
    storeSetter("background", setter, &QmlKXTableModelColumn::setBackgroundChanged);
}

void QmlKXTableModelColumn::setForeground(const QJSValue &getter)
{
    storeGetter("foreground", getter, &QmlKXTableModelColumn::foregroundChanged);
}

void QmlKXTableModelColumn::setSetForeground(const QJSValue &setter)
{
    storeSetter("foreground", setter, &QmlKXTableModelColumn::setForegroundChanged);
}

void QmlKXTableModelColumn::setCheckState(const QJSValue &getter)
{
    storeGetter("checkState", getter, &QmlKXTableModelColumn::checkStateChanged);
}

void QmlKXTableModelColumn::setSetCheckState(const QJSValue &setter)
{
    storeSetter("checkState", setter, &QmlKXTableModelColumn::setCheckStateChanged);
}

void QmlKXTableModelColumn::setAccessibleText(const QJSValue &getter)
{
    storeGetter("accessibleText", getter, &QmlKXTableModelColumn::accessibleTextChanged);
}

void QmlKXTableModelColumn::setSetAccessibleText(const QJSValue &setter)
{
    storeSetter("accessibleText", setter, &QmlKXTableModelColumn::setAccessibleTextChanged);
}

void QmlKXTableModelColumn::setAccessibleDescription(const QJSValue &getter)
{
    storeGetter("accessibleDescription", getter,
                &QmlKXTableModelColumn::accessibleDescriptionChanged);
}

void QmlKXTableModelColumn::setSetAccessibleDescription(const QJSValue &setter)
{
    storeSetter("accessibleDescription", setter,
                &QmlKXTableModelColumn::setAccessibleDescriptionChanged);
}

void QmlKXTableModelColumn::setSizeHint(const QJSValue &getter)
{
    storeGetter("sizeHint", getter, &QmlKXTableModelColumn::sizeHintChanged);
}

void QmlKXTableModelColumn::setSetSizeHint(const QJSValue &setter)
{
    // The signal has to belong to this same property. Passing sizeHintChanged would also compile,
    // since both signals have the same type, but bindings on setSizeHint would then miss the
    // change.
    storeSetter("sizeHint", setter, &QmlKXTableModelColumn::setSizeHintChanged);
}
