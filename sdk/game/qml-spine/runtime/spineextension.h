#ifndef SPINEEXTENSION_H
#define SPINEEXTENSION_H

#include <cstddef>

// The skeleton runtime's allocator and the three hooks that its host program provides.

struct spAtlasPage;

// Memory handed between the host and the runtime: the runtime frees what the host allocated
// with _malloc (the text returned by _spUtil_readFile) with _free.
void *_malloc(size_t size, const char *file, int line);
void _free(void *pointer);

// Host hooks. createTexture stores the host's texture as the page's renderer object and sets
// the page's width and height; disposeTexture deletes it. readFile returns the whole file
// followed by one zero byte (allocated with _malloc) and its length without that byte, or null.
void _spAtlasPage_createTexture(spAtlasPage *page, const char *path);
void _spAtlasPage_disposeTexture(spAtlasPage *page);
char *_spUtil_readFile(const char *path, int *length);

#endif // SPINEEXTENSION_H
