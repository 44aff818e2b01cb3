#ifndef INDEXBATCHES_P_H
#define INDEXBATCHES_P_H

#include <QtCore/QObject>

class RuntimeIndex;

// Receives the batches that a kept runtime index posts itself when objects are made: the index
// adds them from the event loop soon after their making, when they hold their QML data.
class IndexBatches : public QObject
{
public:
    explicit IndexBatches(RuntimeIndex *index);

    // Posts a batch, which indexes what was made until it comes.
    void post();

protected:
    void customEvent(QEvent *event) override;

private:
    static int eventType();

    RuntimeIndex *m_index;
};

#endif // INDEXBATCHES_P_H
