#include "engine/qmlprivatemembers.h"

// Qt 5.15 private QML engine API.
#include <private/qfieldlist_p.h>
#include <private/qqmlbinding_p.h>
#include <private/qqmlboundsignal_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlpropertycache_p.h>
#include <private/qqmlpropertyvalueinterceptor_p.h>
#include <private/qqmlscriptblob_p.h>
#include <private/qqmlscriptdata_p.h>
#include <private/qqmlscriptstring_p.h>
#include <private/qqmltypedata_p.h>
#include <private/qqmlvaluetypeproxybinding_p.h>
#include <private/qqmlimport_p.h>
#include <private/qqmltypeloader_p.h>
#include <private/qqmltypenamecache_p.h>
#include <private/qqmllistaccessor_p.h>
#include <private/qqmlobjectmodel_p.h>
#include <private/qquicklistview_p.h>
#include <private/qquickrepeater_p_p.h>

#include "log/hotreloadlogging.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <private/qqmlcontext_p.h>

#include <cstring>
#include <memory>
#include <type_traits>

//
// A member pointer named in an explicit template instantiation is not access-checked; the
// instantiations below hand it out through a friend function found by argument lookup. They
// stand in this source file only.
//

class QQmlImportsPrivate;

namespace QmlPrivateMembers {

template<typename Tag, typename Tag::type Member>
struct Grant
{
    friend typename Tag::type memberPointer(Tag) { return Member; }
};

struct TypeNameCacheImports
{
    using type = QQmlImports QQmlTypeNameCache::*;
    friend type memberPointer(TypeNameCacheImports);
};

struct ImportsData
{
    using type = QQmlImportsPrivate *QQmlImports::*;
    friend type memberPointer(ImportsData);
};

struct TypeLoaderTypeCache
{
    using type = QHash<QUrl, QQmlTypeData *> QQmlTypeLoader::*;
    friend type memberPointer(TypeLoaderTypeCache);
};

struct TypeDataCompiledData
{
    using type = QQmlRefPointer<QV4::ExecutableCompilationUnit> QQmlTypeData::*;
    friend type memberPointer(TypeDataCompiledData);
};

struct ScriptBlobScriptData
{
    using type = QQmlRefPointer<QQmlScriptData> QQmlScriptBlob::*;
    friend type memberPointer(ScriptBlobScriptData);
};

struct TypeLoaderImportDirCache
{
    using type = QCache<QString, QCache<QString, bool>> QQmlTypeLoader::*;
    friend type memberPointer(TypeLoaderImportDirCache);
};

struct ValueTypeProxySubBindings
{
    using type = QQmlAbstractBinding::Ptr QQmlValueTypeProxyBinding::*;
    friend type memberPointer(ValueTypeProxySubBindings);
};

struct ExpressionNext
{
    using type = QQmlJavaScriptExpression *QQmlJavaScriptExpression::*;
    friend type memberPointer(ExpressionNext);
};

struct BoundSignalNext
{
    using type = QQmlBoundSignal *QQmlBoundSignal::*;
    friend type memberPointer(BoundSignalNext);
};

struct EndpointNext
{
    using type = QQmlNotifierEndpoint *QQmlNotifierEndpoint::*;
    friend type memberPointer(EndpointNext);
};

struct NotifierEndpoints
{
    using type = QQmlNotifierEndpoint *QQmlNotifier::*;
    friend type memberPointer(NotifierEndpoints);
};

struct EndpointPrevious
{
    using type = QQmlNotifierEndpoint **QQmlNotifierEndpoint::*;
    friend type memberPointer(EndpointPrevious);
};

struct SlotObjectFunction
{
    using type = const SlotFunction QtPrivate::QSlotObjectBase::*;
    friend type memberPointer(SlotObjectFunction);
};

struct ConnectionHandleData
{
    using type = void *QMetaObject::Connection::*;
    friend type memberPointer(ConnectionHandleData);
};

// The signal index of a handler's expression, by which it converts the arguments it receives.
struct ExpressionSignalIndex
{
    using type = int QQmlBoundSignalExpression::*;
    friend type memberPointer(ExpressionSignalIndex);
};

struct InterceptorNext
{
    using type = QQmlPropertyValueInterceptor *QQmlPropertyValueInterceptor::*;
    friend type memberPointer(InterceptorNext);
};

struct PropertyCacheClassName
{
    using type = QByteArray QQmlPropertyCache::*;
    friend type memberPointer(PropertyCacheClassName);
};

struct BindingNext
{
    using type = QFlagPointer<QQmlAbstractBinding> QQmlAbstractBinding::*;
    friend type memberPointer(BindingNext);
};

struct ScriptStringData
{
    using type = QSharedDataPointer<QQmlScriptStringPrivate> QQmlScriptString::*;
    friend type memberPointer(ScriptStringData);
};

struct EngineSingletonInstances
{
    using type = QHash<QQmlType, QJSValue> QQmlEnginePrivate::*;
    friend type memberPointer(EngineSingletonInstances);
};

struct ListAccessorValue
{
    using type = QVariant QQmlListAccessor::*;
    friend type memberPointer(ListAccessorValue);
};

struct RepeaterModel
{
    using type = QPointer<QQmlInstanceModel> QQuickRepeaterPrivate::*;
    friend type memberPointer(RepeaterModel);
};

struct RepeaterDataSource
{
    using type = QVariant QQuickRepeaterPrivate::*;
    friend type memberPointer(RepeaterDataSource);
};

struct SectionDelegate
{
    using type = QQmlComponent *QQuickViewSection::*;
    friend type memberPointer(SectionDelegate);
};

struct ExpressionGuards
{
    using type
            = QForwardFieldList<QQmlJavaScriptExpressionGuard, &QQmlJavaScriptExpressionGuard::next>
                    QQmlJavaScriptExpression::*;
    friend type memberPointer(ExpressionGuards);
};

template struct Grant<ExpressionGuards, &QQmlJavaScriptExpression::activeGuards>;
template struct Grant<ListAccessorValue, &QQmlListAccessor::d>;
template struct Grant<RepeaterModel, &QQuickRepeaterPrivate::model>;
template struct Grant<RepeaterDataSource, &QQuickRepeaterPrivate::dataSource>;
template struct Grant<SectionDelegate, &QQuickViewSection::m_delegate>;
template struct Grant<EngineSingletonInstances, &QQmlEnginePrivate::singletonInstances>;
template struct Grant<TypeNameCacheImports, &QQmlTypeNameCache::m_imports>;
template struct Grant<ImportsData, &QQmlImports::d>;
template struct Grant<TypeLoaderTypeCache, &QQmlTypeLoader::m_typeCache>;
template struct Grant<TypeDataCompiledData, &QQmlTypeData::m_compiledData>;
template struct Grant<ScriptBlobScriptData, &QQmlScriptBlob::m_scriptData>;
template struct Grant<TypeLoaderImportDirCache, &QQmlTypeLoader::m_importDirCache>;
template struct Grant<ValueTypeProxySubBindings, &QQmlValueTypeProxyBinding::m_bindings>;
template struct Grant<ExpressionNext, &QQmlJavaScriptExpression::m_nextExpression>;
template struct Grant<BoundSignalNext, &QQmlBoundSignal::m_nextSignal>;
template struct Grant<EndpointNext, &QQmlNotifierEndpoint::next>;
template struct Grant<NotifierEndpoints, &QQmlNotifier::endpoints>;
template struct Grant<EndpointPrevious, &QQmlNotifierEndpoint::prev>;
template struct Grant<SlotObjectFunction, &QtPrivate::QSlotObjectBase::m_impl>;
template struct Grant<ConnectionHandleData, &QMetaObject::Connection::d_ptr>;
template struct Grant<ExpressionSignalIndex, &QQmlBoundSignalExpression::m_index>;
template struct Grant<InterceptorNext, &QQmlPropertyValueInterceptor::m_next>;
template struct Grant<BindingNext, &QQmlAbstractBinding::m_nextBinding>;
template struct Grant<PropertyCacheClassName, &QQmlPropertyCache::_dynamicClassName>;
template struct Grant<ScriptStringData, &QQmlScriptString::d>;

// Each instantiation above holds its member to the type Qt declares. The namespaces of an
// import list are walked through their links and their imports.
static_assert(
        std::is_same<decltype(QQmlImportNamespace::nextNamespace), QQmlImportNamespace *>::value,
        "the link of QQmlImportNamespace changed");
static_assert(
        std::is_same<decltype(QQmlImportNamespace::imports), QList<QQmlImportInstance *>>::value,
        "the imports of QQmlImportNamespace changed");

namespace {

// The leading members of QQmlImportsPrivate, which Qt 5.15 defines in qqmlimport.cpp only.
struct ImportsPrivateHead
{
    QUrl baseUrl;
    QString base;
    int ref;
    QQmlImportNamespace unqualifiedset;
    QFieldList<QQmlImportNamespace, &QQmlImportNamespace::nextNamespace> qualifiedSets;
};

// The private data of an import list read as the layout above, headShift bytes further on.
const ImportsPrivateHead *importsHeadAt(const QQmlImports &imports, std::ptrdiff_t headShift)
{
    const QQmlImportsPrivate *d = imports.*memberPointer(ImportsData());
    if (!d)
        return nullptr;
    return reinterpret_cast<const ImportsPrivateHead *>(reinterpret_cast<const char *>(d)
                                                        + headShift);
}

// Whether the head holds the import list's base URL: a copy of a URL shares its data, so the
// bytes are compared, and nothing that the head holds is followed.
bool holdsBaseUrl(const ImportsPrivateHead *head, const QQmlImports &imports)
{
    const QUrl baseUrl = imports.baseUrl();
    return std::memcmp(&head->baseUrl, &baseUrl, sizeof(QUrl)) == 0;
}

// The private data of an import list; null when it does not hold the list's base URL where the
// layout above has it.
ImportsPrivateHead *importsHead(const QQmlImports &imports)
{
    const ImportsPrivateHead *head = importsHeadAt(imports, 0);
    return head && holdsBaseUrl(head, imports) ? const_cast<ImportsPrivateHead *>(head) : nullptr;
}

bool importsQtQml(const QQmlImportNamespace &ns)
{
    for (const QQmlImportInstance *instance : ns.imports) {
        if (instance && instance->uri == QLatin1String("QtQml"))
            return true;
    }
    return false;
}

bool refuseImportsLayout(const char *why)
{
    qCWarning(logHR,
              "Qt's import lists are not laid out as the hot reload reads them (%s): import "
              "changes reload in full",
              why);
    return false;
}

} // namespace

// The singleton instances the engine has made, by type.
const QHash<QQmlType, QJSValue> &singletonInstances(QQmlEnginePrivate *engine)
{
    return engine->*memberPointer(EngineSingletonInstances());
}

// The import list of a type-name cache (the imports of a document context).
QQmlImports &imports(QQmlTypeNameCache *cache)
{
    return cache->*memberPointer(TypeNameCacheImports());
}

// The namespace of the unqualified imports.
QQmlImportNamespace *unqualifiedNamespace(const QQmlImports &imports)
{
    ImportsPrivateHead *head = importsHead(imports);
    return head ? &head->unqualifiedset : nullptr;
}

// The namespace of the imports qualified with prefix.
QQmlImportNamespace *qualifiedNamespace(const QQmlImports &imports, const QString &prefix)
{
    ImportsPrivateHead *head = importsHead(imports);
    if (!head)
        return nullptr;
    for (QQmlImportNamespace *ns = head->qualifiedSets.first(); ns; ns = ns->nextNamespace) {
        if (static_cast<const QString &>(ns->prefix) == prefix)
            return ns;
    }
    return nullptr;
}

bool importsLayoutHolds(QQmlEngine *engine, std::ptrdiff_t headShift)
{
    if (!engine)
        return false;
    QQmlComponent document(engine);
    document.setData("import QtQml 2.15\nimport QtQml 2.15 as Probed\nQtObject {}\n",
                     QUrl(QStringLiteral("file:///hot-reload-probe/Imports.qml")));
    const std::unique_ptr<QObject> root(document.create());
    QQmlContextData *context = root ? QQmlContextData::get(qmlContext(root.get())) : nullptr;
    if (!context || !context->imports)
        return refuseImportsLayout("no document to look at");
    const QQmlImports &list = imports(context->imports.data());
    const ImportsPrivateHead *head = importsHeadAt(list, headShift);
    if (!head || list.baseUrl().isEmpty() || !holdsBaseUrl(head, list))
        return refuseImportsLayout("the base URL is elsewhere");
    QQmlType type;
    int major = -1;
    int minor = -1;
    QQmlImportNamespace *probed = nullptr;
    if (!list.resolveType(QHashedStringRef(QStringLiteral("Probed")), &type, &major, &minor,
                          &probed)
        || !probed || head->qualifiedSets.first() != probed)
        return refuseImportsLayout("the qualified imports are elsewhere");
    // Both neighbours hold: the unqualified imports between them can be read.
    if (head->unqualifiedset.nextNamespace || !importsQtQml(head->unqualifiedset)
        || !importsQtQml(*probed))
        return refuseImportsLayout("the unqualified imports are elsewhere");
    return true;
}

// The loaded documents by URL; each entry holds a reference on its type data.
QHash<QUrl, QQmlTypeData *> &typeCache(QQmlTypeLoader *loader)
{
    return loader->*memberPointer(TypeLoaderTypeCache());
}

// The compiled unit of a loaded document; null while it is not compiled or failed to.
QV4::ExecutableCompilationUnit *documentUnit(QQmlTypeData *document)
{
    return (document->*memberPointer(TypeDataCompiledData())).data();
}

// The compiled script of a loaded script file; null while it is not compiled.
QQmlScriptData *scriptData(QQmlScriptBlob *script)
{
    return (script->*memberPointer(ScriptBlobScriptData())).data();
}

// Per directory (ending in "/"), whether a file name exists; a null entry for a missing
// directory.
QCache<QString, QCache<QString, bool>> &importDirCache(QQmlTypeLoader *loader)
{
    return loader->*memberPointer(TypeLoaderImportDirCache());
}

// The first of the bindings of value-type sub-properties (font.pixelSize) that a proxy binding
// holds for its core property; the others follow through nextBinding().
QQmlAbstractBinding *subBindings(QQmlValueTypeProxyBinding *proxy)
{
    return (proxy->*memberPointer(ValueTypeProxySubBindings())).data();
}

// The next of the bound signal handlers of the same object.
QQmlJavaScriptExpression *nextExpression(QQmlJavaScriptExpression *expression)
{
    return expression->*memberPointer(ExpressionNext());
}

QQmlBoundSignal *&nextSignal(QQmlBoundSignal *signal)
{
    return signal->*memberPointer(BoundSignalNext());
}

// The links of an endpoint in the list of those a signal notifies.
QQmlNotifierEndpoint *firstEndpoint(QQmlNotifier *notifier)
{
    return notifier->*memberPointer(NotifierEndpoints());
}

QQmlNotifierEndpoint *&nextEndpoint(QQmlNotifierEndpoint *endpoint)
{
    return endpoint->*memberPointer(EndpointNext());
}

QQmlNotifierEndpoint **&endpointHolder(QQmlNotifierEndpoint *endpoint)
{
    return endpoint->*memberPointer(EndpointPrevious());
}

// The function a slot object calls: the same for all slot objects of one kind.
SlotFunction slotFunction(const QtPrivate::QSlotObjectBase *slot)
{
    return slot ? slot->*memberPointer(SlotObjectFunction()) : nullptr;
}

// The connection data a connection handle refers to.
void *&connectionData(QMetaObject::Connection &connection)
{
    return connection.*memberPointer(ConnectionHandleData());
}

// The signal index of a handler's expression, by which it converts the arguments it receives.
int &signalIndex(QQmlBoundSignalExpression *expression)
{
    return expression->*memberPointer(ExpressionSignalIndex());
}

// The next property value interceptor of the same interceptor meta-object.
QQmlPropertyValueInterceptor *&nextInterceptor(QQmlPropertyValueInterceptor *interceptor)
{
    return interceptor->*memberPointer(InterceptorNext());
}

// Whether the binding may write its property past the interceptors of its object: set for the
// bindings of properties that had no interceptor when the object was created.
void setCanUseAccessor(QQmlAbstractBinding *binding, bool canUse)
{
    (binding->*memberPointer(BindingNext())).setFlag2Value(canUse);
}

// The class name that the meta-object of a document type's objects will have; it is read when
// the first object is created.
QByteArray &dynamicClassName(QQmlPropertyCache *cache)
{
    return cache->*memberPointer(PropertyCacheClassName());
}

// The data of a script string, made for it when it has none.
QQmlScriptStringPrivate *scriptStringData(QQmlScriptString &script)
{
    QSharedDataPointer<QQmlScriptStringPrivate> &d = script.*memberPointer(ScriptStringData());
    if (!d)
        d = new QQmlScriptStringPrivate;
    return d.data();
}

QVariant &listAccessorValue(QQmlListAccessor &list)
{
    return list.*memberPointer(ListAccessorValue());
}

static QQuickRepeaterPrivate *repeaterData(QQuickRepeater *repeater)
{
    return static_cast<QQuickRepeaterPrivate *>(QQuickItemPrivate::get(repeater));
}

QQmlInstanceModel *repeaterModel(QQuickRepeater *repeater)
{
    return repeaterData(repeater)->*memberPointer(RepeaterModel());
}

QVariant repeaterDataSource(QQuickRepeater *repeater)
{
    return repeaterData(repeater)->*memberPointer(RepeaterDataSource());
}

void setRepeaterDataSource(QQuickRepeater *repeater, const QVariant &model)
{
    repeaterData(repeater)->*memberPointer(RepeaterDataSource()) = model;
}

QQmlComponent *sectionDelegate(QQuickViewSection *section)
{
    return section->*memberPointer(SectionDelegate());
}

void setSectionDelegate(QQuickViewSection *section, QQmlComponent *component)
{
    section->*memberPointer(SectionDelegate()) = component;
}

QList<QObject *> bindingSenders(QQmlBinding *binding)
{
    using Guards = QForwardFieldList<QQmlJavaScriptExpressionGuard,
                                     &QQmlJavaScriptExpressionGuard::next>;
    QList<QObject *> senders;
    const Guards &guards
            = static_cast<QQmlJavaScriptExpression *>(binding)->*memberPointer(ExpressionGuards());
    for (QQmlJavaScriptExpressionGuard *guard = guards.first(); guard;
         guard = Guards::next(guard)) {
        // A guard on a signal of an object, not on a notifier of the engine's.
        if (guard->signalIndex() == -1)
            continue;
        if (QObject *sender = guard->senderAsObject())
            senders << sender;
    }
    return senders;
}

} // namespace QmlPrivateMembers
