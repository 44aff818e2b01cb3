#ifndef GAMEITEMTYPES_H
#define GAMEITEMTYPES_H

// Registers the movement, steering, particle, type writer, per-frame and editor items under
// the given module (the game module at 2.0, the umbrella module at 3.0).
void registerGameItemTypes(const char *uri, int major);

// Registers the frame-rate meter, which the game module offers from 3.0 on.
void registerFpsMeterType(const char *uri, int major);

#endif // GAMEITEMTYPES_H
