#ifndef SCRIPTCONNECTIONS_H
#define SCRIPTCONNECTIONS_H

class QObject;

// The functions that code connects to signals by script (ping.connect(function() { ... })).
// Such a connection belongs to no object: it stays when the object whose code made it is
// deleted. An object that a save removes never existed for a fresh load of the saved files, and
// neither did the connections its code made.
class ScriptConnections
{
public:
    // Disconnects the functions that the code of removed, or of an object under it, connected to
    // signals of the objects in the tree under liveRoot. Before removed is deleted.
    static void disconnectMadeBy(QObject *liveRoot, QObject *removed);
};

#endif // SCRIPTCONNECTIONS_H
