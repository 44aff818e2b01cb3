#include "engine/contextidtable.h"

#include "engine/pointerhash.h"
#include "engine/qmlprivatemembers.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>
#include <QtCore/QVarLengthArray>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <private/qqmlcontext_p.h>
#include <private/qqmljavascriptexpression_p.h>
#include <private/qv4executablecompilationunit_p.h>
#include <private/qv4function_p.h>
#include <private/qv4identifier_p.h>
#include <private/qv4identifiertable_p.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

// A table of names is grown here as the engine grows it: its entries are a block of plain
// entries that the engine frees with free(), and an entry of zeros holds no name. Where the
// engine looks for a name is checked on a real context (probingHolds()).
static_assert(std::is_trivially_copyable<QV4::IdentifierHashEntry>::value,
              "QV4::IdentifierHashEntry is no longer a plain entry");
static_assert(std::is_same<decltype(QV4::IdentifierHashData::refCount), QBasicAtomicInt>::value
                      && std::is_same<decltype(QV4::IdentifierHashData::alloc), int>::value
                      && std::is_same<decltype(QV4::IdentifierHashData::size), int>::value
                      && std::is_same<decltype(QV4::IdentifierHashData::numBits), int>::value,
              "the sizes of QV4::IdentifierHashData changed");
static_assert(std::is_same<decltype(QV4::IdentifierHashData::identifierTable),
                           QV4::IdentifierTable *>::value
                      && std::is_same<decltype(QV4::IdentifierHashData::entries),
                                      QV4::IdentifierHashEntry *>::value,
              "the entries of QV4::IdentifierHashData changed");
static_assert(
        std::is_same<decltype(QQmlContextData::idValues), QQmlContextData::ContextGuard *>::value
                && std::is_same<decltype(QQmlContextData::idValueCount), int>::value,
        "the id slots of QQmlContextData changed");
static_assert(
        std::is_same<decltype(QQmlContextData::childContexts), QQmlContextData *>::value
                && std::is_same<decltype(QQmlContextData::nextChild), QQmlContextData *>::value
                && std::is_same<decltype(QQmlContextData::expressions),
                                QQmlJavaScriptExpression *>::value,
        "the contexts and expressions below a QQmlContextData changed");

