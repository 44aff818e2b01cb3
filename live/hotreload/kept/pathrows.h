#ifndef PATHROWS_H
#define PATHROWS_H

#include <QtCore/QPointer>
#include <QtCore/QVector>

class QObject;
class QQuickItem;

// The items that the path views below a root hold for their entries, in the order they stand
// among the view's children, with the z the view gave each. A path view makes an entry's item
// where its turns reach it: the one it makes current by code, out of sight, at once (last among
// its children, at z 0), and those it passes on the way after it, each at the z of its entry's
// number and one. A view given a new delegate or model makes every item anew at once where it
// stands, each in its place along the path, where a fresh start on which the user turned the same
// makes them as the old ones were made. restack() stands the new items as the old ones of the
// same place stood: the place counted from the current entry, the view's other children (its
// highlight) left where they stand. GUI thread only.
class PathRows
{
public:
    // Notes the views' items; before the changes run.
    explicit PathRows(QObject *liveRoot);

    // After the changes ran, once the views stand at the entries they keep.
    void restack() const;

private:
    struct Row
    {
        QPointer<QQuickItem> item;
        int index = -1; // the entry's number
        int place = 0; // from the current entry, along the path
        qreal z = 0;
    };
    struct View
    {
        QPointer<QQuickItem> view;
        QVector<Row> rows; // in the order of the view's children
    };
    static QVector<Row> rowsOf(QQuickItem *view);
    static void restack(const View &noted);

    QVector<View> m_views;
};

#endif // PATHROWS_H
