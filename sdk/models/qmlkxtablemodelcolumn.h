/*
 * Offers QML a pair of properties for each role, backed by two hashes keyed by role name instead
 * of a member for each property. The inline readers look a role up by its string, and the writers
 * all end in storeGetter or storeSetter, which fire the NOTIFY signal of the property written.
 * Code that starts from a role id gets the name from supportedRoleNames and then asks getterAtRole
 * or setterAtRole. An undefined value means that the role has not been set.
 */
#ifndef QMLKXTABLEMODELCOLUMN_H
#define QMLKXTABLEMODELCOLUMN_H

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtQml/qjsvalue.h>

// One column of the dynamic table model. For each of Qt's item data roles it holds a getter (the
// name of a row property, or a function called with the model index) and a setter function that
// the model calls when a view writes a role whose getter is a function.
class QmlKXTableModelColumn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "KXTableModelColumn")
    Q_PROPERTY(QJSValue display READ display WRITE setDisplay NOTIFY displayChanged FINAL)
    Q_PROPERTY(QJSValue setDisplay READ getSetDisplay WRITE setSetDisplay NOTIFY setDisplayChanged
                       FINAL)
    Q_PROPERTY(
            QJSValue decoration READ decoration WRITE setDecoration NOTIFY decorationChanged FINAL)
    Q_PROPERTY(QJSValue setDecoration READ getSetDecoration WRITE setSetDecoration NOTIFY
                       setDecorationChanged FINAL)
    Q_PROPERTY(QJSValue edit READ edit WRITE setEdit NOTIFY editChanged FINAL)
    Q_PROPERTY(QJSValue setEdit READ getSetEdit WRITE setSetEdit NOTIFY setEditChanged FINAL)
    Q_PROPERTY(QJSValue toolTip READ toolTip WRITE setToolTip NOTIFY toolTipChanged FINAL)
    Q_PROPERTY(QJSValue setToolTip READ getSetToolTip WRITE setSetToolTip NOTIFY setToolTipChanged
                       FINAL)
    Q_PROPERTY(QJSValue statusTip READ statusTip WRITE setStatusTip NOTIFY statusTipChanged FINAL)
    Q_PROPERTY(QJSValue setStatusTip READ getSetStatusTip WRITE setSetStatusTip NOTIFY
                       setStatusTipChanged FINAL)
    Q_PROPERTY(QJSValue whatsThis READ whatsThis WRITE setWhatsThis NOTIFY whatsThisChanged FINAL)
    Q_PROPERTY(QJSValue setWhatsThis READ getSetWhatsThis WRITE setSetWhatsThis NOTIFY
                       setWhatsThisChanged FINAL)
    Q_PROPERTY(QJSValue font READ font WRITE setFont NOTIFY fontChanged FINAL)
    Q_PROPERTY(QJSValue setFont READ getSetFont WRITE setSetFont NOTIFY setFontChanged FINAL)
    Q_PROPERTY(QJSValue textAlignment READ textAlignment WRITE setTextAlignment NOTIFY
                       textAlignmentChanged FINAL)
    Q_PROPERTY(QJSValue setTextAlignment READ getSetTextAlignment WRITE setSetTextAlignment NOTIFY
                       setTextAlignmentChanged FINAL)
    Q_PROPERTY(
            QJSValue background READ background WRITE setBackground NOTIFY backgroundChanged FINAL)
    Q_PROPERTY(QJSValue setBackground READ getSetBackground WRITE setSetBackground NOTIFY
                       setBackgroundChanged FINAL)
    Q_PROPERTY(
            QJSValue foreground READ foreground WRITE setForeground NOTIFY foregroundChanged FINAL)
    Q_PROPERTY(QJSValue setForeground READ getSetForeground WRITE setSetForeground NOTIFY
                       setForegroundChanged FINAL)
    Q_PROPERTY(
            QJSValue checkState READ checkState WRITE setCheckState NOTIFY checkStateChanged FINAL)
    Q_PROPERTY(QJSValue setCheckState READ getSetCheckState WRITE setSetCheckState NOTIFY
                       setCheckStateChanged FINAL)
    Q_PROPERTY(QJSValue accessibleText READ accessibleText WRITE setAccessibleText NOTIFY
                       accessibleTextChanged FINAL)
    Q_PROPERTY(QJSValue setAccessibleText READ getSetAccessibleText WRITE setSetAccessibleText
                       NOTIFY setAccessibleTextChanged FINAL)
    Q_PROPERTY(QJSValue accessibleDescription READ accessibleDescription WRITE
                       setAccessibleDescription NOTIFY accessibleDescriptionChanged FINAL)
    Q_PROPERTY(QJSValue setAccessibleDescription READ getSetAccessibleDescription WRITE
                       setSetAccessibleDescription NOTIFY setAccessibleDescriptionChanged FINAL)
    Q_PROPERTY(QJSValue sizeHint READ sizeHint WRITE setSizeHint NOTIFY sizeHintChanged FINAL)
    Q_PROPERTY(QJSValue setSizeHint READ getSetSizeHint WRITE setSetSizeHint NOTIFY
                       setSizeHintChanged FINAL)
