#include "kept/keptchoices.h"

#include "engine/addedmembersprivate.h"
#include "engine/qmlprivatemembers.h"
#include "kept/containerpages.h"
#include "kept/currentindexintext.h"
#include "kept/movedrows.h"
#include "log/hotreloadlogging.h"
#include "matching/siblingpairing.h"
#include "model/change.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/autoids.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QSet>
#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

namespace {

const QLatin1String currentIndexName("currentIndex");
const QLatin1String modelName("model");

// A holder whose current index names one of its children: a StackLayout, or a Container of
// Qt Quick Controls (TabBar, SwipeView and the others).
bool holdsChildChoice(const QObject *object)
{
    return RuntimeLookUp::inheritsNative(object, "QQuickStackLayout")
            || RuntimeLookUp::inheritsNative(object, "QQuickContainer");
}

int countOf(const QObject *holder)
{
    return holder->property("count").toInt();
}

QQuickItem *childAt(QObject *holder, int index)
{
    return ContainerPages::itemAt(holder, index);
}

int indexOfChild(QObject *holder, const QObject *child)
{
    const int count = child ? countOf(holder) : 0;
    for (int i = 0; i < count; ++i) {
        if (childAt(holder, i) == child)
            return i;
    }
    return -1;
}

// The child a fresh start shows at the index its text gives: the one at that index among the
// children written in the holder. Those a repeater makes join the holder after them, and a
// holder moves its index past those that join before the shown one.
int freshIndex(QObject *holder, int textIndex)
{
    for (int i = 0, written = 0, count = countOf(holder); i < count; ++i) {
        const QQuickItem *child = childAt(holder, i);
        bool made = false;
        for (const QQmlContext *context = child ? qmlContext(child) : nullptr; context && !made;
             context = context->parentContext())
            made = RuntimeLookUp::inheritsNative(context->contextObject(), "QQmlDelegateModelItem");
        if (made)
            continue;
        if (written++ == textIndex)
            return i;
    }
    return textIndex;
}

QString valueText(const QVariant &value)
{
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isObject())
        return QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
    if (json.isArray())
        return QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact));
    return value.toString();
}

// The text of the model's entry at index, as the control shows it or, for a control that shows
// none of its own, as the model gives it.
QString entryText(QObject *holder, int index)
{
    if (index < 0)
        return QString();
    if (holder->metaObject()->indexOfMethod("textAt(int)") >= 0) {
        QString text;
        QMetaObject::invokeMethod(holder, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, index));
        return text;
    }
    QVariant model = holder->property(modelName.data());
    if (model.userType() == qMetaTypeId<QJSValue>())
        model = model.value<QJSValue>().toVariant();
    if (auto *items = qobject_cast<QAbstractItemModel *>(model.value<QObject *>())) {
        // Every role of the row, in the order of the roles.
        const QHash<int, QByteArray> roles = items->roleNames();
        QList<int> keys = roles.keys();
        std::sort(keys.begin(), keys.end());
        QStringList values;
        for (int role : qAsConst(keys))
            values << valueText(items->data(items->index(index, 0), role));
        return values.join(QLatin1Char('\n'));
    }
    if (model.type() == QVariant::List || model.type() == QVariant::StringList) {
        const QVariantList list = model.toList();
        return index < list.size() ? valueText(list.at(index)) : QString();
    }
    // A number of entries: each is its index.
    return QString::number(index);
}

QStringList entryTexts(QObject *holder)
{
    QStringList texts;
    for (int i = 0, count = countOf(holder); i < count; ++i)
        texts << entryText(holder, i);
    return texts;
}

// Where the entry with the text stands: at index when it still does, else the first with it.
int indexOfEntry(QObject *holder, const QString &text, int index)
{
    const int count = countOf(holder);
    if (index < count && entryText(holder, index) == text)
        return index;
    for (int i = 0; i < count; ++i) {
        if (entryText(holder, i) == text)
            return i;
    }
    return -1;
}

// The view in which a holder shows its entries, turned to the current one: a path view or a
// list view, the holder's content item or an item in it (a tumbler's).
QQuickItem *entryView(QObject *holder)
{
    const auto isView = [](const QObject *object) {
        return RuntimeLookUp::inheritsNative(object, "QQuickPathView")
                || RuntimeLookUp::inheritsNative(object, "QQuickItemView");
    };
    auto *content = holder->property("contentItem").value<QQuickItem *>();
    if (!content || isView(content))
        return content;
    for (QQuickItem *child : content->childItems()) {
        if (isView(child))
            return child;
    }
    return nullptr;
}

