/*
 * Passes allocations to the C library; file and line are ignored.
 */
#include "spineextension.h"

#include <cstdlib>

void *_malloc(size_t size, const char *file, int line)
{
    (void)file;
    (void)line;
    return std::malloc(size);
}

void _free(void *pointer)
{
    std::free(pointer);
}