public:
    // Both hashes start empty, so every role reads as undefined until it is written. A parent, if
    // given, deletes the column in the usual QObject way.
    explicit QmlKXTableModelColumn(QObject *parent = nullptr);
    ~QmlKXTableModelColumn() override;

    // Returns the stored string or function itself and does not evaluate it for a row: after
    // display is set to "name", this gives the string "name", not a cell's text.
    QJSValue display() const { return getterAtRole(QStringLiteral("display")); }
    // WRITE accessor of the display property. It shares its name with the QML property setDisplay
    // but does not write that one; setSetDisplay does.
    void setDisplay(const QJSValue &getter);
    // Reads the QML property setDisplay. The plain name is already taken in C++ by the writer of
    // display, hence the get prefix; the other roles follow the same pattern.
    QJSValue getSetDisplay() const { return setterAtRole(QStringLiteral("display")); }
    void setSetDisplay(const QJSValue &setter);

    QJSValue decoration() const { return getterAtRole(QStringLiteral("decoration")); }
    void setDecoration(const QJSValue &getter);
    QJSValue getSetDecoration() const { return setterAtRole(QStringLiteral("decoration")); }
    void setSetDecoration(const QJSValue &setter);

    // Roles are independent of each other here. Setting display does not fill edit, and this
    // reader does not fall back to display when edit is unset.
    QJSValue edit() const { return getterAtRole(QStringLiteral("edit")); }
    void setEdit(const QJSValue &getter);
    QJSValue getSetEdit() const { return setterAtRole(QStringLiteral("edit")); }
    void setSetEdit(const QJSValue &setter);

    QJSValue toolTip() const { return getterAtRole(QStringLiteral("toolTip")); }
    void setToolTip(const QJSValue &getter);
    QJSValue getSetToolTip() const { return setterAtRole(QStringLiteral("toolTip")); }
    void setSetToolTip(const QJSValue &setter);

    QJSValue statusTip() const { return getterAtRole(QStringLiteral("statusTip")); }
    void setStatusTip(const QJSValue &getter);
    QJSValue getSetStatusTip() const { return setterAtRole(QStringLiteral("statusTip")); }
    void setSetStatusTip(const QJSValue &setter);

    QJSValue whatsThis() const { return getterAtRole(QStringLiteral("whatsThis")); }
    void setWhatsThis(const QJSValue &getter);
    QJSValue getSetWhatsThis() const { return setterAtRole(QStringLiteral("whatsThis")); }
    void setSetWhatsThis(const QJSValue &setter);

    // Only the kind of value stored is checked, string or function. What a font function returns
    // is not looked at in this class.
    QJSValue font() const { return getterAtRole(QStringLiteral("font")); }
    void setFont(const QJSValue &getter);
    QJSValue getSetFont() const { return setterAtRole(QStringLiteral("font")); }
    void setSetFont(const QJSValue &setter);

    // The key is case-sensitive and in camel case: "textAlignment" finds the value,
    // "textalignment" gives undefined.
    QJSValue textAlignment() const { return getterAtRole(QStringLiteral("textAlignment")); }
    void setTextAlignment(const QJSValue &getter);
    QJSValue getSetTextAlignment() const { return setterAtRole(QStringLiteral("textAlignment")); }
    void setSetTextAlignment(const QJSValue &setter);

    QJSValue background() const { return getterAtRole(QStringLiteral("background")); }
    void setBackground(const QJSValue &getter);
    QJSValue getSetBackground() const { return setterAtRole(QStringLiteral("background")); }
    void setSetBackground(const QJSValue &setter);

    QJSValue foreground() const { return getterAtRole(QStringLiteral("foreground")); }
    void setForeground(const QJSValue &getter);
    QJSValue getSetForeground() const { return setterAtRole(QStringLiteral("foreground")); }
    void setSetForeground(const QJSValue &setter);

    QJSValue checkState() const { return getterAtRole(QStringLiteral("checkState")); }
    void setCheckState(const QJSValue &getter);
    QJSValue getSetCheckState() const { return setterAtRole(QStringLiteral("checkState")); }
    void setSetCheckState(const QJSValue &setter);

    QJSValue accessibleText() const { return getterAtRole(QStringLiteral("accessibleText")); }
    void setAccessibleText(const QJSValue &getter);
    QJSValue getSetAccessibleText() const { return setterAtRole(QStringLiteral("accessibleText")); }
    void setSetAccessibleText(const QJSValue &setter);

    // The key has to be spelled exactly as in the storeGetter call of setAccessibleDescription. A
    // mismatch would still compile, but the property would read as undefined after every write.
    QJSValue accessibleDescription() const
    {
        return getterAtRole(QStringLiteral("accessibleDescription"));
    }
    void setAccessibleDescription(const QJSValue &getter);
    QJSValue getSetAccessibleDescription() const
    {
        return setterAtRole(QStringLiteral("accessibleDescription"));
    }
    void setSetAccessibleDescription(const QJSValue &setter);

    QJSValue sizeHint() const { return getterAtRole(QStringLiteral("sizeHint")); }
    void setSizeHint(const QJSValue &getter);
    QJSValue getSetSizeHint() const { return setterAtRole(QStringLiteral("sizeHint")); }
    void setSetSizeHint(const QJSValue &setter);

    // Callable from QML as well as C++, for code that has the role name only at run time.
    // getterAtRole("edit") gives the same value as the edit property.
    Q_INVOKABLE QJSValue getterAtRole(const QString &roleName) const;
    // An undefined result tells the caller that there is no setter function to call for this role.
    Q_INVOKABLE QJSValue setterAtRole(const QString &roleName) const;
    // Returned by value, so the caller holds the state as of the call: later writes to the column
    // do not show in it, and iterating over it is not disturbed by them. Only roles that were
    // written have an entry.
    QHash<QString, QJSValue> getters() const { return m_getters; }

    // Qt's item data roles that a column can map, as role id to role name.
    static const QHash<int, QString> supportedRoleNames();

