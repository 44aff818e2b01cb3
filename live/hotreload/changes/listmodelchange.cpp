#include "changes/listmodelchange.h"

#include "model/listmodelelements.h"

#include "engine/quickprivatemembers.h"
#include "kept/movedrows.h"
#include "log/fileerrors.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "matching/listmodelrows.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtQml/QJSEngine>
#include <QtQml/QJSValue>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

// Qt 5.15 private: item views and their highlight.
#include <private/qquickitemview_p.h>

#include <algorithm>
#include <memory>

using QQmlJS::SimpleReaderNode;

namespace {

QList<const SimpleReaderNode *> elementsOf(const SimpleReaderNode &model)
{
    QList<const SimpleReaderNode *> elements;
    for (const SimpleReaderNode::Ptr &child : model.children()) {
        if (child->boundProperty.isEmpty() && ListModelElements::isElement(*child))
            elements.append(child.data());
    }
    return elements;
}

// A model that holds the rows the elements of the node give, made as a fresh load makes it.
std::unique_ptr<QObject> createRows(const Match &match, const SimpleReaderNode &node,
                                    QQmlContext *context)
{
    const QString header = match.model->fileHeaders.value(match.url);
    QString text = header + node.name() + QStringLiteral(" {\n");
    FileErrors errors;
    int textLine = FileErrors::lineAfter(header);
    errors.addPiece(textLine, int(node.line));
    for (const SimpleReaderNode *element : elementsOf(node)) {
        errors.addPiece(++textLine, int(element->line));
        const QStringView elementText = element->definitionText.view();
        textLine += int(elementText.count(QLatin1Char('\n')));
        text += elementText;
        text += QLatin1Char('\n');
    }
    text += QStringLiteral("}\n");
    QQmlComponent component(context->engine());
    component.setData(text.toUtf8(), Utils::runtimeTextUrl(match.url));
    std::unique_ptr<QObject> rows(component.isReady() ? component.create(context) : nullptr);
    if (!rows || !qobject_cast<QAbstractItemModel *>(rows.get()))
        throw hot_reload_exception(QStringLiteral("ListModel elements changed but are not "
                                                  "ready: %1")
                                           .arg(errors.toString(component.errors())));
    return rows;
}

QList<int> rolesOf(const QAbstractItemModel &model)
{
    QList<int> roles = model.roleNames().keys();
    std::sort(roles.begin(), roles.end());
    return roles;
}

QAbstractItemModel *innerModel(const QVariant &value)
{
    return value.userType() == QMetaType::QObjectStar
            ? qobject_cast<QAbstractItemModel *>(value.value<QObject *>())
            : nullptr;
}

bool sameRows(const QAbstractItemModel &left, const QAbstractItemModel &right)
{
    if (left.roleNames() != right.roleNames() || left.rowCount() != right.rowCount())
        return false;
    const QList<int> roles = rolesOf(left);
    for (int row = 0; row < left.rowCount(); ++row) {
        for (int role : roles) {
            const QVariant a = left.data(left.index(row, 0), role);
            const QVariant b = right.data(right.index(row, 0), role);
            const QAbstractItemModel *innerA = innerModel(a);
            const QAbstractItemModel *innerB = innerModel(b);
            if (innerA || innerB) {
                if (!innerA || !innerB || !sameRows(*innerA, *innerB))
                    return false;
            } else if (a.userType() != b.userType() || a != b) {
                return false;
            }
        }
    }
    return true;
}

// Whether a row holds a function: functions made from two texts never compare equal.
bool holdsFunctions(const QAbstractItemModel &model)
{
    const QList<int> roles = rolesOf(model);
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int role : roles) {
            const QVariant value = model.data(model.index(row, 0), role);
            const QAbstractItemModel *inner = innerModel(value);
            if ((inner && holdsFunctions(*inner))
                || (value.userType() == qMetaTypeId<QJSValue>()
                    && value.value<QJSValue>().isCallable()))
                return true;
        }
    }
    return false;
}

// The type of the values a role holds: that of the first row that has one.
int roleType(const QAbstractItemModel &model, int role)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariant value = model.data(model.index(row, 0), role);
        if (value.isValid())
            return value.userType();
    }
    return QMetaType::UnknownType;
}

