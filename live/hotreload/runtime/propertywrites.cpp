/*
 * Two process-wide function pointers, null until set, through which another layer steps into
 * property writes without being called by name here.
 */
#include "runtime/propertywrites.h"

namespace {

PropertyWrites::ModelWriter s_modelWriter = nullptr;
PropertyWrites::ItemNotice s_anchorLineNotice = nullptr;

} // namespace

void PropertyWrites::setModelWriter(ModelWriter writer)
{
    // A later call replaces the earlier writer, and null takes it out, after which writeModel()
    // returns false.
    s_modelWriter = writer;
}

void PropertyWrites::setAnchorLineNotice(ItemNotice notice)
{
    s_anchorLineNotice = notice;
}

bool PropertyWrites::writeModel(const QQmlProperty &property, const QVariant &value, bool *written)
{
    return s_modelWriter && s_modelWriter(property, value, written);
}

void PropertyWrites::anchorLineChanged(QQuickItem *item)
{
    if (s_anchorLineNotice)
        s_anchorLineNotice(item);
}
