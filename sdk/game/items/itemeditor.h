/*
 * Gives QML a set of component properties that all work alike: a getter reads a guarded pointer, a
 * setter goes through assign(), and a signal of its own reports the change. The class holds no
 * state besides these pointers, and the colour readers depend only on their argument.
 */
#ifndef ITEMEDITOR_H
#define ITEMEDITOR_H

#include <QtCore/qpointer.h>
#include <QtGui/qcolor.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQuick/qquickitem.h>

// Native base of the property editor: the delegate components it builds its controls from,
// and readers of colour channels as fractions from 0 to 1.
class ItemEditor : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQmlComponent *contentDelegate READ contentDelegate WRITE setContentDelegate NOTIFY
                       contentDelegateChanged)
    Q_PROPERTY(QQmlComponent *groupDelegate READ groupDelegate WRITE setGroupDelegate NOTIFY
                       groupDelegateChanged)
    Q_PROPERTY(QQmlComponent *boolDelegate READ boolDelegate WRITE setBoolDelegate NOTIFY
                       boolDelegateChanged)
    Q_PROPERTY(QQmlComponent *numberDelegate READ numberDelegate WRITE setNumberDelegate NOTIFY
                       numberDelegateChanged)
    Q_PROPERTY(QQmlComponent *stringDelegate READ stringDelegate WRITE setStringDelegate NOTIFY
                       stringDelegateChanged)
    Q_PROPERTY(QQmlComponent *pointDelegate READ pointDelegate WRITE setPointDelegate NOTIFY
                       pointDelegateChanged)
    Q_PROPERTY(QQmlComponent *colorDelegate READ colorDelegate WRITE setColorDelegate NOTIFY
                       colorDelegateChanged)
    Q_PROPERTY(QQmlComponent *textureDelegate READ textureDelegate WRITE setTextureDelegate NOTIFY
                       textureDelegateChanged)
    Q_PROPERTY(QQmlComponent *arrayDelegate READ arrayDelegate WRITE setArrayDelegate NOTIFY
                       arrayDelegateChanged)
public:
    explicit ItemEditor(QQuickItem *parent = nullptr);

    // Null until a delegate is set, and null again once the component has been destroyed, so users
    // have to expect null from this and the other delegate getters.
    QQmlComponent *contentDelegate() const { return m_contentDelegate; }
    // Stores a reference without taking ownership; whoever created the component must keep it
    // alive. The same holds for the other setters.
    void setContentDelegate(QQmlComponent *delegate);
    QQmlComponent *groupDelegate() const { return m_groupDelegate; }
    void setGroupDelegate(QQmlComponent *delegate);
    QQmlComponent *boolDelegate() const { return m_boolDelegate; }
    void setBoolDelegate(QQmlComponent *delegate);
    QQmlComponent *numberDelegate() const { return m_numberDelegate; }
    void setNumberDelegate(QQmlComponent *delegate);
    QQmlComponent *stringDelegate() const { return m_stringDelegate; }
    void setStringDelegate(QQmlComponent *delegate);
    QQmlComponent *pointDelegate() const { return m_pointDelegate; }
    void setPointDelegate(QQmlComponent *delegate);
    QQmlComponent *colorDelegate() const { return m_colorDelegate; }
    void setColorDelegate(QQmlComponent *delegate);
    QQmlComponent *textureDelegate() const { return m_textureDelegate; }
    void setTextureDelegate(QQmlComponent *delegate);
    QQmlComponent *arrayDelegate() const { return m_arrayDelegate; }
    void setArrayDelegate(QQmlComponent *delegate);

public Q_SLOTS:
    // A slot, so that QML can call it. An 8-bit red of 51 reads as 0.2 and 255 as 1. The channel
    // is taken from the RGB form, even if the colour was specified as HSV.
    qreal readColorPropertyWithRed(const QColor &color) const { return color.redF(); }
    qreal readColorPropertyWithGreen(const QColor &color) const { return color.greenF(); }
    qreal readColorPropertyWithBlue(const QColor &color) const { return color.blueF(); }
    // An opaque colour gives 1, a fully transparent one 0.
    qreal readColorPropertyWithAlpha(const QColor &color) const { return color.alphaF(); }

Q_SIGNALS:
    // This and the following signals are emitted by assign() only for a different delegate; the
    // destruction of a component does not emit them.
    void contentDelegateChanged();
    void groupDelegateChanged();
    void boolDelegateChanged();
    void numberDelegateChanged();
    void stringDelegateChanged();
    void pointDelegateChanged();
    void colorDelegateChanged();
    void textureDelegateChanged();
    void arrayDelegateChanged();

private:
    // Takes the signal as a member pointer, so that one body serves each property. A new delegate
    // needs its own member, signal and property, but no new comparison code.
    void assign(QPointer<QQmlComponent> &member, QQmlComponent *delegate,
                void (ItemEditor::*signal)());

    // QPointer resets itself when the component is deleted, which keeps the getters from returning
    // a dangling pointer.
    QPointer<QQmlComponent> m_contentDelegate;
    QPointer<QQmlComponent> m_groupDelegate;
    QPointer<QQmlComponent> m_boolDelegate;
    QPointer<QQmlComponent> m_numberDelegate;
    QPointer<QQmlComponent> m_stringDelegate;
    QPointer<QQmlComponent> m_pointDelegate;
    QPointer<QQmlComponent> m_colorDelegate;
    QPointer<QQmlComponent> m_textureDelegate;
    QPointer<QQmlComponent> m_arrayDelegate;
};

#endif // ITEMEDITOR_H
