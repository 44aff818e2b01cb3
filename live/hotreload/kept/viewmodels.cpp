#include "kept/viewmodels.h"

#include "engine/qmlprivatemembers.h"
#include "engine/viewsprivate.h"
#include "kept/containerpages.h"
#include "runtime/propertywrites.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QVariant>
#include <QtQml/QJSValue>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

// Qt 5.15: the views' and the delegate model's element classes.
#include <private/qqmldelegatemodel_p.h>
#include <private/qquickitemview_p.h>
#include <private/qquickpathview_p.h>
#include <private/qquickrepeater_p.h>

#include <algorithm>
#include <functional>
#include <utility>
namespace {

// QtQuick does not export the repeater's class: it is known by name. The classes are read from
// the objects' C++ meta-objects: asking an object of a QML type that declares properties for
// its meta-object makes the engine build one, which a walk over a whole tree would do for
// nearly every object of a project (each carries a property of the store's).
QQuickRepeater *asRepeater(QObject *object)
{
    return RuntimeLookUp::inheritsNative(object, "QQuickRepeater")
            ? static_cast<QQuickRepeater *>(object)
            : nullptr;
}

} // namespace

// The interceptor of a view's model property while the changes of a reload run.
class ModelKeeper
{
public:
    ModelKeeper(QQuickItem *view, const QQmlProperty &property)
        : view(view)
        , interceptor(ViewsPrivate::newWriteInterceptor(property, &ModelKeeper::write))
    {
    }
    ~ModelKeeper() { ViewsPrivate::deleteWriteInterceptor(interceptor); }
    ModelKeeper(const ModelKeeper &) = delete;
    ModelKeeper &operator=(const ModelKeeper &) = delete;

    static void write(const QQmlProperty &target, const QVariant &value)
    {
        // A property of type var hands its value over wrapped once more.
        const QVariant model = value.userType() == QMetaType::QVariant
                ? *static_cast<const QVariant *>(value.constData())
                : value;
        bool written = false;
        ViewModels::writeModel(target, model, &written);
    }

    QPointer<QQuickItem> view;
    QQmlPropertyValueInterceptor *interceptor;
};

namespace {
thread_local ViewModels *t_currentModels = nullptr;

// The reload's property writes leave the writes of a view's model to the view's keepers.
struct ModelWriter
{
    ModelWriter() { PropertyWrites::setModelWriter(&ViewModels::writeModel); }
} s_modelWriter;
} // namespace

bool ViewModels::writeModel(const QQmlProperty &property, const QVariant &value, bool *written)
{
    // Asked of every property a reload writes: the name first, and the object's C++ class.
    if (property.name() != QLatin1String("model"))
        return false;
    auto *view = RuntimeLookUp::nativeCast<QQuickItem>(property.object());
    if (!view || (!ViewPlaces::isView(view) && !asRepeater(view)))
        return false;
    // The place before the reload's first write, whichever way that write goes: a binding
    // taken away gives the view the value its type's file gives (an empty list) before the
    // model that replaces it is written.
    if (t_currentModels)
        placesBefore(view);
    if (value.isValid() && keepDelegates(view, value)) {
        *written = true;
        return true;
    }
    const ViewPlaces places = t_currentModels ? placesBefore(view) : ViewPlaces(view);
    // Nothing written is the default of the property's type, as for any other property.
    *written = ViewsPrivate::writePastInterceptors(
            property, value.isValid() ? value : QVariant(property.propertyType(), nullptr));
    places.restore();
    if (t_currentModels && view->property("count").toInt() == 0)
        t_currentModels->m_writtenEmpty.append({view, places});
    return true;
}

void ViewModels::restoreFilled() const
{
    for (const auto &written : m_writtenEmpty) {
        if (written.first && written.first->property("count").toInt() > 0)
            written.second.restore();
    }
}

ViewPlaces ViewModels::placesBefore(QQuickItem *view)
{
    QList<QPair<QPointer<QQuickItem>, ViewPlaces>> &kept = t_currentModels->m_placesBefore;
    for (const auto &places : qAsConst(kept)) {
        if (places.first == view)
            return places.second;
    }
    kept.append({view, ViewPlaces(view)});
    return kept.last().second;
}

