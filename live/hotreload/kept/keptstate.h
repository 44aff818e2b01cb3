#ifndef KEPTSTATE_H
#define KEPTSTATE_H

#include "kept/activestates.h"
#include "kept/addedmembers.h"
#include "kept/addedparameters.h"
#include "kept/childlayouts.h"
#include "kept/creationhandlers.h"
#include "kept/keptchoices.h"
#include "kept/keyedmodelroles.h"
#include "kept/madevalues.h"
#include "kept/moveddeclarations.h"
#include "kept/movedrows.h"
#include "kept/pathrows.h"
#include "kept/runninganimations.h"
#include "kept/stateoverrides.h"
#include "kept/viewmodels.h"

#include <QtCore/QList>

#include <functional>

class Change;
class ComparisonModel;
class KeptComponents;
class QObject;
class QUrl;

// What the user did, and what a fresh start of the saved files shows, kept across the changes
// of one hot reload: read from the tree before the changes are applied, watched while they run,
// and put back after them, in one order. The reload driver makes one for the sorted changes
// before it applies the first, calls afterChange() after each change and restore() after the
// last. Each step may throw hot_reload_exception, a reason to reload in full. Lives on the GUI
// thread for the length of one reload; while it lives, the watching steps are the current ones
// that the changes tell (a view's model written, a positioner's child changed).
class KeptState
{
public:
    // The line in the saved file of a line of the running file; the line itself for a file the
    // save left alone.
    using SavedLine = std::function<int(const QUrl &file, int line)>;

    // Reads what the changes would overwrite. components: the components that the running
    // code keeps, noted by the caller before the diff made components of its own.
    KeptState(const QList<Change *> &changes, QObject *liveRoot, ComparisonModel *model,
              const KeptComponents &components);
    KeptState(const KeptState &) = delete;
    KeptState &operator=(const KeptState &) = delete;

    // After each change.
    void afterChange() const;

    // After the last change: puts back what was kept and checks what cannot be. savedLine
    // tells where a kept component stands in the saved file.
    void restore(const SavedLine &savedLine);

private:
    // The steps below, and the changes while the kept state lives, ask what objects were made
    // with.
    const MadeValues::Asking m_asking;
    QObject *m_liveRoot;
    const KeptComponents &m_components;
    // Members are made in this order, before the changes, and go in the reverse one, after the
    // reload.
    ActiveStates m_states;
    StateOverrides m_overrides;
    const KeptChoices m_choices;
    const CreationHandlers m_creationHandlers;
    const AddedMembers m_addedMembers;
    const AddedParameters m_addedParameters;
    const PathRows m_pathRows;
    const ViewModels m_viewModels;
    const MovedRows m_movedRows;
    ChildLayouts m_childLayouts;
    const KeyedModelRoles m_keyedModels;
    const RunningAnimations m_animations;
    const MovedDeclarations m_movedDeclarations;
};

#endif // KEPTSTATE_H
