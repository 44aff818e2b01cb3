#include "engine/objecthooks.h"

#include "engine/componentcalls.h"
#include "engine/madevaluenotes.h"
#include "log/hotreloadlogging.h"

#include <QtCore/QLoggingCategory>

#include <atomic>
#include <type_traits>

// Qt 5.15 private API: the table of hooks Qt calls for every object made and destroyed.
#include <private/qhooks_p.h>

static_assert(std::is_same<QHooks::AddQObjectCallback, ObjectHooks::Hook>::value
                      && std::is_same<QHooks::RemoveQObjectCallback, ObjectHooks::Hook>::value,
              "Qt calls the object hooks with the object");
static_assert(std::is_same<std::remove_extent<decltype(qtHookData)>::type, quintptr>::value,
              "Qt keeps its hooks as addresses");

namespace {
// The hooks that were installed before these, called first.
std::atomic<ObjectHooks::Hook> s_previousCreated {nullptr};
std::atomic<ObjectHooks::Hook> s_previousDestroyed {nullptr};
// Those of what follows the objects now (a reload's index), and how many followings live.
std::atomic<ObjectHooks::Hook> s_followCreated {nullptr};
std::atomic<ObjectHooks::Hook> s_followDestroyed {nullptr};
std::atomic<int> s_followings {0};
std::atomic<bool> s_installed {false};

// Qt reads and writes its table of hooks as plain addresses; these go through the compiler's
// atomic operations on the same words.
quintptr loadHook(int index)
{
    return __atomic_load_n(&qtHookData[index], __ATOMIC_ACQUIRE);
}

ObjectHooks::Hook asHook(quintptr address)
{
    return reinterpret_cast<ObjectHooks::Hook>(address);
}

void objectCreated(QObject *object)
{
    if (const ObjectHooks::Hook previous = s_previousCreated.load(std::memory_order_acquire))
        previous(object);
    ComponentCalls::objectMade(object);
    if (s_followings.load(std::memory_order_acquire) != 0)
        s_followCreated.load(std::memory_order_acquire)(object);
}

void objectDestroyed(QObject *object)
{
    if (const ObjectHooks::Hook previous = s_previousDestroyed.load(std::memory_order_acquire))
        previous(object);
    MadeValueNotes::forgetEnded(object);
    if (s_followings.load(std::memory_order_acquire) != 0)
        s_followDestroyed.load(std::memory_order_acquire)(object);
}

// Puts the hook into Qt's table in front of whatever is there, which it calls first; a hook
// that another thread installs meanwhile is not lost.
void chain(int index, ObjectHooks::Hook hook, std::atomic<ObjectHooks::Hook> &previous)
{
    quintptr expected = loadHook(index);
    while (true) {
        previous.store(asHook(expected), std::memory_order_release);
        if (__atomic_compare_exchange_n(&qtHookData[index], &expected,
                                        reinterpret_cast<quintptr>(hook), false, __ATOMIC_ACQ_REL,
                                        __ATOMIC_ACQUIRE))
            return;
    }
}

bool installOnce()
{
    // A Qt whose table has no slots for these hooks has nowhere to put them.
    if (loadHook(QHooks::HookDataSize) <= quintptr(QHooks::RemoveQObject)) {
        qCWarning(logHR) << "This Qt has no object hooks: what code makes and destroys is not"
                            " followed, and a save reloads in full where it depends on that.";
        return false;
    }
    chain(QHooks::AddQObject, &objectCreated, s_previousCreated);
    chain(QHooks::RemoveQObject, &objectDestroyed, s_previousDestroyed);
    s_installed.store(true, std::memory_order_release);
    return true;
}
} // namespace

bool ObjectHooks::install()
{
    static const bool done = installOnce();
    return done;
}

bool ObjectHooks::installed()
{
    return s_installed.load(std::memory_order_acquire);
}

ObjectHooks::Following::Following(Hook created, Hook destroyed)
{
    install();
    // The hooks are stored before the count says they are there: a hook that sees the count
    // sees them.
    s_followCreated.store(created, std::memory_order_release);
    s_followDestroyed.store(destroyed, std::memory_order_release);
    s_followings.fetch_add(1, std::memory_order_acq_rel);
}

ObjectHooks::Following::~Following()
{
    s_followings.fetch_sub(1, std::memory_order_acq_rel);
}