// The running model keeps the roles it has, with their types: the new rows can be held exactly
// only when their roles begin with those, with the same types. Empty when they can.
QString roleMismatch(const QAbstractItemModel &live, const QAbstractItemModel &rows)
{
    const QHash<int, QByteArray> liveNames = live.roleNames();
    const QHash<int, QByteArray> newNames = rows.roleNames();
    for (int role : rolesOf(live)) {
        const QByteArray name = liveNames.value(role);
        if (newNames.value(role) != name) {
            if (!newNames.values().contains(name))
                return QStringLiteral("the role %1 is no longer given")
                        .arg(QString::fromUtf8(name));
            // A model compiled from elements numbers its roles from the last one written: a
            // role written after the others comes before them.
            return QStringLiteral("its roles come in the order %1 where the running model has "
                                  "%2, and a running model only adds roles after its own")
                    .arg(ListModelRows::roleNames(rows).join(QLatin1String(", ")),
                         ListModelRows::roleNames(live).join(QLatin1String(", ")));
        }
        const int liveType = roleType(live, role);
        const int newType = roleType(rows, role);
        if (liveType != QMetaType::UnknownType && newType != QMetaType::UnknownType
            && liveType != newType) {
            return QStringLiteral("the role %1 holds values of another type")
                    .arg(QString::fromUtf8(name));
        }
    }
    return QString();
}

// One row as an object for the model's set(): the roles the row gives, in the order of the
// roles, a list role as an array of such objects; the roles in cleared that the row does not
// give as undefined, which clears them.
QJSValue rowValue(QJSEngine *engine, const QAbstractItemModel &model, int row,
                  const QList<QByteArray> &cleared = QList<QByteArray>())
{
    QJSValue value = engine->newObject();
    const QHash<int, QByteArray> names = model.roleNames();
    for (const QByteArray &name : cleared)
        value.setProperty(QString::fromUtf8(name), QJSValue(QJSValue::UndefinedValue));
    for (int role : rolesOf(model)) {
        const QVariant data = model.data(model.index(row, 0), role);
        if (!data.isValid())
            continue;
        const QString name = QString::fromUtf8(names.value(role));
        if (const QAbstractItemModel *inner = innerModel(data)) {
            QJSValue list = engine->newArray(quint32(inner->rowCount()));
            for (int i = 0; i < inner->rowCount(); ++i)
                list.setProperty(quint32(i), rowValue(engine, *inner, i));
            value.setProperty(name, list);
        } else {
            value.setProperty(name, engine->toScriptValue(data));
        }
    }
    return value;
}

// A view that shows the model: where it stood, its current row and whether the user chose it
// (the text gives another or none), and how many of its content items stand before its
// highlight (-1: the highlight stands last; -2: it has none).
struct ViewShowing
{
    QPointer<QQuickItemView> view;
    int current = -1;
    int textIndex = MovedRows::FirstRow; // the current row a fresh start gives
    bool chosen = false;
    bool bound = false; // a binding gives the current row
    qreal contentX = 0;
    qreal contentY = 0;
    int highlightBefore = -2;
    QPointer<QQuickItem> focused; // the delegate that has the focus in the view
    QVariant focusReason; // how it got it, for a control
};

QList<ViewShowing> viewsShowing(QObject *root, const QObject *model, const ComparisonModel *texts)
{
    QList<ViewShowing> views;
    RuntimeLookUp::iterateObjectTree(root, [&](QObject *object) {
        auto *view = qobject_cast<QQuickItemView *>(object);
        if (!view || view->model().value<QObject *>() != model)
            return;
        ViewShowing shown;
        shown.view = view;
        shown.current = view->currentIndex();
        shown.contentX = view->contentX();
        shown.contentY = view->contentY();
        shown.textIndex = MovedRows::freshCurrentRow(view, texts, &shown.chosen, &shown.bound);
        // The focus the view gives its current row follows that row; a row that has it
        // otherwise (a box the user clicked) keeps it.
        for (const QuickPrivateMembers::ViewRow &row : QuickPrivateMembers::visibleRows(view)) {
            QQuickItem *item = row.item;
            if (!item || !item->hasFocus())
                continue;
            const QVariant reason = item->property("focusReason");
            if (item != view->currentItem()
                || (reason.isValid() && reason.toInt() != Qt::OtherFocusReason)) {
                shown.focused = item;
                shown.focusReason = reason;
            }
        }
        shown.highlightBefore = MovedRows::highlightPlace(view);
        views.append(shown);
    });
    return views;
}

