#ifndef CHANGEENGINE_H
#define CHANGEENGINE_H

#include <QtCore/QtGlobal>

class ComparisonModel;

// Turns the diff records of a reload into changes and hands them to the model, which owns
// them from then on. GUI thread only.
class ChangeEngine
{
public:
    explicit ChangeEngine(ComparisonModel *model);

    // Appends object changes, then property and binding changes, signal, component, import,
    // function and ListModel changes, each group in the order of its diff list. Throws
    // hot_reload_exception for an object without identity; the changes made before stay in the
    // model.
    void calculateChange();

private:
    Q_DISABLE_COPY(ChangeEngine)

    void calculateObjectChanges();
    void placeAmongLiveSiblings(int firstObjectChange);
    void calculatePropertyChanges();
    void calculateSignalChanges();
    void calculateComponentChanges();
    void calculateImportChanges();
    void calculateFunctionChanges();
    void calculateListModelChanges();

    ComparisonModel *m_model;
};

#endif // CHANGEENGINE_H
