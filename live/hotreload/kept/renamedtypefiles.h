#ifndef RENAMEDTYPEFILES_H
#define RENAMEDTYPEFILES_H

class ComparisonModel;
class QObject;

// Objects that running code made from a project file which the saved code no longer names,
// naming another file in its place: a page pushed from Old.qml whose push now names New.qml (a
// type file renamed, or two merged into one). A fresh start with the same input makes the page
// of the new file's type, so that edits of the new file reach it; the running page keeps the
// type it was made of and cannot be given another in place. GUI thread only.
namespace RenamedTypeFiles {

// Throws hot_reload_exception, a reason to reload in full, when the code of a saved file trades
// the name of a project file of which an object lives for the name of another file.
void check(const ComparisonModel &model, QObject *liveRoot);

} // namespace RenamedTypeFiles

#endif // RENAMEDTYPEFILES_H
