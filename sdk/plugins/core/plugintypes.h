#ifndef PLUGINTYPES_H
#define PLUGINTYPES_H

// Registers the service plugin items under the URI and major version (minor version 0).
void registerPluginTypes(const char *uri, int major);

#endif // PLUGINTYPES_H
