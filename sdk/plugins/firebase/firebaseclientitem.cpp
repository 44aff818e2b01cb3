/*
 * Starts a Firebase item at once, or later when its configuration item is not yet initialized.
 */
#include "firebaseclientitem.h"

#include "firebaseconfigitem.h"

FirebaseClientItem::FirebaseClientItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.firebase"), QStringLiteral("1.0"));
}

FirebaseClientItem::~FirebaseClientItem()
{
    platformCall("platform_destroy");
}

void FirebaseClientItem::itemInitialized()
{
    if (m_config && !m_config->isInitialized()) {
        // The configuration emits pluginLoaded after its own itemInitialized(), so its
        // platform_init precedes this item's.
        connect(m_config, &PluginItem::pluginLoaded, this, &FirebaseClientItem::configStep,
                Qt::DirectConnection);
        return;
    }
    configStep();
}
