#ifndef WALKEDPROPERTIES_H
#define WALKEDPROPERTIES_H

#include <QtCore/QtGlobal>

class QQmlPropertyCache;
class QQmlPropertyData;

// While one lives on its thread, the properties that a walk reads of every object (their auto
// ids, a view's content item) are looked up by name once in each QML property cache: the
// objects of a tree share a few caches, and a look-up by name costs more than reading the
// value. It keeps the answers for the caches asked last, and holds those caches, so that none
// let go meanwhile leaves its address to another.
class WalkedProperties
{
public:
    // The walked names, in the order of ObjectLookup::WalkedName.
    static constexpr int NameCount = 3;

    WalkedProperties();
    ~WalkedProperties();

    // The one living on this thread, if any.
    static WalkedProperties *current();
    // The entry of the walked name in the cache (null when it has none), looked up on the first
    // call for the cache and that name.
    template<typename LookUp>
    const QQmlPropertyData *property(QQmlPropertyCache *cache, int name, LookUp lookUp)
    {
        Found &found = entry(cache);
        if (!(found.looked & (1 << name))) {
            found.properties[name] = lookUp();
            found.looked |= quint8(1 << name);
        }
        return found.properties[name];
    }

private:
    Q_DISABLE_COPY(WalkedProperties)

    struct Found
    {
        QQmlPropertyCache *cache = nullptr;
        const QQmlPropertyData *properties[NameCount] = {};
        quint8 looked = 0;
    };
    // The entry of the cache, taken over from another cache when it had none.
    Found &entry(QQmlPropertyCache *cache);

    // A tree whose objects each declare properties has a cache for each of them: a few
    // places, each cache in the one its address picks, so that such a tree is not listed.
    Found m_found[16];
    WalkedProperties *m_outer;
};

#endif // WALKEDPROPERTIES_H
