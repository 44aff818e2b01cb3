/*
 * Draws a fully transparent item into the scene and keeps its properties in step with change
 * signals. Qt Quick asks the item for a renderer, which allocates the framebuffer and then clears
 * it frame by frame. Completion runs from the derived item, which logs its warning, to the base
 * item, which finishes Qt's own setup and then calls init(). The setters store and notify only
 * when the value differs.
 */
#include "nativeviewitem.h"

#include <QtCore/qdebug.h>
#include <QtGui/qopenglframebufferobject.h>
#include <QtGui/qopenglfunctions.h>

namespace {

// Clears to transparent black on every frame and asks for the next one at once.
class ClearingRenderer : public QQuickFramebufferObject::Renderer
{
public:
    // Ownership of the returned object passes to Qt Quick. The combined attachment provides the
    // depth and stencil buffers that render() clears.
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        return new QOpenGLFramebufferObject(size, format);
    }

    void render() override
    {
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(0, 0, 0, 0);
        gl->glClearDepthf(1);
        gl->glClearStencil(0);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        update();
    }
};

} // namespace

NativeQmlItem::NativeQmlItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
{
    // A QQuickItem accepts no mouse buttons by default, so presses would not be delivered here
    // without this.
    setAcceptedMouseButtons(Qt::AllButtons);
}

QQuickFramebufferObject::Renderer *NativeQmlItem::createRenderer() const
{
    return new ClearingRenderer;
}

void NativeQmlItem::componentComplete()
{
    QQuickFramebufferObject::componentComplete();
    init();
}

void NativeQmlItem::touchEvent(QTouchEvent *event)
{
    event->accept();
}

QSGNode *NativeQmlItem::updatePaintNode(QSGNode *node, UpdatePaintNodeData *data)
{
    return QQuickFramebufferObject::updatePaintNode(node, data);
}

void NativeViewBinding::setViewClassName(const QString &name)
{
    if (m_viewClassName == name)
        return;
    m_viewClassName = name;
    emit viewClassNameChanged(name);
}

void NativeViewBinding::setViewBridge(NativeObjectBridge *view)
{
    if (m_view == view)
        return;
    // Must be read before m_view is overwritten. Going from null to A emits both signals, from A
    // to B only viewChanged.
    const bool first = !m_view;
    m_view = view;
    emit viewChanged(view);
    if (first)
        emit viewCreated();
}

DynamicNativeViewItem::DynamicNativeViewItem(QQuickItem *parent)
    : NativeQmlItem(parent)
{
}

void DynamicNativeViewItem::setAndroidBinding(QQmlComponent *binding)
{
    if (m_androidBinding == binding)
        return;
    m_androidBinding = binding;
    emit androidBindingChanged(binding);
}

void DynamicNativeViewItem::setIosBinding(QQmlComponent *binding)
{
    if (m_iosBinding == binding)
        return;
    m_iosBinding = binding;
    emit iosBindingChanged(binding);
}

void DynamicNativeViewItem::componentComplete()
{
    qWarning("NativeView: no binding for this platform available.");
    NativeQmlItem::componentComplete();
}
