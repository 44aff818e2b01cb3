#ifndef UNMADESTATECHANGES_H
#define UNMADESTATECHANGES_H

#include <QtCore/QList>
#include <QtCore/QPointer>

class QQuickState;
namespace StatesPrivate {
struct UnmadeChanges;
}

// A state makes its changes from its text when it is first entered. While a reload's changes
// run, an item may enter a state for a moment (a change names it) before it enters the one a
// fresh load puts it in; the states held here enter without making their changes meanwhile,
// and make them when they are entered after they are released.
class UnmadeStateChanges
{
public:
    UnmadeStateChanges() = default;
    ~UnmadeStateChanges();

    // Holds the changes the state has not made yet, if any.
    void hold(QQuickState *state);
    // Gives each state back the changes it has not made.
    void release();

    // Whether the state has changes to make when it is first entered.
    static bool hasUnmadeChanges(const QQuickState *state);

private:
    struct Held
    {
        QPointer<QQuickState> state;
        // Owned until given back.
        StatesPrivate::UnmadeChanges *changes = nullptr;
    };
    QList<Held> m_held;

    Q_DISABLE_COPY(UnmadeStateChanges)
};

#endif // UNMADESTATECHANGES_H
