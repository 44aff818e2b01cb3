#ifndef CATALOGUEBUNDLES_H
#define CATALOGUEBUNDLES_H

// Registers the resource bundles of the demo and example catalogue for its lifetime: the demos
// ("appdemos.json", "appdemos/") and the examples ("appexamples.json", "appexamples/") at the
// resource root.
class CatalogueBundles
{
public:
    CatalogueBundles();
    ~CatalogueBundles();

    CatalogueBundles(const CatalogueBundles &) = delete;
    CatalogueBundles &operator=(const CatalogueBundles &) = delete;
};

#endif // CATALOGUEBUNDLES_H