// The current row of a view whose model's rows moved: the row the user chose, where it went,
// or the row a fresh start makes current. The view stays where it stood.
void keepCurrentRow(const ViewShowing &shown, const QVector<int> &oldToNew)
{
    QQuickItemView *view = shown.view.data();
    if (!view || shown.bound)
        return;
    view->forceLayout();
    int wanted = shown.chosen && shown.current >= 0 ? oldToNew.value(shown.current, -1) : -1;
    if (wanted < 0)
        wanted = MovedRows::rowGiven(view, shown.textIndex);
    MovedRows::makeCurrent(view, wanted, shown.contentX, shown.contentY);
    // The row the user gave the focus keeps it, wherever the rows moved: the view gives it to
    // its current row as that changes.
    QQuickItem *focused = shown.focused.data();
    if (focused && !focused->hasFocus()) {
        focused->setFocus(true,
                          shown.focusReason.isValid() ? Qt::FocusReason(shown.focusReason.toInt())
                                                      : Qt::OtherFocusReason);
    }
}

// The highlight follows the current item, by an animation when that item changes its size or
// place. A fresh load makes it where the current item is, after the items the view makes at
// once: it is made anew and put at the place the old one had.
void renewHighlight(const ViewShowing &shown)
{
    QQuickItemView *view = shown.view.data();
    if (!view || shown.highlightBefore == -2)
        return;
    view->forceLayout();
    QuickPrivateMembers::createHighlight(view);
    MovedRows::stackHighlight(view, shown.highlightBefore);
}

// Calls the model's method that takes its arguments as a script call (insert, remove).
void callScript(QJSValue &wrapper, const QString &method, const QJSValueList &arguments)
{
    wrapper.property(method).callWithInstance(wrapper, arguments);
}

// Sets the rows of the running model, which holds oldRows, to those of rows: the rows the save
// removes go, those it inserts come, those it moves move and those it edits are set in place,
// so that the views keep the delegates of the rows that stay, wherever they now stand, with
// what the user did in them. Returns where each old row went (-1: removed).
QVector<int> takeRows(QObject *object, const QAbstractItemModel &oldRows,
                      const QAbstractItemModel &rows)
{
    auto *model = qobject_cast<QAbstractItemModel *>(object);
    QJSEngine *engine = qmlEngine(object);
    QJSValue wrapper = engine->newQObject(object);
    const QVector<int> newToOld = ListModelRows::pair(oldRows, rows);
    const int oldCount = oldRows.rowCount();
    QVector<int> oldToNew(oldCount, -1);
    for (int row = 0; row < newToOld.size(); ++row) {
        if (newToOld.at(row) >= 0)
            oldToNew[newToOld.at(row)] = row;
    }
    // The removed rows, from the last run of them to the first.
    for (int end = oldCount; end > 0;) {
        if (oldToNew.at(end - 1) >= 0) {
            --end;
            continue;
        }
        int begin = end - 1;
        while (begin > 0 && oldToNew.at(begin - 1) < 0)
            --begin;
        callScript(wrapper, QStringLiteral("remove"), {begin, end - begin});
        end = begin;
    }
    // The old rows in the order the model holds them; -1 for a row inserted.
    QVector<int> held;
    for (int old = 0; old < oldCount; ++old) {
        if (oldToNew.at(old) >= 0)
            held << old;
    }
    const QList<QByteArray> liveRoles = model->roleNames().values();
    for (int row = 0; row < newToOld.size(); ++row) {
        const int old = newToOld.at(row);
        if (old < 0) {
            callScript(wrapper, QStringLiteral("insert"), {row, rowValue(engine, rows, row)});
            held.insert(row, -1);
            continue;
        }
        const int at = held.indexOf(old, row);
        if (at != row) {
            QMetaObject::invokeMethod(object, "move", Q_ARG(int, at), Q_ARG(int, row),
                                      Q_ARG(int, 1));
            held.move(at, row);
        }
        if (!ListModelRows::sameRow(oldRows, old, rows, row)) {
            QMetaObject::invokeMethod(object, "set", Q_ARG(int, row),
                                      Q_ARG(QJSValue, rowValue(engine, rows, row, liveRoles)));
        }
    }
    return oldToNew;
}