Q_SIGNALS:
    // The signals from here to sizeHintChanged report a new getter. They fire after the value is
    // stored, and not for a refused or equal value. They carry no argument, so a receiver reads
    // the property again.
    void displayChanged();
    void decorationChanged();
    void editChanged();
    void toolTipChanged();
    void statusTipChanged();
    void whatsThisChanged();
    void fontChanged();
    void textAlignmentChanged();
    void backgroundChanged();
    void foregroundChanged();
    void checkStateChanged();
    void accessibleTextChanged();
    void accessibleDescriptionChanged();
    void sizeHintChanged();
    // From here on the signals report that the setter function was replaced, not that a setter has
    // run. In QML the handler for this one is onSetDisplayChanged.
    void setDisplayChanged();
    void setDecorationChanged();
    void setEditChanged();
    void setToolTipChanged();
    void setStatusTipChanged();
    void setWhatsThisChanged();
    void setFontChanged();
    void setTextAlignmentChanged();
    void setBackgroundChanged();
    void setForegroundChanged();
    void setCheckStateChanged();
    void setAccessibleTextChanged();
    void setAccessibleDescriptionChanged();
    void setSizeHintChanged();

private:
    using ChangeSignal = void (QmlKXTableModelColumn::*)();
    // The role name is converted as Latin-1, and the signal must be the NOTIFY signal of the
    // property being written. One pointer type serves them all because every change signal takes
    // no arguments.
    void storeGetter(const char *roleName, const QJSValue &getter, ChangeSignal changed);
    // Same contract as storeGetter, but for m_setters and with functions as the only accepted
    // values.
    void storeSetter(const char *roleName, const QJSValue &setter, ChangeSignal changed);

    // Role name to getter. Each entry is a string or a function, because storeGetter is the only
    // place that inserts and it refuses the rest.
    QHash<QString, QJSValue> m_getters;
    // Role name to setter function. A role may appear in one hash and not in the other; nothing in
    // this class compares the two.
    QHash<QString, QJSValue> m_setters;
};

#endif // QMLKXTABLEMODELCOLUMN_H