// A combo box given a new model hands it to the list of its closed popup, which makes its first
// entry current and gives it the focus before the list's binding takes the current entry back to
// the highlighted one (none while closed). The entry keeps the focus, which a fresh start never
// gives it; opening the popup moves the focus to the highlighted entry either way.
void clearClosedListFocus(QObject *holder)
{
    if (!RuntimeLookUp::inheritsNative(holder, "QQuickComboBox"))
        return;
    QObject *popup = holder->property("popup").value<QObject *>();
    if (!popup || popup->property("visible").toBool())
        return;
    auto *list = popup->property("contentItem").value<QQuickItem *>();
    if (!list || !RuntimeLookUp::inheritsNative(list, "QQuickItemView"))
        return;
    auto *current = list->property("currentItem").value<QQuickItem *>();
    auto *content = list->property("contentItem").value<QQuickItem *>();
    if (!content)
        return;
    for (QQuickItem *entry : content->childItems()) {
        if (entry != current && entry->hasFocus())
            entry->setFocus(false);
    }
}

// A written model puts a tumbler's view back on its first entry, and a view given a current index
// moves there in steps of its animation, later; a fresh start shows the entry in its place from
// the first frame. The view stands at the entry at once, where its current index places it.
void standAt(QObject *view, int index)
{
    const QMetaObject *meta = view->metaObject();
    const QMetaEnum modes = meta->enumerator(meta->indexOfEnumerator("PositionMode"));
    QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index),
                              Q_ARG(int, modes.keyToValue("SnapPosition")));
}

// The other holders of a choice of children whose indexes the binding of the holder's index
// reads.
QList<QObject *> holdersReadBy(QObject *holder)
{
    QList<QObject *> holders;
    QQmlBinding *binding
            = AddedMembersPrivate::plainBinding(QQmlProperty(holder, currentIndexName));
    if (!binding)
        return holders;
    for (QObject *sender : QmlPrivateMembers::bindingSenders(binding)) {
        if (sender != holder && holdsChildChoice(sender) && !holders.contains(sender))
            holders << sender;
    }
    return holders;
}

// Whether the holder's index is bound to that of another holder whose index is bound to its.
bool boundToEachOther(QObject *holder)
{
    for (QObject *other : holdersReadBy(holder)) {
        if (holdersReadBy(other).contains(holder))
            return true;
    }
    return false;
}

// The holder of a child that a change removes or moves: its parent, or the item above it that
// holds it (a Container holds its items in an item of its own).
QObject *holderAbove(QObject *object)
{
    QObject *parent = object->parent();
    auto *item = RuntimeLookUp::nativeCast<QQuickItem>(object);
    for (int depth = 0; depth < 4; ++depth) {
        if (holdsChildChoice(parent))
            return parent;
        item = item ? item->parentItem() : nullptr;
        parent = item;
    }
    return nullptr;
}

} // namespace

KeptChoices::KeptChoices(const QList<Change *> &changes, QObject *liveRoot)
{
    bool valuesWritten = false;
    QSet<QString> parents; // the parents looked at, by their ids
    for (const Change *change : changes) {
        if (!change->match)
            continue;
        m_model = change->match->model;
        const QString written = change->writtenProperty().name;
        const Change::Subject subject = change->subject();
        if (written == currentIndexName) {
            for (QObject *object : change->objectsForChange(liveRoot))
                m_indexWritten << object;
        } else if (!written.isEmpty() || subject == Change::Subject::ListModel) {
            valuesWritten = true;
        } else if (subject == Change::Subject::Component) {
            // A Repeater given another delegate makes the pages of its Container anew.
            for (QObject *holder : change->objectsForChange(liveRoot)) {
                if (QObject *container = holder ? ContainerPages::containerOf(holder) : nullptr)
                    note(container, false);
            }
        } else if (subject == Change::Subject::Object) {
            const Change::ChangedObject changed = change->changedObject();
            // One that stays in place leaves its holder's children as they stand: the changes
            // placed around it look at its parent.
            if (changed.staysInPlace)
                continue;
            // Many objects of a save mostly go to few parents: each is looked up once.
            const QString parent = changed.parentIds.join(QLatin1Char('\n'));
            if (!parents.contains(parent)) {
                parents.insert(parent);
                for (QObject *object : RuntimeLookUp::findChildrenWithName(
                             liveRoot, changed.parentIds, m_model->documentDirectory)) {
                    if (holdsChildChoice(object))
                        note(object, false);
                }
            }
            // An added object is not there yet.
            if (changed.kind == ObjectDiff::OBJECT_ADD)
                continue;
            for (QObject *object : change->objectsForChange(liveRoot)) {
                if (QObject *holder = holderAbove(object))
                    note(holder, false);
            }
        }
    }
    // A control's model may be what a change writes, the rows of a ListModel that a change sets
    // anew, or a list that its binding makes of values a change writes.
    if (valuesWritten)
        RuntimeLookUp::iterateKind(liveRoot, RuntimeLookUp::Kind::Choice,
                                   [this](QObject *object) { note(object, true); });
}