QString modelName(const QObject *model)
{
    return model->objectName().isEmpty() ? QStringLiteral("ListModel")
                                         : QStringLiteral("ListModel %1").arg(model->objectName());
}

} // namespace

ListModelChange::ListModelChange(Match *match)
    : Change(match)
{
}

void ListModelChange::apply(QObject *liveRoot) const
{
    const SimpleReaderNode *oldNode = match->leftNode.data();
    const SimpleReaderNode *newNode = match->rightNode.data();
    if (!oldNode || !newNode)
        return;
    std::unique_ptr<QObject> oldRows;
    std::unique_ptr<QObject> newRows;
    for (QObject *object : objectsForChange(liveRoot)) {
        auto *model = qobject_cast<QAbstractItemModel *>(object);
        QQmlContext *context = object ? qmlContext(object) : nullptr;
        if (!model || !context || !Utils::isInstanceOf(object, QStringLiteral("QQmlListModel")))
            continue;
        if (!newRows) {
            oldRows = createRows(*match, *oldNode, context);
            newRows = createRows(*match, *newNode, context);
        }
        const auto &oldModel = *static_cast<const QAbstractItemModel *>(oldRows.get());
        const auto &newModel = *static_cast<const QAbstractItemModel *>(newRows.get());
        // Rows that the running code added, removed or changed would come back at a fresh start
        // from the same code, not from the elements alone.
        if (holdsFunctions(oldModel) || holdsFunctions(newModel))
            throw hot_reload_exception(
                    QStringLiteral("The elements of %1 hold functions, which only a full reload "
                                   "sets anew")
                            .arg(modelName(object)));
        if (sameRows(*model, newModel))
            continue; // made anew already, by a delegate made from the new text
        if (!sameRows(*model, oldModel))
            throw hot_reload_exception(
                    QStringLiteral("The rows of %1 were changed while the project ran; a fresh "
                                   "start builds them again")
                            .arg(modelName(object)));
        const QString mismatch = roleMismatch(*model, newModel);
        if (!mismatch.isEmpty())
            throw hot_reload_exception(QStringLiteral("The elements of %1 changed its roles: %2")
                                               .arg(modelName(object), mismatch));

        qCDebug(logHR) << "Set the rows of" << object << "to" << newModel.rowCount()
                       << "new row(s)";
        const QList<ViewShowing> views = viewsShowing(liveRoot, object, match->model);
        const QVector<int> oldToNew = takeRows(object, oldModel, newModel);
        for (const ViewShowing &shown : views) {
            // The items of rows inserted or moved stand as a fresh start stacks them.
            if (QQuickItemView *view = shown.view.data())
                MovedRows::stackInRowOrder(view);
            keepCurrentRow(shown, oldToNew);
            renewHighlight(shown);
        }
        if (!sameRows(*model, newModel))
            throw hot_reload_exception(
                    QStringLiteral("The rows of %1 could not be made those of its new elements")
                            .arg(modelName(object)));
    }
}

int ListModelChange::sourceLine() const
{
    const SimpleReaderNode *oldNode = match->leftNode.data();
    const SimpleReaderNode *newNode = match->rightNode.data();
    if (!newNode)
        return 0;
    const QList<const SimpleReaderNode *> oldElements
            = oldNode ? elementsOf(*oldNode) : QList<const SimpleReaderNode *>();
    const QList<const SimpleReaderNode *> newElements = elementsOf(*newNode);
    for (int i = 0; i < newElements.size(); ++i) {
        if (i >= oldElements.size()
            || oldElements.at(i)->definitionText != newElements.at(i)->definitionText)
            return int(newElements.at(i)->line);
    }
    return int(newElements.isEmpty() ? newNode->line : newElements.last()->line);
}

QDebug ListModelChange::debug(QDebug debug) const
{
    Change::debug(debug) << "ListModelChange" << ids;
    return debug;
}

Change::Subject ListModelChange::subject() const
{
    return Subject::ListModel;
}
