/*
 * Makes three compiled-in Qt resource bundles available when an object is constructed and
 * withdraws them when it is destroyed.
 */
#include "cataloguebundles.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE and Q_CLEANUP_RESOURCE must be used outside of any namespace.
static void registerCatalogueBundles()
{
    Q_INIT_RESOURCE(appdemos);
    Q_INIT_RESOURCE(appdemos_translations);
    Q_INIT_RESOURCE(appexamples);
}

static void unregisterCatalogueBundles()
{
    // Reverse order of registration; a bundle added above needs its cleanup here too.
    Q_CLEANUP_RESOURCE(appexamples);
    Q_CLEANUP_RESOURCE(appdemos_translations);
    Q_CLEANUP_RESOURCE(appdemos);
}

CatalogueBundles::CatalogueBundles()
{
    registerCatalogueBundles();
}

CatalogueBundles::~CatalogueBundles()
{
    unregisterCatalogueBundles();
}
