/*
 * Parses the atlas text in one pass over its lines, then fills in the texture coordinates in a
 * second pass over the regions. Which page and region are open decides how a line is read: a blank
 * line closes both, the next line names a page, an unindented line without a colon starts a
 * region, and other lines are properties of whatever is open. Textures are created through the
 * host hook during the first pass, so the sizes it sets are known in the second. A failure
 * releases the partly built atlas, leaves a reason in a per-thread string and returns null.
 */
#include "spineatlas.h"

#include "spineextension.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

thread_local std::string atlasError;

// The carriage return is in the set so that text with Windows line ends reads the same; getline
// has already removed the newline.
std::string trimmed(const std::string &text)
{
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return std::string();
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Splits "key: a, b" into the key and its comma-separated values; false without a colon.
bool splitProperty(const std::string &line, std::string *key, std::vector<std::string> *values)
{
    // Only the first colon splits, so a value may contain more of them.
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return false;
    *key = trimmed(line.substr(0, colon));
    values->clear();
    std::stringstream rest(line.substr(colon + 1));
    std::string item;
    // "64, 64" gives two values, while nothing at all after the colon gives an empty list.
    while (std::getline(rest, item, ','))
        values->push_back(trimmed(item));
    return true;
}

// Stores the results only after both values have parsed, so a failure leaves the targets
// unchanged.
bool readInts(const std::vector<std::string> &values, int *first, int *second)
{
    if (values.size() != 2)
        return false;
    char *end = nullptr;
    const long a = std::strtol(values[0].c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12px" leaves end on "p" and fails. An
    // empty string leaves end on its terminator, hence the separate test.
    if (values[0].empty() || *end)
        return false;
    const long b = std::strtol(values[1].c_str(), &end, 10);
    if (values[1].empty() || *end)
        return false;
    *first = int(a);
    *second = int(b);
    return true;
}

void computeUvs(spAtlasRegion *region, int pageWidth, int pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return;
    // A 32 by 16 region that is rotated covers 16 by 32 pixels; at (0, 0) on a 64 by 64 page, u2
    // is 0.25 and v2 is 0.5.
    const int w = region->rotate ? region->height : region->width;
    const int h = region->rotate ? region->width : region->height;
    region->u = float(region->x) / pageWidth;
    region->v = float(region->y) / pageHeight;
    region->u2 = float(region->x + w) / pageWidth;
    region->v2 = float(region->y + h) / pageHeight;
}

// The atlas is gone afterwards, with its pages and regions, so callers return the null at once.
spAtlas *fail(spAtlas *atlas, int lineNumber, const std::string &reason)
{
    atlasError = "line " + std::to_string(lineNumber) + ": " + reason;
    spAtlas_dispose(atlas);
    return nullptr;
}

} // namespace

spAtlas *spAtlas_create(const char *data, int length, const char *dir, void *rendererObject)
{
    atlasError.clear();
    auto *atlas = new spAtlas;
    atlas->rendererObject = rendererObject;
    std::stringstream text(std::string(data, size_t(length)));
    std::string line, key;
    std::vector<std::string> values;
    spAtlasPage *page = nullptr;
    spAtlasRegion *region = nullptr;
    // Two numbers for each page, in the order of the pages: page i has its width at 2 * i and its
    // height at 2 * i + 1.
    std::vector<int> headerSizes; // page size from the header, per page
    int lineNumber = 0;
    while (std::getline(text, line)) {
        ++lineNumber;
        if (trimmed(line).empty()) {
            page = nullptr;
            region = nullptr;
            continue;
        }
        const bool indented = line[0] == ' ' || line[0] == '\t';
        if (!page) {
            if (indented || line.find(':') != std::string::npos)
                return fail(atlas, lineNumber, "a page image name was expected");
            page = new spAtlasPage;
            page->name = trimmed(line);
            page->atlas = atlas;
            // The atlas takes ownership before anything else can fail, so disposing it also
            // releases this page and its texture.
            atlas->pages.push_back(page);
            headerSizes.push_back(0);
            headerSizes.push_back(0);
            const std::string path
                    = (dir && *dir) ? std::string(dir) + "/" + page->name : page->name;
            _spAtlasPage_createTexture(page, path.c_str());
            continue;
        }
        if (!indented && line.find(':') == std::string::npos) {
            region = new spAtlasRegion;
            region->name = trimmed(line);
            region->page = page;
            atlas->regions.push_back(region);
            continue;
        }
        if (!splitProperty(line, &key, &values))
            return fail(atlas, lineNumber, "a \"key: value\" line was expected");
        // Properties must be unindented before the page's first region and indented after it; an
        // indented "xy" right below the page name is an error.
        if (indented != (region != nullptr))
            return fail(atlas, lineNumber, "property \"" + key + "\" is misplaced");
        if (!region) {
            if (key == "size"
                && !readInts(values, &headerSizes[headerSizes.size() - 2], &headerSizes.back()))
                return fail(atlas, lineNumber, "page size needs two integers");
            continue; // format, filter and repeat do not change how regions are read
        }
        if (key == "rotate") {
            // Any value other than exactly "true" means not rotated. Region keys not handled here
            // are skipped without an error.
            region->rotate = values.size() == 1 && values[0] == "true";
        } else if (key == "xy") {
            if (!readInts(values, &region->x, &region->y))
                return fail(atlas, lineNumber, "xy needs two integers");
        } else if (key == "size") {
            if (!readInts(values, &region->width, &region->height) || region->width < 0
                || region->height < 0)
                return fail(atlas, lineNumber, "size needs two integers");
        }
    }
    for (spAtlasRegion *r : atlas->regions) {
        size_t index = 0;
        while (atlas->pages[index] != r->page)
            ++index;
        // The texture's real size wins over the header's, which serves when the host reports no
        // size. With neither, the coordinates stay 0.
        const bool fromTexture = r->page->width > 0 && r->page->height > 0;
        computeUvs(r, fromTexture ? r->page->width : headerSizes[2 * index],
                   fromTexture ? r->page->height : headerSizes[2 * index + 1]);
    }
    if (atlas->pages.empty())
        return fail(atlas, lineNumber, "the atlas has no page");
    return atlas;
}

spAtlas *spAtlas_createFromFile(const char *path, void *rendererObject)
{
    int length = 0;
    char *data = _spUtil_readFile(path, &length);
    if (!data) {
        atlasError = std::string("cannot read ") + (path ? path : "(null)");
        return nullptr;
    }
    std::string dir(path);
    const size_t slash = dir.find_last_of('/');
    // "sub/a.atlas" gives "sub", "/a.atlas" gives "/", and a path without a slash gives an empty
    // dir, which leaves page names as they are.
    dir = slash == std::string::npos ? std::string() : dir.substr(0, slash ? slash : 1);
    spAtlas *atlas = spAtlas_create(data, length, dir.c_str(), rendererObject);
    // spAtlas_create has copied the text, so the buffer can go whether or not parsing succeeded.
    _free(data);
    return atlas;
}

void spAtlas_dispose(spAtlas *atlas)
{
    if (!atlas)
        return;
    for (spAtlasPage *page : atlas->pages) {
        // The hook needs the page's renderer object, so it runs before the page is deleted.
        _spAtlasPage_disposeTexture(page);
        delete page;
    }
    for (spAtlasRegion *region : atlas->regions)
        delete region;
    delete atlas;
}

// Linear search; among regions of the same name the first in the text wins.
spAtlasRegion *spAtlas_findRegion(const spAtlas *atlas, const char *name)
{
    for (spAtlasRegion *region : atlas->regions) {
        if (region->name == name)
            return region;
    }
    return nullptr;
}

// The pointer holds until the next atlas is read on this thread.
const char *spAtlas_lastError()
{
    return atlasError.c_str();
}