ViewModels::ViewModels(QObject *liveRoot)
    : m_outer(t_currentModels)
{
    t_currentModels = this;
    // The item views, path and table views and Repeaters.
    RuntimeLookUp::iterateViews(liveRoot, [this](QObject *object) {
        auto *view = static_cast<QQuickItem *>(object);
        const QQmlProperty property(view, QStringLiteral("model"));
        if (!property.isValid())
            return;
        auto *keeper = new ModelKeeper(view, property);
        Utils::addInterceptor(view, property, keeper->interceptor);
        m_keepers << keeper;
    });
}

ViewModels::~ViewModels()
{
    t_currentModels = m_outer;
    for (ModelKeeper *keeper : qAsConst(m_keepers)) {
        if (keeper->view)
            Utils::removeInterceptor(keeper->view, keeper->interceptor);
        delete keeper;
    }
}

namespace {

void tell(QQmlDelegateModel *delegates, const char *change, int index, int count)
{
    if (count > 0)
        QMetaObject::invokeMethod(delegates, change, Qt::DirectConnection, Q_ARG(int, index),
                                  Q_ARG(int, count));
}

} // namespace

bool ViewModels::keepDelegates(QQuickItem *view, const QVariant &written)
{
    QVariant model = written;
    if (model.userType() == qMetaTypeId<QJSValue>())
        model = model.value<QJSValue>().toVariant();

    // The delegate model the view makes for itself, the value it keeps as its model, and how
    // the view is given another.
    QQmlInstanceModel *instances = nullptr;
    QVariant kept;
    std::function<void(const QVariant &)> keep;
    if (auto *repeater = asRepeater(view)) {
        instances = QmlPrivateMembers::repeaterModel(repeater);
        kept = QmlPrivateMembers::repeaterDataSource(repeater);
        keep = [repeater](const QVariant &value) {
            QmlPrivateMembers::setRepeaterDataSource(repeater, value);
        };
    } else if (auto *itemView = qobject_cast<QQuickItemView *>(view)) {
        ViewsPrivate::OwnModel own = ViewsPrivate::ownModel(itemView);
        instances = own.instances;
        kept = std::move(own.kept);
        keep = [itemView](const QVariant &value) { ViewsPrivate::setKeptModel(itemView, value); };
    } else if (auto *path = qobject_cast<QQuickPathView *>(view)) {
        ViewsPrivate::OwnModel own = ViewsPrivate::ownModel(path);
        instances = own.instances;
        kept = std::move(own.kept);
        keep = [path](const QVariant &value) { ViewsPrivate::setKeptModel(path, value); };
    }
    auto *delegates = qobject_cast<QQmlDelegateModel *>(instances);
    if (!delegates || !keep)
        return false;
    if (!ViewsPrivate::isComplete(delegates))
        return false;
    if (kept == model)
        return true; // as Qt: the same model leaves the view alone
    if (!ViewsPrivate::readsAsOneKindOfList(delegates, kept, model))
        return false;

    const int before = ViewsPrivate::listRowCount(kept);
    const int after = ViewsPrivate::listRowCount(model);
    // The items of rows a repeater lets go leave the Container that holds them first.
    const auto remove = [view, delegates](int row, int count) {
        if (count > 0 && asRepeater(view))
            ContainerPages::takeOut(view, row, count);
        tell(delegates, "_q_itemsRemoved", row, count);
    };
    const QVariant old = kept;
    // The delegate model reads the new rows from here on; it is told which rows changed.
    ViewsPrivate::setListValue(delegates, model);
    keep(model);
    for (int row = 0; row < std::min(before, after);) {
        if (ViewsPrivate::listRowData(old, row) == ViewsPrivate::listRowData(model, row)) {
            ++row;
            continue;
        }
        int end = row + 1;
        while (end < std::min(before, after)
               && ViewsPrivate::listRowData(old, end) != ViewsPrivate::listRowData(model, end))
            ++end;
        // A row given other data is made anew, as a fresh start makes it.
        remove(row, end - row);
        tell(delegates, "_q_itemsInserted", row, end - row);
        row = end;
    }
    remove(after, before - after);
    tell(delegates, "_q_itemsInserted", before, after - before);
    QMetaObject::invokeMethod(view, "modelChanged");
    return true;
}
