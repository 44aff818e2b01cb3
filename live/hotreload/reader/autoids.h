#ifndef AUTOIDS_H
#define AUTOIDS_H

#include <QtCore/QString>

// The hidden properties that carry the auto ids of objects in stored project documents. The
// client writes them into every object of a file it can reload hot; the reader keeps them apart
// from the properties the user wrote, the matching carries them from the old text to the new,
// and the live look-up finds objects by them.
struct AutoIds
{
    static const QString ELEMENT;
    static const QString COMPONENT;
};

#endif // AUTOIDS_H
