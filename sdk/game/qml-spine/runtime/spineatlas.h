#ifndef SPINEATLAS_H
#define SPINEATLAS_H

#include <string>
#include <vector>

// Texture atlas: pages (images) and named regions on them, read from the atlas text format.
//
//   page.png                 a page: its image file, relative to the atlas file
//   size: 64, 64             page properties ("key: value" lines without indentation)
//   filter: Linear, Linear
//   head                     a region on the page
//     rotate: false          region properties (indented "key: value" lines)
//     xy: 0, 0
//     size: 32, 32
//
// A blank line ends a page; the next non-blank line names the next page. A rotated region is
// stored turned a quarter turn clockwise on its page; its size is the unturned size.

struct spAtlas;

struct spAtlasPage
{
    std::string name;
    int width = 0;
    int height = 0;
    void *rendererObject = nullptr; // the host's texture
    spAtlas *atlas = nullptr;
};

struct spAtlasRegion
{
    std::string name;
    spAtlasPage *page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    bool rotate = false;
    // Texture coordinates of the region's top-left (u, v) and bottom-right (u2, v2) corner on
    // its page, v growing downwards.
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

struct spAtlas
{
    std::vector<spAtlasPage *> pages;
    std::vector<spAtlasRegion *> regions;
    void *rendererObject = nullptr;
};

// Reads an atlas from text; page images are looked up in dir. Null on a malformed text, with
// the reason in spAtlas_lastError().
spAtlas *spAtlas_create(const char *data, int length, const char *dir, void *rendererObject);
spAtlas *spAtlas_createFromFile(const char *path, void *rendererObject);
void spAtlas_dispose(spAtlas *atlas);
spAtlasRegion *spAtlas_findRegion(const spAtlas *atlas, const char *name);
// The reason the last atlas of this thread could not be read; empty after a success.
const char *spAtlas_lastError();

#endif // SPINEATLAS_H
