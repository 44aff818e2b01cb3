#ifndef RANDOMUSER_H
#define RANDOMUSER_H

class QObject;

// What the user of a random project does with the mouse in its window, to the items whose
// object names say so: clicks the check boxes named ticked<n> on, clicks the items named
// clicked<n>, drags the tumblers, path views and swipe views named turned<kind><row> until the
// row is current, and types into the fields named typed<n> that stand in views. Done again, it
// changes nothing: what the user did stays done. Returns once what the input moved stands still.
void actWithMouse(QObject *root);

#endif // RANDOMUSER_H
