/*
 * Declares a framebuffer item with an init() hook, a binding object that describes a native view,
 * and the QML item that takes one binding component per operating system. A subclass of the base
 * item overrides init() to do its setup once QML has assigned the initial properties. The binding
 * carries the class name, the bridge to the view and a creation script, and reports the arrival of
 * a bridge through its signals.
 */
#ifndef NATIVEVIEWITEM_H
#define NATIVEVIEWITEM_H

#include "nativeobjectbridge.h"

#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlscriptstring.h>
#include <QtQuick/qquickframebufferobject.h>

// Base of items that show a native view in the scene.
class NativeQmlItem : public QQuickFramebufferObject
{
    Q_OBJECT
public:
    explicit NativeQmlItem(QQuickItem *parent = nullptr);

    // Called from componentComplete() and not from the constructor, so the virtual call reaches a
    // subclass's override.
    virtual void init() { }

    Renderer *createRenderer() const override;

protected:
    void componentComplete() override;
    void touchEvent(QTouchEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
};

// How to create the native view on one operating system.
class NativeViewBinding : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString viewClassName READ viewClassName WRITE setViewClassName NOTIFY
                       viewClassNameChanged)
    Q_PROPERTY(NativeObjectBridge *view READ viewBridge NOTIFY viewChanged)
    Q_PROPERTY(QQmlScriptString onCreateView READ onCreateViewScript WRITE setOnCreateViewScript)
public:
    using QQuickItem::QQuickItem;

    QString viewClassName() const { return m_viewClassName; }
    void setViewClassName(const QString &name);
    NativeObjectBridge *viewBridge() const { return m_view; }
    // The `view` property has no WRITE accessor, so QML can read the bridge but only C++ code can
    // set it, through here.
    void setViewBridge(NativeObjectBridge *view);
    QQmlScriptString onCreateViewScript() const { return m_onCreateView; }
    // Stores the script without comparing or signalling; the property has no NOTIFY, so QML
    // bindings do not follow a later change.
    void setOnCreateViewScript(const QQmlScriptString &script) { m_onCreateView = script; }

signals:
    void viewClassNameChanged(const QString &viewClassName);
    void viewChanged(NativeObjectBridge *viewBridge);
    void viewCreated();

private:
    QString m_viewClassName;
    // Not deleted by this class. Null means no view yet, which is how setViewBridge() decides
    // whether to emit viewCreated().
    NativeObjectBridge *m_view = nullptr;
    QQmlScriptString m_onCreateView;
};

// A native view inside the QML scene. This platform has none: the item warns once, keeps
// `binding` null and draws nothing but a transparent frame.
class DynamicNativeViewItem : public NativeQmlItem
{
    Q_OBJECT
    Q_PROPERTY(QQmlComponent *androidBinding READ androidBinding WRITE setAndroidBinding NOTIFY
                       androidBindingChanged)
    Q_PROPERTY(
            QQmlComponent *iosBinding READ iosBinding WRITE setIosBinding NOTIFY iosBindingChanged)
    Q_PROPERTY(NativeViewBinding *binding READ binding NOTIFY bindingChanged)
public:
    explicit DynamicNativeViewItem(QQuickItem *parent = nullptr);

    QQmlComponent *androidBinding() const { return m_androidBinding; }
    void setAndroidBinding(QQmlComponent *binding);
    QQmlComponent *iosBinding() const { return m_iosBinding; }
    void setIosBinding(QQmlComponent *binding);
    NativeViewBinding *binding() const { return nullptr; }

signals:
    void androidBindingChanged(QQmlComponent *androidBinding);
    void iosBindingChanged(QQmlComponent *iosBinding);
    void bindingChanged(NativeViewBinding *binding);

protected:
    void componentComplete() override;

private:
    QQmlComponent *m_androidBinding = nullptr;
    QQmlComponent *m_iosBinding = nullptr;
};

#endif // NATIVEVIEWITEM_H
