/*
 * Implements the delegate setters of the property editor, which all pass their member and change
 * signal to assign(). Nothing is instantiated here; the components are only remembered.
 */
#include "itemeditor.h"

#include <QtQml/qqmlcomponent.h>

ItemEditor::ItemEditor(QQuickItem *parent)
    : QQuickItem(parent)
{
}

// The member is stored before the signal goes out, so handlers and bindings that read the property
// back get the new delegate.
void ItemEditor::assign(QPointer<QQmlComponent> &member, QQmlComponent *delegate,
                        void (ItemEditor::*signal)())
{
    // An equal delegate emits nothing. A destroyed component leaves the pointer null, so assigning
    // null after that is no change either.
    if (member == delegate)
        return;
    member = delegate;
    emit(this->*signal)();
}

void ItemEditor::setContentDelegate(QQmlComponent *delegate)
{
    assign(m_contentDelegate, delegate, &ItemEditor::contentDelegateChanged);
}

void ItemEditor::setGroupDelegate(QQmlComponent *delegate)
{
    assign(m_groupDelegate, delegate, &ItemEditor::groupDelegateChanged);
}

void ItemEditor::setBoolDelegate(QQmlComponent *delegate)
{
    assign(m_boolDelegate, delegate, &ItemEditor::boolDelegateChanged);
}

void ItemEditor::setNumberDelegate(QQmlComponent *delegate)
{
    assign(m_numberDelegate, delegate, &ItemEditor::numberDelegateChanged);
}

void ItemEditor::setStringDelegate(QQmlComponent *delegate)
{
    assign(m_stringDelegate, delegate, &ItemEditor::stringDelegateChanged);
}

void ItemEditor::setPointDelegate(QQmlComponent *delegate)
{
    assign(m_pointDelegate, delegate, &ItemEditor::pointDelegateChanged);
}

void ItemEditor::setColorDelegate(QQmlComponent *delegate)
{
    assign(m_colorDelegate, delegate, &ItemEditor::colorDelegateChanged);
}

void ItemEditor::setTextureDelegate(QQmlComponent *delegate)
{
    assign(m_textureDelegate, delegate, &ItemEditor::textureDelegateChanged);
}

void ItemEditor::setArrayDelegate(QQmlComponent *delegate)
{
    assign(m_arrayDelegate, delegate, &ItemEditor::arrayDelegateChanged);
}
