#include "kept/keptstate.h"

#include "kept/keptcomponents.h"
#include "kept/viewparts.h"
#include "log/hot_reload_exception.h"

// Before the changes. The order of the members is the order in which they read the tree.
KeptState::KeptState(const QList<Change *> &changes, QObject *liveRoot, ComparisonModel *model,
                     const KeptComponents &components)
    : m_liveRoot(liveRoot)
    , m_components(components)
    // First, the items whose states the changes touch leave them: the steps after it read those
    // items in their base state, as the changes find them.
    , m_states(changes, liveRoot)
    // Then the values the states of the other items set over those the changes edit; the items
    // ActiveStates took out are left to it, so it needs those known.
    , m_overrides(changes, liveRoot, m_states)
    // The pages, tabs and entries the user chose in holders the changes touch, read before the
    // changes add or remove children before them or write their models.
    , m_choices(changes, liveRoot)
    // Code that runs only when its object is made, changed for objects that stay: which objects
    // ran the old code is known only before the changes make objects.
    , m_creationHandlers(changes, liveRoot)
    // Members the save declares, read from the changes, and where the save declares one, the
    // values the bindings give without it; signals the save gives parameters.
    , m_addedMembers(changes, liveRoot)
    , m_addedParameters(changes)
    // The items the path views made for their entries, in the order of their turns: before
    // the changes give a view another delegate or model, which makes them anew.
    , m_pathRows(liveRoot)
    // The watchers: the changes tell the current one what they do while they run, so each
    // lives from before the first change. A count or list of values written to a view's model
    // keeps the delegates that stay; the views whose rows a change inserts or moves; the
    // positioners and layouts whose children the changes touch; the keyed models given records
    // with other fields than their roles.
    , m_viewModels(liveRoot)
    , m_movedRows(liveRoot, model)
    , m_childLayouts(model)
    , m_keyedModels(liveRoot)
    // The animations that run as the changes begin, with the values they play: those whose
    // values the changes touch start again with the saved ones.
    , m_animations(liveRoot)
    // What the user did on the objects the changes remove to make them anew elsewhere: read
    // before the first change removes them.
    , m_movedDeclarations(changes, liveRoot)
{
}

void KeptState::afterChange() const
{
    // After each change, not once at the end: the driver tells a reason at the change that
    // threw it, and a keyed model's new fields are the doing of the change that wrote its
    // source (or a value its binding reads).
    m_keyedModels.check();
}

void KeptState::restore(const SavedLine &savedLine)
{
    // First, while the properties still hold what the changes left: the bindings that read a
    // declared member run again, so that the values the steps below read and keep are those
    // computed with it.
    m_addedMembers.reevaluateReaders(m_liveRoot);
    // Before any state is entered again: it reads what the changes wrote under the values of
    // the states the items stayed in, and entering a state writes the values of its changes,
    // on any object it targets.
    m_overrides.restore();
    // The touched items enter the state a fresh start puts them in, without a transition. A
    // state can set what the steps below read: a holder's index, a view's model, anchors and
    // visibility.
    m_states.reapply();
    // What the user did on objects whose declaration moved goes to the objects made at the
    // new places, before the choices and layouts read them.
    m_movedDeclarations.carry();
    // A model that a change wrote before it had its rows (an added keyed model reads its
    // records once it is complete) has them now: its view goes back to its place.
    m_viewModels.restoreFilled();
    // After the states, which would write over it: the child or entry the user chose goes back
    // to the holder, wherever it stands now.
    m_choices.restore();
    // The lists whose section labels the changes kept and resized lay their rows out below the
    // labels: after the states and choices, which can give a list its model or current row,
    // and before the rows are restacked, which reads where they stand.
    ViewParts::layOutLabelledLists();
    // With the states and choices back, the views' rows stand as they stay: their items are
    // stacked in row order, and a current row the user did not choose is the one a fresh start
    // gives.
    m_movedRows.restack();
    // The path views stand at the entries they keep: the items they made anew stand among
    // their children as those of a fresh start turned the same.
    m_pathRows.restack();
    // After everything that places, shows or hides items (a state's anchors and visibility, a
    // chosen page, rows restacked and a current row given), so that positioners and layouts lay
    // out what a fresh start lays out.
    m_childLayouts.layOut();
    // The checks, once the tree is as it stays: an object that a step above made ran the new
    // code; one that ran the old code and still runs, or a handler compiled without a parameter
    // name it reads, is a reason to reload in full.
    m_creationHandlers.check();
    m_addedParameters.check(m_liveRoot);
    // Last: only the components that still live once the tree is final are renewed, and a
    // check above that ends the reload spares compiling the saved files for them.
    try {
        // The animations the changes edited start again at the time they had reached, with the
        // values the tree holds now that the states and choices are back; before the
        // components, whose renewal compiles the saved files, as a refusal here ends the reload.
        m_animations.renew();
        m_components.renew();
    } catch (const hot_reload_exception &exception) {
        // Told at the line of the running component or animation, which the save may have moved
        // or removed.
        throw hot_reload_exception(exception.message(), exception.file(),
                                   savedLine(exception.file(), exception.line()));
    }
}