void KeptChoices::note(QObject *holder, bool byModel)
{
    for (const Holder &entry : qAsConst(m_holders)) {
        if (entry.holder == holder)
            return;
    }
    const QQmlProperty property(holder, currentIndexName);
    if (!property.isValid())
        return;
    // A bound index follows its binding, as in a fresh start. Holders whose indexes are bound to
    // each other's (a TabBar and a SwipeView) share one choice, which each change of theirs
    // moves on in all of them: it goes back to its child in the first of them, and the bindings
    // carry it to the others.
    const bool bindingGiven = AddedMembersPrivate::hasBinding(property);
    const bool boundToHolder = bindingGiven && !byModel && boundToEachOther(holder);
    if (bindingGiven && !boundToHolder)
        return;
    bool known = false;
    bool bound = false;
    const int inText = boundToHolder ? -1 : CurrentIndexInText::of(m_model, holder, &known, &bound);
    const int index = property.read().toInt();
    Holder entry;
    entry.holder = holder;
    entry.byModel = byModel;
    entry.index = index;
    entry.textIndex = known ? inText : -1;
    // An index that something wrote over its binding, or that is not the one the text gives.
    entry.chosen = bound || index != (known ? inText : (countOf(holder) > 0 ? 0 : -1));
    if (byModel) {
        entry.entry = entryText(holder, index);
        if (entry.chosen)
            entry.entries = entryTexts(holder);
        QQuickItem *view = entryView(holder);
        const auto *current = view ? view->property("currentItem").value<QQuickItem *>() : nullptr;
        entry.currentFocused = current && current->hasFocus();
        if (RuntimeLookUp::inheritsNative(view, "QQuickItemView"))
            entry.highlightAt = MovedRows::highlightPlace(view);
    } else {
        entry.child = childAt(holder, index);
    }
    entry.repeater
            = ContainerPages::repeaterOf(qobject_cast<QQuickItem *>(entry.child), &entry.row);
    m_holders << entry;
}

void KeptChoices::restore() const
{
    for (const Holder &entry : m_holders) {
        QObject *holder = entry.holder;
        if (!holder)
            continue;
        clearClosedListFocus(holder);
        if (m_indexWritten.contains(holder))
            continue;
        // A holder that shows its items in a view (a SwipeView, a TabBar) follows the view's
        // current index: the view takes in the added and removed items first, which moves its
        // index past those added before it, so that the index set below stays.
        QObject *content = holder->property("contentItem").value<QObject *>();
        if (RuntimeLookUp::inheritsNative(content, "QQuickItemView"))
            QMetaObject::invokeMethod(content, "forceLayout");
        const int count = countOf(holder);
        int wanted = -1;
        if (entry.chosen)
            wanted = entry.byModel ? indexOfEntry(holder, entry.entry, entry.index)
                                   : indexOfChild(holder, entry.child);
        // An entry whose text the save edited.
        if (entry.chosen && entry.byModel && wanted < 0)
            wanted = SiblingPairing::pairEntries(entry.entries, entryTexts(holder))
                             .indexOf(entry.index);
        // A page that its Repeater made anew is the Repeater's item of the same row.
        if (entry.chosen && wanted < 0 && entry.repeater)
            wanted = indexOfChild(holder, ContainerPages::itemAt(entry.repeater, entry.row));
        // Without a choice, or with the chosen one gone, the index a fresh start gives.
        if (wanted < 0) {
            wanted = entry.textIndex >= 0 ? entry.textIndex : (count > 0 ? 0 : -1);
            if (!entry.byModel && wanted >= 0)
                wanted = freshIndex(holder, wanted);
        }
        if (wanted >= count)
            continue;
        // A view that shows the entries stands at the wanted one before and after the index is set:
        // a path view then makes it current as the user's turn does, and a list view's move to
        // its new current index ends where it stands.
        QQuickItem *view = entry.byModel && wanted >= 0 ? entryView(holder) : nullptr;
        if (view)
            standAt(view, wanted);
        if (holder->property(currentIndexName.data()).toInt() != wanted) {
            qCDebug(logHR) << "Current index of" << holder << "back on"
                           << (entry.chosen ? "the user's choice" : "the text's value") << "at"
                           << wanted;
            holder->setProperty(currentIndexName.data(), wanted);
        }
        if (view)
            standAt(view, wanted);
        // A path view gives the focus to an entry it makes current at once, not to one it turns
        // to: the current entry has the focus the chosen one had.
        auto *current = view ? view->property("currentItem").value<QQuickItem *>() : nullptr;
        if (current && current->hasFocus() != entry.currentFocused
            && RuntimeLookUp::inheritsNative(view, "QQuickPathView"))
            current->setFocus(entry.currentFocused);
        // A list view given a new model makes its highlight anew once it has a current entry,
        // after the entries it shows first; a fresh start makes it before them.
        if (RuntimeLookUp::inheritsNative(view, "QQuickItemView"))
            MovedRows::stackHighlight(view, entry.highlightAt);
    }
}
