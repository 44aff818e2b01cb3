#ifndef MAPITEMS_H
#define MAPITEMS_H

class QObject;

// What a map draws of the objects written in it: a map takes the map items, item groups and
// item views among its children when it is complete, and any other only when it is given it
// (addMapItem). An object that a save adds to a running map reaches what the map draws only
// through this operation.
class MapItems
{
public:
    MapItems() = delete;

    // Gives the map holder the object made in it, as a fresh start has the map take it. False
    // when holder is no map or object nothing a map draws; true when the map draws it now.
    static bool add(QObject *holder, QObject *object);
};

#endif // MAPITEMS_H
