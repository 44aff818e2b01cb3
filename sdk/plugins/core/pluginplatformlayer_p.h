#ifndef PLUGINPLATFORMLAYER_P_H
#define PLUGINPLATFORMLAYER_P_H

#include "pluginplatformlayer.h"

// Installs another layer for every plugin item created from now on and used by the existing
// ones; null goes back to the desktop layer. The caller keeps ownership.
void setPluginPlatformLayer(PluginPlatformLayer *layer);

#endif // PLUGINPLATFORMLAYER_P_H
