/*
 * Carries the group membership of delegate model rows over a change of delegate. The constructor
 * asks the groups' script methods which groups each row is in and notes them by row. It must run
 * before the delegate is written, and restore() after. restore() then picks a group that holds all
 * the rows again, compares each row's groups with the noted ones and sets those that differ.
 */
#include "kept/keptgroups.h"

#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "engine/qmltypenames.h"
#include "runtime/runtimelookup.h"

#include <QtQml/QJSEngine>
#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlListReference>

#include <algorithm>

namespace {

bool isDeclaredDelegateModel(QObject *object)
{
    // A view makes its own delegate model in no document.
    return object && object->inherits("QQmlDelegateModel") && qmlContext(object);
}

// The groups of the model: its items, its persisted items and those the project declares.
QList<QObject *> groupsOf(QObject *model)
{
    QList<QObject *> groups;
    // items comes first, which decides the group restore() picks when several take rows by
    // default.
    for (const char *name : {"items", "persistedItems"}) {
        if (auto *group = model->property(name).value<QObject *>())
            groups << group;
    }
    const QQmlListReference declared(model, "groups");
    for (int i = 0; declared.isValid() && declared.canAt() && i < declared.count(); ++i) {
        if (QObject *group = declared.at(i); group && !groups.contains(group))
            groups << group;
    }
    return groups;
}

// Calls the group's script method with the arguments.
QJSValue call(QJSEngine *engine, QObject *group, const char *method, const QJSValueList &arguments)
{
    const QJSValue self = engine->newQObject(group);
    return self.property(QLatin1String(method)).callWithInstance(self, arguments);
}

// Names are compared as lists, so both sides need one order: "picked, items" and "items, picked"
// must come out equal.
QStringList sorted(QStringList names)
{
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

KeptGroups::KeptGroups(const QList<QObject *> &objects)
{
    for (QObject *object : objects) {
        QJSEngine *engine = qmlEngine(object);
        if (!isDeclaredDelegateModel(object) || !engine)
            continue;
        Model noted;
        noted.model = object;
        noted.delegate = object->property("delegate").value<QObject *>();
        for (QObject *group : groupsOf(object)) {
            const int count = group->property("count").toInt();
            for (int index = 0; index < count; ++index) {
                const QJSValue entry = call(engine, group, "get", {index});
                // The row in the model, not the index in the group: a group holding rows 1 and 4
                // has them at indexes 0 and 1.
                const int row = entry.property(QStringLiteral("model"))
                                        .property(QStringLiteral("index"))
                                        .toInt();
                // An entry lists all the groups of its row, so the first meeting is enough: row 4
                // in items and picked is noted under items and skipped under picked.
                if (!noted.groups.contains(row))
                    noted.groups.insert(row,
                                        sorted(entry.property(QStringLiteral("groups"))
                                                       .toVariant()
                                                       .toStringList()));
            }
        }
        m_models << noted;
    }
}

QList<QObject *> KeptGroups::withDelegate(QObject *liveRoot, QObject *component)
{
    QList<QObject *> models;
    // Without this, a null component would match each declared model that has no delegate.
    if (!component)
        return models;
    RuntimeLookUp::iterateObjectTree(liveRoot, [&](QObject *object) {
        if (isDeclaredDelegateModel(object)
            && object->property("delegate").value<QObject *>() == component)
            models << object;
    });
    return models;
}

void KeptGroups::restore() const
{
    for (const Model &noted : m_models) {
        QObject *model = noted.model.data();
        QJSEngine *engine = model ? qmlEngine(model) : nullptr;
        // A model whose delegate stayed did not take its rows out, so they are still in their
        // groups.
        if (!engine || model->property("delegate").value<QObject *>() == noted.delegate)
            continue;
        // Taken in again, every row is in the groups that take rows by default, at its row:
        // one of them tells the rows apart.
        QObject *all = nullptr;
        for (QObject *group : groupsOf(model)) {
            if (!all && group->property("includeByDefault").toBool())
                all = group;
        }
        if (!all) {
            // Also true when nothing was noted: no row was in a group, so there is nothing to put
            // back.
            if (std::all_of(noted.groups.cbegin(), noted.groups.cend(),
                            [](const QStringList &names) { return names.isEmpty(); }))
                continue;
            throw hot_reload_exception(
                    QStringLiteral("the %1 takes its rows out and in again for its new delegate, "
                                   "and none of its groups takes rows by default, so its rows "
                                   "cannot be put back in their groups; reloading in full")
                            .arg(QmlTypeNames::of(model)));
        }
        // From the last, so that the rows before one taken out of that group keep their index.
        for (int row = all->property("count").toInt() - 1; row >= 0; --row) {
            // A row that was in no group was not noted: it gets an empty list here, which takes it
            // out of the groups it came back in.
            const QStringList wanted = noted.groups.value(row);
            const QStringList now = sorted(call(engine, all, "get", {row})
                                                   .property(QStringLiteral("groups"))
                                                   .toVariant()
                                                   .toStringList());
            if (now == wanted)
                continue;
            qCDebug(logHR) << "Put row" << row << "of" << model << "back in" << wanted;
            // A script array: the group reads no other list of names.
            QJSValue names = engine->newArray(uint(wanted.size()));
            for (int i = 0; i < wanted.size(); ++i)
                names.setProperty(quint32(i), wanted.at(i));
            // Replaces all the groups of this one row. If row 1 of three goes from items to
            // picked, row 2 moves up to index 1, but it is already done, and row 0 stays at 0.
            call(engine, all, "setGroups", {row, 1, names});
        }
    }
}