namespace {

bool isPrime(int n)
{
    if (n < 2)
        return false;
    for (int d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

// Puts the entry in the first free slot that the probing gives, where the engine's lookup of
// the name looks for it when the probing is the engine's.
void place(QV4::IdentifierHashEntry *entries, int alloc, const QV4::IdentifierHashEntry &entry,
           ContextIdTable::Probing probing)
{
    for (uint attempt = 0;; ++attempt) {
        const uint i = probing(entry.identifier.id(), uint(alloc), attempt) % uint(alloc);
        if (!entries[i].identifier.isValid()) {
            entries[i] = entry;
            return;
        }
    }
}

// Adds name with the value to the context's own (unshared) table of names. The table is kept at
// most half full, as the engine keeps it, and grows to a prime size when it would be fuller.
bool addName(QQmlContextData *data, const QString &name, int value, ContextIdTable::Probing probing)
{
    QV4::IdentifierHashData *names = data->detachedPropertyNames().d;
    if (!names || !names->identifierTable || names->refCount.loadRelaxed() != 1)
        return false;
    if (names->alloc <= (names->size + 1) * 2) {
        int bits = names->numBits;
        int alloc = names->alloc;
        while (alloc <= (names->size + 1) * 2) {
            ++bits;
            alloc = 1 << bits;
            while (!isPrime(alloc))
                ++alloc;
        }
        auto *entries = static_cast<QV4::IdentifierHashEntry *>(
                std::calloc(size_t(alloc), sizeof(QV4::IdentifierHashEntry)));
        if (!entries)
            return false;
        for (int i = 0; i < names->alloc; ++i) {
            if (names->entries[i].identifier.isValid())
                place(entries, alloc, names->entries[i], probing);
        }
        std::free(names->entries);
        names->entries = entries;
        names->alloc = alloc;
        names->numBits = bits;
    }
    QV4::IdentifierHashEntry entry;
    entry.identifier = names->identifierTable->asPropertyKey(name);
    entry.value = value;
    place(names->entries, names->alloc, entry, probing);
    ++names->size;
    return true;
}

// Appends an id slot holding no object and returns its index. The slots move to a larger table,
// and what depends on a slot of the former table moves with it to the same slot of the new one,
// in the same order: nothing runs again, as nothing that it reads changed.
int appendSlot(QQmlContextData *data)
{
    const int count = data->idValueCount;
    QQmlContextData::ContextGuard *former = data->idValues;
    data->idValues = new QQmlContextData::ContextGuard[count + 1];
    data->idValueCount = count + 1;
    for (int i = 0; i < count; ++i) {
        if (former[i].wasSet())
            data->setIdProperty(i, former[i].data());
        QVarLengthArray<QQmlNotifierEndpoint *, 16> endpoints;
        for (QQmlNotifierEndpoint *endpoint = QmlPrivateMembers::firstEndpoint(&former[i].bindings);
             endpoint; endpoint = QmlPrivateMembers::nextEndpoint(endpoint))
            endpoints.append(endpoint);
        // Each connection goes in front of the others: the last one first keeps the order.
        for (int e = endpoints.size() - 1; e >= 0; --e)
            endpoints.at(e)->connect(&data->idValues[i].bindings);
    }
    delete[] former;
    return count;
}

// Whether an expression of the context or of a context below it failed to resolve a name.
bool hasUnresolvedNames(const QQmlContextData *data)
{
    if (data->unresolvedNames)
        return true;
    for (const QQmlContextData *child = data->childContexts; child; child = child->nextChild) {
        if (hasUnresolvedNames(child))
            return true;
    }
    return false;
}

// Whether the code of an expression can name the id: the compiled file it comes from holds the
// name among its strings. An expression without compiled code of its own is asked anyway.
class NamingCode
{
public:
    explicit NamingCode(const QString &name)
        : m_name(name)
    {
    }

    bool names(QQmlJavaScriptExpression *expression)
    {
        QV4::Function *function = expression->function();
        QV4::ExecutableCompilationUnit *unit
                = function ? function->executableCompilationUnit() : nullptr;
        if (!unit)
            return true;
        auto known = m_units.constFind(unit);
        if (known == m_units.constEnd()) {
            bool found = false;
            for (int i = 0, count = int(unit->unitData()->stringTableSize); i < count && !found;
                 ++i)
                found = unit->stringAt(i) == m_name;
            known = m_units.insert(unit, found);
        }
        return *known;
    }

private:
    const QString m_name;
    QHash<const QV4::ExecutableCompilationUnit *, bool> m_units;
};

// Evaluates the expressions of the list from the last to the first, as the engine refreshes
// them, those that can name the id only.
void refreshNaming(QQmlJavaScriptExpression *expression, NamingCode *code)
{
    if (!expression)
        return;
    QQmlJavaScriptExpression::DeleteWatcher watcher(expression);
    refreshNaming(QmlPrivateMembers::nextExpression(expression), code);
    if (!watcher.wasDeleted() && code->names(expression))
        expression->refresh();
}

// Tells whether a context is gone, which the expressions evaluated meanwhile may have done.
// Kept apart from the stack: the context links its guards into a list of its own.
using ContextGuard = std::unique_ptr<QQmlGuardedContextData>;

ContextGuard guarded(QQmlContextData *data)
{
    return ContextGuard(new QQmlGuardedContextData(data));
}

// The same for the expressions of the context, of the contexts after it and of those below it.
void refreshNaming(QQmlContextData *data, NamingCode *code)
{
    const ContextGuard guard = guarded(data);
    if (data->nextChild)
        refreshNaming(data->nextChild, code);
    if (guard->isNull())
        return;
    if (data->childContexts)
        refreshNaming(data->childContexts, code);
    if (guard->isNull())
        return;
    refreshNaming(data->expressions, code);
}

bool hasMember(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    const QByteArray latin = name.toLatin1();
    if (meta->indexOfProperty(latin.constData()) >= 0)
        return true;
    for (int i = 0; i < meta->methodCount(); ++i) {
        if (meta->method(i).name() == latin)
            return true;
    }
    return false;
}

bool refuseProbing(const char *why)
{
    qCWarning(logHR,
              "The engine's id tables do not find names where the hot reload adds them (%s): "
              "new ids reload in full",
              why);
    return false;
}

} // namespace

uint ContextIdTable::enginesProbing(quint64 key, uint size, uint attempt)
{
    // Linear probing from the key modulo the table size.
    return uint((key % size + attempt) % size);
}

bool ContextIdTable::probingHolds(QQmlEngine *engine, Probing probing)
{
    if (!engine)
        return false;
    QQmlComponent document(engine);
    document.setData("import QtQml 2.15\n"
                     "QtObject { id: first; property QtObject inner: QtObject { id: second } }\n",
                     QUrl(QStringLiteral("file:///hot-reload-probe/Ids.qml")));
    const std::unique_ptr<QObject> root(document.create());
    QQmlContext *context = root ? qmlContext(root.get()) : nullptr;
    QQmlContextData *data = context ? QQmlContextData::get(context) : nullptr;
    if (!data)
        return refuseProbing("no document to look at");
    // The ids that the engine compiled, where the engine finds them and where slot() does.
    for (const QString &name : {QStringLiteral("first"), QStringLiteral("second")}) {
        const int at = slot(context, name);
        if (at < 0
            || context->contextProperty(name).value<QObject *>() != data->idValues[at].data())
            return refuseProbing("a compiled id is elsewhere");
    }
    // Added ones, each holding an object of its own, until the table grew twice.
    const int firstSize = data->propertyNames().d ? data->propertyNames().d->alloc : 0;
    for (int added = 0; added < 4 * qMax(firstSize, 4); ++added) {
        const QString name = QStringLiteral("probed%1").arg(added);
        auto *object = new QObject(root.get());
        const int index = appendSlot(data);
        data->setIdProperty(index, object);
        if (!addName(data, name, index, probing))
            return refuseProbing("the table could not take a name");
        if (context->contextProperty(name).value<QObject *>() != object)
            return refuseProbing("an added id is not found");
    }
    return true;
}

bool ContextIdTable::addsIds(QQmlEngine *engine)
{
    static const bool adds = probingHolds(engine);
    return adds;
}

QSet<QString> ContextIdTable::freeNames(const QString &code)
{
    static const QRegularExpression names(QStringLiteral("(?<![\\w$.])[A-Za-z_$][\\w$]*"));
    QSet<QString> found;
    auto it = names.globalMatch(code);
    while (it.hasNext())
        found.insert(it.next().captured());
    return found;
}

QString ContextIdTable::shadowedId(QQmlContext *context, const QStringList &code,
                                   const QList<QObject *> &objects)
{
    QSet<QString> names;
    for (const QString &text : code)
        names.unite(freeNames(text));
    for (const QString &name : qAsConst(names)) {
        bool isId = false;
        for (QQmlContext *c = context; c && !isId; c = c->parentContext())
            isId = slot(c, name) >= 0;
        if (!isId)
            continue;
        for (const QObject *object : objects) {
            if (object && hasMember(object, name))
                return name;
        }
    }
    return QString();
}

int ContextIdTable::slot(QQmlContext *context, const QString &name)
{
    QQmlContextData *data = context ? QQmlContextData::get(context) : nullptr;
    if (!data || name.isEmpty())
        return -1;
    const QV4::IdentifierHashData *names = data->propertyNames().d;
    if (!names || !names->identifierTable)
        return -1;
    const QV4::PropertyKey key = names->identifierTable->asPropertyKey(name);
    for (int i = 0; i < names->alloc; ++i) {
        const QV4::IdentifierHashEntry &entry = names->entries[i];
        if (entry.identifier == key)
            return entry.value >= 0 && entry.value < data->idValueCount ? entry.value : -1;
    }
    return -1;
}

QQmlContext *ContextIdTable::newSlotContext(QQmlContext *context, const QString &name,
                                            const QSet<QPointer<QQmlContext>> &skipped)
{
    if (!context || name.isEmpty())
        return nullptr;
    while (skipped.contains(QPointer<QQmlContext>(context)) && context->parentContext())
        context = context->parentContext();
    for (QQmlContext *c = context; c; c = c->parentContext()) {
        if (slot(c, name) >= 0)
            return nullptr;
    }
    QQmlContextData *data = QQmlContextData::get(context);
    if (!data || !data->isInternal || !data->isValid())
        return nullptr;
    // A context of the engine's has no context properties: every name in its table is an id,
    // numbered from 0, and the new one takes the number after the last.
    if (!QQmlContextPrivate::get(context)->propertyValues.isEmpty())
        return nullptr;
    return context;
}

void ContextIdTable::declare(QQmlContext *context, const QString &name,
                             const QSet<QPointer<QQmlContext>> &skipped)
{
    context = newSlotContext(context, name, skipped);
    if (!context)
        return;
    if (!addsIds(context->engine()))
        throw hot_reload_exception(
                QStringLiteral("Could not add id %1 to its QML context: the engine's id tables "
                               "do not find names where the hot reload adds them")
                        .arg(name));
    QQmlContextData *data = QQmlContextData::get(context);
    const int index = appendSlot(data);
    // The name is checked through the engine's own lookup, which must find the new slot.
    if (!addName(data, name, index, enginesProbing)
        || context->contextProperty(name).userType() != QMetaType::QObjectStar
        || slot(context, name) != index)
        throw hot_reload_exception(
                QStringLiteral("Could not add id %1 to its QML context.").arg(name));
    qCDebug(logHR) << "New id" << name << "in QML context" << context->baseUrl();
    // Expressions that found no object under the name find the slot once it is assigned; they
    // are evaluated again now, so that they depend on it. Those whose code cannot name it read
    // nothing new: evaluated again, they would write what they hold and tell it changed.
    if (hasUnresolvedNames(data)) {
        NamingCode code(name);
        const ContextGuard guard = guarded(data);
        if (data->childContexts)
            refreshNaming(data->childContexts, &code);
        if (!guard->isNull())
            refreshNaming(data->expressions, &code);
    }
}
