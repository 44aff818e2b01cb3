#include "zentoliveengine.h"

#include "backgroundworker.h"
#include "cachefolder.h"
#include "loadedfiles.h"
#include "projectfonts.h"
#include "storestep.h"
#include "tracker.h"
#include "zentoliveclient.h"

#include "changes/addedobjectcompiler.h"
#include <box2dbody.h>
#include <box2dworld.h>
#include "changes/creationorder.h"
#include "model/listmodelelements.h"
#include "engine/addedmembersprivate.h"
#include "engine/contextidtable.h"
#include "engine/documenttypeenums.h"
#include "engine/qmlengineaccess.h"
#include "engine/quickprivatemembers.h"
#include "engine/scenegraphteardown.h"
#include "kept/keptcomponents.h"
#include "kept/keptstate.h"
#include "kept/madevalues.h"
#include "kept/renamedtypefiles.h"
#include "log/heldwarnings.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "model/change.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include <matchengine.h>
#include "reader/nodetextupdater.h"
#include <nativeutils.h>
#include "runtime/refusedfiles.h"
#include "runtime/runtimelookup.h"
#include <system.h>
#include "reader/autoids.h"
#include "runtime/utils.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qhash.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qstandardpaths.h>
#include <QtGui/qscreen.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmllist.h>

#include <algorithm>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Qt 5.15 private: the place an object was declared at and the pixmap cache.
#ifndef ZENTO_BUILD_PLATFORM
#define ZENTO_BUILD_PLATFORM "xcb"
#endif

namespace {
// Qt's tear-down of a window looks up an "invalidateSceneGraph()" slot in the meta-object of every
// item that has contents. The meta-object of an object that declares properties in QML (every
// stored object does, through its auto ids) is built by the engine when first asked for, so
// tearing down a window of 1,500 such items builds 1,500 meta-objects only to drop them. In an
// old window that is closed (so it draws no more), items whose C++ class has no such slot (a QML
// function of that name is never called by the tear-down either) lose the contents flag, which
// nothing reads any more, and the tear-down passes them by.
void passOverAtTearDown(QQuickItem *item, QHash<const QMetaObject *, bool> &hasSlot)
{
    if (item->flags() & QQuickItem::ItemHasContents) {
        const QMetaObject *meta = RuntimeLookUp::nativeMetaObject(item);
        auto known = hasSlot.constFind(meta);
        if (known == hasSlot.cend())
            known = hasSlot.insert(meta, meta->indexOfSlot("invalidateSceneGraph()") >= 0);
        if (!*known)
            item->setFlag(QQuickItem::ItemHasContents, false);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        passOverAtTearDown(child, hasSlot);
}

bool showsPlaceholderWindows()
{
    const QLatin1String platform(ZENTO_BUILD_PLATFORM);
    return platform != QLatin1String("eglfs") && platform != QLatin1String("linuxfb");
}

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
            && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QList<int> lineStarts(const QString &text)
{
    QList<int> starts {0};
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            starts.append(i + 1);
    }
    return starts;
}

// The hidden id properties that the store inserts after the opening brace of an object: each
// declared as "<name>: "<value>";", the value starting at an offset of the inserted text.
struct DeclaredId
{
    QString name;
    QString value;
    bool isMember;
    int valueOffset;
};

struct IdInsertion
{
    int position;
    QString text;
    QQmlJS::SimpleReaderNode *node;
    QVector<DeclaredId> declared;
};

// Brings the nodes read from a text in line with the text with the ids inserted (the insertions
// from the last in the text to the first, as the ids are placed), as reading that text would give
// them. False when that cannot be done; the nodes are then partly updated.
bool addInsertedIds(const QQmlJS::SimpleReaderNode::Ptr &root, const QString &text,
                    const QString &withIds, const QVector<IdInsertion> &insertions,
                    const QList<int> &starts)
{
    QVector<NodeTextUpdater::Replacement> inserted;
    inserted.reserve(insertions.size());
    for (auto it = insertions.crbegin(); it != insertions.crend(); ++it) {
        if (!inserted.isEmpty() && inserted.last().offset == it->position)
            return false;
        inserted.append({it->position, 0, it->text});
    }
    if (!NodeTextUpdater(text, withIds, inserted, NodeTextUpdater::Edit::InsertedTexts)
                 .update(root.data()))
        return false;
    // The inserted texts hold no line break: the declared values stand on the lines of the
    // opening braces, moved by the texts inserted before them on the same line.
    int line = -1;
    int lineShift = 0;
    for (auto it = insertions.crbegin(); it != insertions.crend(); ++it) {
        const int at = int(std::upper_bound(starts.cbegin(), starts.cend(), it->position)
                           - starts.cbegin())
                - 1;
        if (at != line) {
            line = at;
            lineShift = 0;
        }
        for (const DeclaredId &declared : it->declared) {
            QQmlJS::PropertyDefinition property;
            property.value = declared.value;
            property.isMember = declared.isMember;
            if (declared.isMember)
                property.type = QStringLiteral("string");
            property.line = quint32(line + 1);
            property.column = quint32(it->position - starts.at(line) + lineShift
                                      + declared.valueOffset + 1);
            it->node->setProperty(declared.name, property);
        }
        lineShift += it->text.size();
    }
    return true;
}

const char OptionsMenu[] = R"(import QtQuick 2.9
import QtQuick.Controls 1.1
Menu {
    title: "Options"
    MenuItem {
        objectName: "stayOnTopItem"; text: "Stay on top"; shortcut: "Ctrl+H"
        checkable: true; checked: false
        onTriggered: zentoLiveClient.toggleStayOnTop()
    }
    MenuItem {
        objectName: "hotReloadItem"; text: "Enable hot reload"
        checkable: true; checked: false
        onTriggered: zentoLiveClient.toggleHotReloadEnabled()
    }
    MenuItem {
        objectName: "sendLogsItem"; text: "Send logs"
        checkable: true; checked: false
        onTriggered: zentoLiveClient.toggleSendLogsEnabled()
    }
    MenuItem {
        objectName: "autoClearItem"; text: "Auto-clear log"
        checkable: true; checked: false
        onTriggered: zentoLiveClient.toggleAutoClearEnabled()
    }
}
)";

const char ActionsMenu[] = R"(import QtQuick 2.9
import QtQuick.Controls 1.1
Menu {
    title: "Actions"
    MenuItem {
        text: "Full reload"; shortcut: "Ctrl+R"
        onTriggered: zentoLiveClient.triggerFullReload()
    }
    MenuItem {
        text: "Clear project cache and disconnect"
        onTriggered: {
            oxTracking.trackEventQml("LC: Clear Project Cache", "{}")
            zentoLiveClient.clearProjects()
            Qt.callLater(zentoLiveClient.disconnectWebReceiver)
        }
    }
}
)";

const char ThemeReset[] = R"(import QtQuick 2.9
import Zento 3.0
QtObject {
    function resetTheme() { Theme.reset(true) }
}
)";
} // namespace

ZentoLiveEngine::ZentoLiveEngine(QObject *parent)
    : QObject(parent)
    , m_model(new ComparisonModel)
    , m_matchEngine(new MatchEngine(m_model.data()))
    , m_reloadTimer(new QTimer(this))
    , m_worker(new BackgroundWorker)
{
    m_reloadTimer->setInterval(ReloadDelay);
    m_reloadTimer->setSingleShot(true);
    // A coarse timer may fire up to 5% early or late: a save shows 250 ms after it arrives, or
    // once it is stored when that takes longer.
    m_reloadTimer->setTimerType(Qt::PreciseTimer);
    connect(m_reloadTimer, &QTimer::timeout, this, QOverload<>::of(&ZentoLiveEngine::reload));
    m_storeStep.reset(
            new StoreStep(*this,
                          {m_storeLock, m_changedFiles, m_changedLoadedFiles, m_addedLoadedFiles,
                           m_newSingletons, m_runningTexts, m_hotReloading, m_reEnablePending,
                           *m_matchEngine, m_bulkRunning, m_bulkSend}));
}

ZentoLiveEngine::~ZentoLiveEngine()
{
    // The worker's thread stops first; no job touches the engine afterwards.
    delete m_worker;
    m_loadedTree.reset();
    if (m_liveRoot) {
        m_liveRoot->deleteLater();
        m_liveRoot = nullptr;
    }
    delete m_persistentWindow.data();
    delete m_errorView;
}

// ---- Document store --------------------------------------------------------------------------

QString ZentoLiveEngine::cacheDirectory() const
{
    if (!m_engine)
        return QString();
    QObject *client = m_engine->rootContext()
                              ->contextProperty(QStringLiteral("zentoLiveClient"))
                              .value<QObject *>();
    return client ? client->property("cacheDirectory").toString() : QString();
}

QString ZentoLiveEngine::storeBasePath() const
{
    if (!m_basePath.isEmpty())
        return m_basePath;
    const QString cache = cacheDirectory();
    return cache.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                           : cache;
}

QString ZentoLiveEngine::projectConfigurationFile() const
{
    const QString base = storeBasePath();
    const QString config = QStringLiteral("qml/config.json");
    if (!base.startsWith(QLatin1String("qrc:/")))
        return projectFilePath(base, m_projectName, config);
    if (!CacheFolder::isPlainRelativePath(m_projectName))
        return QString();
    const QUrl url(base + m_projectName + QLatin1Char('/') + config);
    return QLatin1Char(':') + QDir::cleanPath(url.path(QUrl::FullyDecoded));
}

QString ZentoLiveEngine::projectFilePath(const QString &basePath, const QString &projectName,
                                         const QString &document)
{
    const QString folder = projectFolderPath(basePath, projectName);
    if (folder.isEmpty() || !CacheFolder::isPlainRelativePath(document))
        return QString();
    return folder + QLatin1Char('/') + document;
}

QString ZentoLiveEngine::projectFolderPath(const QString &basePath, const QString &projectName)
{
    if (basePath.isEmpty() || !isPlainName(projectName))
        return QString();
    return QDir::cleanPath(basePath) + QLatin1Char('/') + projectName;
}

QString ZentoLiveEngine::inProject(const QString &text) const
{
    return hot_reload_exception::inProject(text, projectFolder());
}

QString ZentoLiveEngine::projectFolder() const
{
    const QString base = storeBasePath();
    if (base.startsWith(QLatin1String("qrc:/")))
        return QString();
    return projectFolderPath(base, m_projectName);
}

bool ZentoLiveEngine::isBulkRunning() const
{
    QMutexLocker locker(&m_storeLock);
    return m_bulkRunning;
}

QStringList ZentoLiveEngine::changedFiles() const
{
    QMutexLocker locker(&m_storeLock);
    return m_changedFiles;
}

bool ZentoLiveEngine::isHotReloading() const
{
    QMutexLocker locker(&m_storeLock);
    return m_hotReloading;
}

void ZentoLiveEngine::setHotReloading(bool hotReloading)
{
    QMutexLocker locker(&m_storeLock);
    m_hotReloading = hotReloading;
}

void ZentoLiveEngine::updateDocument(const QString &document, const QByteArray &content)
{
    StoreStep::Job job;
    job.document = document;
    job.content = content;
    job.basePath = storeBasePath();
    job.projectName = m_projectName;
    job.mayStartReload = !m_activeDocument.isEmpty() && m_activeDocument != QUrl(m_welcomeView);
    m_worker->invokeDoWork([this, job] { m_storeStep->run(job); });
}

void ZentoLiveEngine::setBulkRunning(bool running)
{
    m_worker->invokeDoWork([this, running] {
        QMutexLocker locker(&m_storeLock);
        m_bulkRunning = running;
        if (running) {
            m_bulkSend.begin();
            return;
        }
        // The whole project is stored now: what it no longer has goes from the store.
        const QStringList removed = m_bulkSend.finish();
        if (!removed.isEmpty()) {
            // A file that is gone cannot be applied to the running objects.
            if (m_hotReloading)
                m_removedWhileHot += removed;
            m_hotReloading = false;
            m_reEnablePending = false;
        }
        bool forceFullReload = false;
        if (m_bulkSend.takeDeferredReload(&forceFullReload))
            QMetaObject::invokeMethod(
                    this, [this, forceFullReload] { doReload(forceFullReload); },
                    Qt::QueuedConnection);
    });
}

void ZentoLiveEngine::abandonBulkSend()
{
    m_worker->invokeDoWork([this] {
        QMutexLocker locker(&m_storeLock);
        m_bulkRunning = false;
        m_bulkSend.abandon();
    });
}

void ZentoLiveEngine::changeProject(const QString &projectName, const QString &projectMainFile)
{
    setProjectName(projectName);
    // A bulk send that names the project carries all of it.
    const QString folder = projectFolderPath(storeBasePath(), projectName);
    m_worker->invokeDoWork([this, folder] {
        if (m_bulkRunning)
            m_bulkSend.noteProjectFolder(folder);
    });
    emit projectChanged(projectName, projectMainFile);
}

QString ZentoLiveEngine::insertCustomIds(const QQmlJS::SimpleReaderNode::Ptr &root,
                                         const QString &text, const QString &filePath,
                                         bool *rootUpdated)
{
    if (rootUpdated)
        *rootUpdated = false;
    if (!root)
        return text;
    const QString hash = QString::number(Utils::stringHashCode16(filePath));
    const QList<int> starts = lineStarts(text);
    const bool plainLines = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029);
    });

    QVector<IdInsertion> insertions;
    // The nodes can be brought in line with the text with the ids only when every text was
    // placed where the node's position said.
    bool placedByPosition = true;
    QHash<QString, bool> inlineTypes;
    const bool declaresComponents = text.contains(QLatin1String("component "));

    std::function<void(const QQmlJS::SimpleReaderNode::Ptr &)> visit
            = [&](const QQmlJS::SimpleReaderNode::Ptr &node) {
                  const QString type = node->name();
                  if (type.isEmpty() || type.at(0).isLower())
                      return;
                  // The properties of a ListModel's element are the roles of its row: a hidden
                  // one would be a role of every row. The elements make no objects to find.
                  if (ListModelElements::isElement(*node))
                      return;

                  // Where the definition starts: its source position, checked against the text
                  // (where line feeds alone end the lines, the reader counts them as here: its
                  // type name there is enough).
                  int position = -1;
                  const int line = int(node->line) - 1;
                  if (line >= 0 && line < starts.size()) {
                      const int candidate = starts.at(line) + int(node->column) - 1;
                      const QStringRef there = text.midRef(candidate);
                      if (plainLines ? there.size() >= node->definitionText.size()
                                          && there.startsWith(node->firstTypeSegment)
                                     : there.startsWith(node->definitionText.view()))
                          position = candidate;
                  }
                  if (position < 0) {
                      position = text.indexOf(node->definitionText.view());
                      placedByPosition = false;
                  }
                  if (position < 0)
                      return;
                  const int brace = node->definitionText.size() - node->initializerText.size();
                  const int insertAt = position + brace + 1;

                  // The inserted texts never declare components: one search per type name.
                  auto known = inlineTypes.constFind(type);
                  if (known == inlineTypes.constEnd())
                      known = inlineTypes.insert(
                              type,
                              declaresComponents
                                      && text.contains(QRegularExpression(
                                              QStringLiteral("component +%1 ?:").arg(type))));
                  const bool inlineType = known.value();
                  const QQmlJS::SimpleReaderNode::PropertyHash &declared = node->properties();
                  IdInsertion insertion {insertAt, QString(), node.data(), {}};
                  // Declared as "<start><name>: "<value>";".
                  const auto declare = [&insertion](const QString &start, const QString &name,
                                                    const QString &value, bool isMember) {
                      insertion.text += start + name + QStringLiteral(": \"");
                      insertion.declared.append({name, value, isMember, insertion.text.size() - 1});
                      insertion.text += value + QStringLiteral("\";");
                  };
                  if (type != QLatin1String("Component")) {
                      const bool isComponentRoot
                              = !node->parent() || !node->inlineComponentName.isEmpty();
                      if (isComponentRoot && !declared.contains(AutoIds::COMPONENT)) {
                          declare(QStringLiteral(" property string "), AutoIds::COMPONENT,
                                  QStringLiteral("ZENTO_COMPONENT_ID_%1_%2")
                                          .arg(hash)
                                          .arg(m_componentIdCounter++),
                                  true);
                      }
                      if (!declared.contains(AutoIds::ELEMENT)) {
                          declare(inlineType ? QStringLiteral("  ")
                                             : QStringLiteral(" property string "),
                                  AutoIds::ELEMENT,
                                  QStringLiteral("ZENTO_ID_%1_%2")
                                          .arg(hash)
                                          .arg(m_elementIdCounter++),
                                  !inlineType);
                      }
                  }
                  if (!insertion.text.isEmpty())
                      insertions.append(insertion);
                  for (const QQmlJS::SimpleReaderNode::Ptr &child : node->children())
                      visit(child);
              };
    visit(root);

    // As if inserted one after another from the end: texts inserted at one position stand in
    // the reverse of the order they were found. Built in one pass.
    std::stable_sort(
            insertions.begin(), insertions.end(),
            [](const IdInsertion &a, const IdInsertion &b) { return a.position > b.position; });
    QString result;
    int insertedSize = 0;
    for (const IdInsertion &insertion : qAsConst(insertions))
        insertedSize += insertion.text.size();
    result.reserve(text.size() + insertedSize);
    int copied = 0;
    for (auto it = insertions.crbegin(); it != insertions.crend(); ++it) {
        result += text.midRef(copied, it->position - copied);
        result += it->text;
        copied = it->position;
    }
    result += text.midRef(copied);
    if (rootUpdated && placedByPosition)
        *rootUpdated = addInsertedIds(root, text, result, insertions, starts);
    return result;
}

// ---- Reload driver ---------------------------------------------------------------------------

void ZentoLiveEngine::setQmlEngine(QQmlEngine *engine)
{
    m_engine = engine;
    if (!engine)
        return;
    // What the project's code gives the objects it makes is noted from its first making on.
    MadeValues::watch();
    // Where the hot reload reads Qt's data through a layout of its own, or adds to it as the
    // engine would, the copy is checked on this engine now: a refusal is logged as the client
    // starts, and the saves that would need it reload in full.
    QmlEngineAccess::readsImportLists(engine);
    ContextIdTable::addsIds(engine);
    connect(engine, &QQmlEngine::warnings, this, &ZentoLiveEngine::reportErrors);
    engine->setOutputWarningsToStandardError(false);
    delete m_errorView;
    m_errorView = new QQuickView(engine, nullptr);
}

// What runs reads this configuration file (the client's when empty): System's values and the
// stores follow its identifier, and so does the keychain, so that one project never reads the
// secrets of another. A project without an identifier uses its title, or else its folder name.
void ZentoLiveEngine::useConfiguration(const QString &file)
{
    System::setConfigurationFile(file);
    auto *nativeUtils = m_engine
            ? qobject_cast<NativeUtils *>(m_engine->rootContext()
                                                  ->contextProperty(QStringLiteral("nativeUtils"))
                                                  .value<QObject *>())
            : nullptr;
    if (!nativeUtils)
        return;
    if (!m_clientKeychainScopeTaken) {
        m_clientKeychainScope = nativeUtils->keychainScope();
        m_clientKeychainScopeTaken = true;
    }
    QString scope = m_clientKeychainScope;
    if (!file.isEmpty()) {
        scope = NativeUtils::keychainScopeFor(
                System::getConfigValue(QStringLiteral("identifier")).toString(),
                System::getConfigValue(QStringLiteral("title")).toString());
        if (scope.isEmpty())
            scope = m_projectName;
    }
    nativeUtils->setKeychainScope(scope);
}

void ZentoLiveEngine::setActiveDocument(const QString &document)
{
    QUrl url;
    if (!document.isEmpty()) {
        const QString base = storeBasePath();
        // The same rule as for stored files; the main file's path comes with a leading slash.
        // Resource folders of the catalogue may be nested.
        const QString relative = QDir::cleanPath(document.mid(document.startsWith('/') ? 1 : 0));
        const bool isResource = base.startsWith(QLatin1String("qrc:/"));
        const bool plainProject = isResource ? CacheFolder::isPlainRelativePath(m_projectName)
                                             : isPlainName(m_projectName);
        if (!plainProject || !CacheFolder::isPlainRelativePath(relative)) {
            qWarning().noquote() << "Refusing to activate" << document << "of project"
                                 << m_projectName;
            return;
        }
        if (isResource)
            url = QUrl(base + m_projectName + QLatin1Char('/') + relative);
        else
            url = QUrl::fromLocalFile(projectFilePath(base, m_projectName, relative));
        url.setPath(QDir::cleanPath(url.path()));
    }
    {
        QMutexLocker locker(&m_storeLock);
        m_model->documentDirectory = QFileInfo(url.path(QUrl::FullyDecoded)).path();
    }
    loadDocument(url);
    emit activateDocument(document);
}

void ZentoLiveEngine::loadDocument(const QUrl &url)
{
    m_activeDocument = url;
    // A project reads its own configuration (its identifier names its stores); the client's
    // own screens read the client's.
    m_configurationFile
            = url.isEmpty() || url == QUrl(m_welcomeView) ? QString() : projectConfigurationFile();
    if (!url.isEmpty()) {
        m_documentLoadPending = true;
        reload(false);
    }
}

void ZentoLiveEngine::reload(bool forceFullReload)
{
    if (m_activeDocument.scheme() == QLatin1String("qrc")) {
        doReload(forceFullReload);
        return;
    }
    // Through the worker, so the reload runs after every file posted before it; during a bulk
    // send, once the whole project is stored.
    m_worker->invokeDoWork([this, forceFullReload] {
        if (m_bulkRunning) {
            m_bulkSend.deferReload(forceFullReload);
            return;
        }
        QMetaObject::invokeMethod(
                this, [this, forceFullReload] { doReload(forceFullReload); }, Qt::QueuedConnection);
    });
}

void ZentoLiveEngine::doReload(bool forceFullReload)
{
    if (!m_engine)
        return;
    QMutexLocker locker(&m_storeLock);
    QVariantMap properties {{QStringLiteral("projectName"), m_projectName},
                            {QStringLiteral("hotReloadEnabled"), m_hotReloadEnabled},
                            {QStringLiteral("forcedFullReload"), forceFullReload},
                            {QStringLiteral("hotReload"), false}};
    // The log starts with this reload, so that what it says of itself stays.
    if (autoClearEnabled())
        emit clearLog();
    if (m_errorView) {
        if (m_errorView->isVisible()) {
            // A save after one that kept the project from loading (as one with a syntax error
            // does): nothing runs that the save could change.
            const QStringList saved = savedFiles();
            if (m_hotReloading && m_hotReloadEnabled && !forceFullReload && !saved.isEmpty())
                tellFullReload(hot_reload_exception(
                        QStringLiteral("the last load of the project failed, so nothing runs "
                                       "that the save of %1 could change; reloading in full")
                                .arg(saved.join(QLatin1String(", ")))));
            m_hotReloading = false;
        }
        m_errorView->setSource(QUrl());
    }
    if (!m_removedWhileHot.isEmpty()) {
        if (m_hotReloadEnabled && !forceFullReload && m_liveRoot) {
            const QDir folder(projectFolderPath(storeBasePath(), m_projectName));
            QStringList files;
            for (const QString &path : qAsConst(m_removedWhileHot))
                files << folder.relativeFilePath(path);
            files.sort();
            tellFullReload(hot_reload_exception(
                    QStringLiteral("the project no longer has %1; reloading in full")
                            .arg(files.join(QLatin1String(", ")))));
        }
        m_removedWhileHot.clear();
    }
    QuickPrivateMembers::purgePixmapCache();
    // A project without a configuration of its own (such as a catalogue example) runs with
    // the client's.
    useConfiguration(QFileInfo::exists(m_configurationFile) ? m_configurationFile : QString());
    emit beforeLoadingDocument();

    if (forceFullReload || !m_hotReloadEnabled) {
        // Every other full reload after a save says why; so does this one, once per save.
        const QStringList saved = savedFiles();
        if (!forceFullReload && !m_documentLoadPending && m_liveRoot && !saved.isEmpty())
            qInfo().noquote() << QStringLiteral("Hot reload is off: the save of %1 reloads the "
                                                "project in full (the Hot Reload button switches "
                                                "it on)")
                                         .arg(saved.join(QLatin1String(", ")));
        liveReload();
    } else if (m_liveRoot && m_hotReloading) {
        properties.insert(QStringLiteral("hotReload"), true);
        // What the bindings say while the tree is half old, half saved is no line of either
        // file: a change that throws leaves it to the full reload, which tells its own errors.
        m_holdingErrors = true;
        try {
            hotReload();
            m_holdingErrors = false;
            if (!m_heldErrors.isEmpty())
                emit logErrors(std::exchange(m_heldErrors, {}));
        } catch (const std::exception &exception) {
            m_holdingErrors = false;
            m_heldErrors.clear();
            // A saved file that a fresh start refuses is the reason, in the fresh start's words.
            const QQmlError refused = RefusedFiles::firstError(m_engine, m_changedFiles);
            if (refused.isValid())
                tellFullReload(
                        hot_reload_exception(refused.description(), refused.url(), refused.line()));
            else
                tellFullReload(exception);
            m_model->deleteAll(false);
            liveReload();
        }
    } else if (!m_hotReloading) {
        m_model->deleteAll(false);
        liveReload();
    }
    // With a hot-reloadable state but no live root (a project that failed to load) nothing is
    // reloaded; the stored files take effect at the next reload that qualifies.
    m_changedFiles.clear();
    m_changedLoadedFiles.clear();
    m_addedLoadedFiles.clear();
    m_newSingletons.clear();
    m_runningTexts.clear();
    m_documentLoadPending = false;
    locker.unlock();
    trackEvent(QStringLiteral("LC: Reload"), properties);
}

void ZentoLiveEngine::reportErrors(const QList<QQmlError> &errors)
{
    if (m_holdingErrors)
        m_heldErrors += errors;
    else
        emit logErrors(errors);
}

// Says why a save reloads in full instead of hot.
void ZentoLiveEngine::tellFullReload(const std::exception &exception)
{
    const QString message = hot_reload_exception::describe(
            exception, projectFolderPath(storeBasePath(), m_projectName));
    qCWarning(logHR).noquote() << "Cannot use hot reload:" << message;
    trackEvent(QStringLiteral("LC: HotReload Failed"), {{QStringLiteral("errorMessage"), message}});
}

int ZentoLiveEngine::savedLine(const QUrl &file, int line) const
{
    const QString path = file.isLocalFile() ? QDir::cleanPath(file.toLocalFile()) : QString();
    const bool saved = std::any_of(
            m_changedFiles.cbegin(), m_changedFiles.cend(),
            [&path](const QString &changed) { return QDir::cleanPath(changed) == path; });
    if (line <= 0 || path.isEmpty() || !saved)
        return line;
    const QUrl url = QUrl::fromLocalFile(path);
    for (auto it = m_model->matchesByFile.constFind(url);
         it != m_model->matchesByFile.constEnd() && it.key() == url; ++it) {
        const Match *match = it.value();
        if (!match->leftNode || int(match->leftNode->line) != line)
            continue;
        while (match && !match->rightNode)
            match = match->superMatch;
        return match ? int(match->rightNode->line) : 0;
    }
    return 0;
}

// The files stored since the last reload, relative to the project.
QStringList ZentoLiveEngine::savedFiles() const
{
    const QDir folder(projectFolderPath(storeBasePath(), m_projectName));
    QStringList files;
    for (const QString &path : m_changedFiles) {
        const QString file = folder.relativeFilePath(path);
        if (!files.contains(file))
            files << file;
    }
    for (const QString &document : m_changedLoadedFiles + m_addedLoadedFiles) {
        if (!files.contains(document))
            files << document;
    }
    return files;
}

void ZentoLiveEngine::hotReload()
{
    if (!m_changedLoadedFiles.isEmpty())
        throw hot_reload_exception(LoadedFiles::fullReloadReason(m_changedLoadedFiles));
    // A singleton is made once for the engine, from the types the modules had when the project
    // loaded: a new one is there only after a full reload.
    if (!m_newSingletons.isEmpty())
        throw hot_reload_exception(LoadedFiles::newSingletonReason(m_newSingletons.firstKey(),
                                                                   m_newSingletons.first()));
    // A file added that no document of the project names is read by nothing that runs; one
    // that a document names may have been looked for, and missed, by the running objects.
    for (const QString &document : qAsConst(m_addedLoadedFiles)) {
        const QString namer = LoadedFiles::documentNaming(
                projectFolderPath(storeBasePath(), m_projectName), document);
        if (!namer.isEmpty())
            throw hot_reload_exception(LoadedFiles::addedFileReason(document, namer));
    }
    const QString projectFolder = QFileInfo(m_activeDocument.toLocalFile()).path();
    for (const QString &path : qAsConst(m_changedFiles))
        QmlEngineAccess::removeFileFromCache(m_engine, QUrl::fromLocalFile(path));
    // The project documents that use a changed one, directly or through others, were compiled
    // against its old version: they are compiled again when next used.
    Utils::removeDirectoryFromCache(m_engine, projectFolder);
    // What the running code keeps to make objects from later is noted before the changes make
    // components of their own, and made from the saved files once they are applied.
    CreationOrder::forgetKept();
    const KeptComponents keptComponents(m_engine, m_changedFiles, projectFolder, m_liveRoot);

    // The steps below and the changes find their objects in one shared walk of the tree.
    const RuntimeLookUp::SharedWalk walk(m_liveRoot, m_model->documentDirectory);
    QSet<QObject *> loaders;
    QString dependedOn; // a changed file that a Loader depends on
    for (const QString &path : qAsConst(m_changedFiles)) {
        const QSet<QObject *> dependent = Utils::loadersDependentOn(
                QUrl::fromLocalFile(path), m_liveRoot, m_contentLoader, projectFolder);
        if (dependedOn.isEmpty() && !dependent.isEmpty())
            dependedOn = path;
        loaders.unite(dependent);
    }
    // Told at the Loader that comes first in the documents.
    QObject *firstLoader = nullptr;
    int loaderLine = 0;
    for (QObject *loader : qAsConst(loaders)) {
        const int line = AddedMembersPrivate::declaredLine(loader);
        if (!firstLoader || line < loaderLine) {
            firstLoader = loader;
            loaderLine = line;
        }
    }
    const QQmlContext *loaderContext = firstLoader ? qmlContext(firstLoader) : nullptr;
    const QUrl loaderFile = loaderContext ? loaderContext->baseUrl() : QUrl();
    for (QObject *loader : qAsConst(loaders)) {
        QmlEngineAccess::removeFileFromCache(m_engine, loader->property("source").toUrl());
        Utils::resetLoaderSource(loader);
    }
    // A Loader's new content can still be built from type data compiled against the old
    // files, so it would differ from the files: reload in full instead.
    if (!loaders.isEmpty())
        throw hot_reload_exception(
                QStringLiteral("a Loader depends on the changed file %1; reloading in full")
                        .arg(dependedOn),
                loaderFile, savedLine(loaderFile, loaderLine));

    if (sendLogsEnabled() && !autoClearEnabled())
        qDebug("<br/>--- HOT RELOAD --- <br/>");

    m_matchEngine->buildComponentMap(m_liveRoot);
    m_matchEngine->computeDiff();
    // An object that code made of a file the saved code no longer names keeps its old type.
    RenamedTypeFiles::check(*m_model, m_liveRoot);

    QList<Change *> &changes = m_model->changes;
    qCInfo(logHR) << "Perform hot reload for" << changes.size() << "change(s).";
    // What holds only if the reload stays hot is told once every check passed.
    HeldWarnings warnings;
    sortForApplying(&changes);
    // The objects added to a file are compiled together when the first of them is made. A
    // helper of the changes, not of the kept state, which knows no kind of change.
    const AddedObjectCompiler addedObjects(changes);
    // What the user did and what a fresh start shows: read before the changes, watched while
    // they run, put back after them, in one order with its reasons.
    KeptState kept(changes, m_liveRoot, m_model.data(), keptComponents);
    const quint64 worlds = Box2DWorld::worldsMadeOrDestroyed();
    // A throwing change ends the hot reload; the caller reloads in full.
    for (int k = 0; k < changes.size(); ++k) {
        const Change *change = changes.at(k);
        qCInfo(logHR).nospace() << "- Change #" << k << ": " << change;
        try {
            change->apply(m_liveRoot);
            kept.afterChange();
        } catch (const hot_reload_exception &exception) {
            // Said with the place in the project that the change comes from.
            if (exception.file().isValid() || !change->match)
                throw;
            throw hot_reload_exception(exception.message(), change->match->url,
                                       change->sourceLine());
        }
    }
    kept.restore([this](const QUrl &file, int line) { return savedLine(file, line); });
    // Bodies take their world when they are made: after changes that made or destroyed a
    // physics world, those that took the default world join the one a fresh load gives them,
    // at their items' places, which the kept state has laid out. Here, not in the kept state:
    // the physics types are the game's, which the hot reload library does not know.
    if (Box2DWorld::worldsMadeOrDestroyed() != worlds)
        Box2DBody::rejoinDefaultWorld();
    warnings.tell();
    // Also without changes: the matches diffed here are done with.
    m_model->deleteAll(false);
    qCInfo(logHR) << "";

    if (m_hotReloading && m_liveRoot
        && m_liveRoot->metaObject()->indexOfMethod("initTheme()") >= 0) {
        QMetaObject::invokeMethod(m_liveRoot, "initTheme");
    }
}

void ZentoLiveEngine::liveReload()
{
    m_reloading = true;

    QQmlContext *rootContext = m_liveRoot
            ? qmlContext(m_liveRoot)
            : (m_persistentWindow ? qmlContext(m_persistentWindow) : nullptr);
    const bool isWelcome = rootContext && rootContext->baseUrl() == QUrl(m_welcomeView);
    if (m_activeDocument.scheme() != QLatin1String("qrc") && !isWelcome && sendLogsEnabled()
        && !autoClearEnabled())
        qDebug("<br/>--- FULL RELOAD ---<br/>");

    // The old tree's index goes before the tree: its objects leave nothing to follow.
    m_loadedTree.reset();
    reloadChangedFonts();
    m_engine->clearComponentCache();
    for (const QString &path : qAsConst(m_changedFiles))
        DocumentTypeEnums::forget(QUrl::fromLocalFile(path));
    QmlEngineAccess::clearQmlSingletons(m_engine, false);
    // The old tree may still be there while the new one is built (a document of the client's
    // own): the new tree's bodies must take the first physics world of the new tree as their
    // default, not the old tree's.
    Box2DWorld::setDefaultWorld(nullptr);

    if (m_contentLoader) {
        const QUrl source = m_contentLoader->property("source").toUrl();
        m_contentLoader->setProperty("source", QUrl());
        m_contentLoader->setProperty("source", source);
    } else {
        const QPoint corner = m_activeWindow ? m_activeWindow->geometry().topLeft() : QPoint();

        // Keeps a window on screen while the old one is closed and the new one is created, so
        // that closing the old one does not end the application.
        QScopedPointer<QQuickWindow> placeholder;
        if (!m_keepPersistentWindow) {
            placeholder.reset(new QQuickWindow);
            if (showsPlaceholderWindows())
                placeholder->show();
        }

        if (m_activeWindow) {
            QQuickWindow *old = m_activeWindow;
            old->close();
            if (!old->isVisible()) {
                QHash<const QMetaObject *, bool> hasSlot;
                passOverAtTearDown(old->contentItem(), hasSlot);
            }
            releaseWindow(old);
            collectGarbageAfter(old);
            destroyBeforeNewTree(old);
            m_activeWindow = nullptr;
        } else if (m_liveRoot) {
            m_liveRoot->deleteLater();
            collectGarbageAfter(m_liveRoot);
            destroyBeforeNewTree(m_liveRoot);
            m_liveRoot = nullptr;
        }

        QScopedPointer<QQmlComponent> component(new QQmlComponent(m_engine, m_activeDocument));
        // A project's objects are indexed as they are made, so that a save finds what it
        // changes without a walk over all of them; the client's own documents are never saved.
        if (component->isReady() && m_activeDocument.scheme() != QLatin1String("qrc"))
            m_loadedTree.reset(new RuntimeLookUp::LoadedTree(m_model->documentDirectory));
        QObject *object
                = component->isReady() ? component->create(m_engine->rootContext()) : nullptr;
        if (!object) {
            // The project stopped: these are errors, whatever their text says.
            QList<QQmlError> errors = component->errors();
            for (QQmlError &error : errors)
                error.setMessageType(QtCriticalMsg);
            emit logErrors(errors);
            if (m_liveRoot) {
                m_liveRoot->deleteLater();
                m_liveRoot = nullptr;
            }
            showErrorScreen(component->errors());
        } else {
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
            if (auto *appEngine = qobject_cast<QQmlApplicationEngine *>(m_engine.data()))
                emit appEngine->objectCreated(object, m_activeDocument);
            if (m_activeDocument.scheme() != QLatin1String("qrc")
                && object->property("menuBar").value<QObject *>())
                addDesktopMenus(object);
            if (auto *window = qobject_cast<QQuickWindow *>(object)) {
                m_engine->setIncubationController(window->incubationController());
                m_activeWindow = window;
                m_liveRoot = object;
                if (m_loadedTree)
                    m_loadedTree->setRoot(object);
            } else {
                QQmlError error;
                error.setObject(object);
                error.setUrl(m_activeDocument);
                error.setLine(-1);
                error.setColumn(-1);
                error.setDescription(QStringLiteral(
                        "Error loading document. Root component must be App or GameWindow."));
                error.setMessageType(QtCriticalMsg);
                emit logErrors({error});
                showErrorScreen(component->errors());
                delete object;
            }
        }
        if (!m_liveRoot)
            m_loadedTree.reset();

        emit documentLoaded();
        if (m_activeWindow) {
            m_activeWindow->show();
            if (m_keepPersistentWindow && m_persistentWindow) {
                // The signal names an event class that Qt Quick keeps private: it is
                // connected by its signature.
                connect(m_activeWindow, SIGNAL(closing(QQuickCloseEvent *)), this,
                        SLOT(restorePersistentWindow()), Qt::UniqueConnection);
                m_persistentWindow->showMinimized();
            }
            if (!corner.isNull())
                m_activeWindow->setPosition(positionOnScreen(corner, m_activeWindow));
            updateOnTopState();
        }
    }

    if (m_activeDocument.scheme() != QLatin1String("qrc"))
        m_reEnablePending = true;
    m_reloading = false;
}

// The new project's window takes the place of the old one, moved as little as needed to fit on
// the screen: a large game window after a narrow start screen would run off the screen's edge.
QPoint ZentoLiveEngine::positionOnScreen(const QPoint &corner, const QWindow *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return corner;
    return fitOnScreen(corner, window->size(), window->frameMargins(), screen->availableGeometry());
}

QPoint ZentoLiveEngine::fitOnScreen(const QPoint &corner, const QSize &size, const QMargins &frame,
                                    const QRect &available)
{
    // The corner is the content's; the frame around it stays on the screen too, and a window
    // larger than the screen keeps its top left corner on it.
    const int right = available.left() + available.width() - size.width() - frame.right();
    const int bottom = available.top() + available.height() - size.height() - frame.bottom();
    return QPoint(qMax(available.left() + frame.left(), qMin(corner.x(), right)),
                  qMax(available.top() + frame.top(), qMin(corner.y(), bottom)));
}

// The script heap still holds what the old project's objects used: collected right after they
// are gone, when the engine only has the new project to go through, instead of in the middle
// of whatever allocates next (the next reload's compilation, or the next hot reload) with more
// to go through. So is the memory they held: the allocator keeps freed blocks aside and sorts
// them when a larger block is next asked for, which would be the first save after the reload,
// at a cost that grows with the old tree. They are sorted now and what is free at the top of
// the heap goes back to the system, which a board short of memory needs.
void ZentoLiveEngine::collectGarbageAfter(QObject *old)
{
    connect(
            old, &QObject::destroyed, this,
            [this] {
                if (m_engine)
                    m_engine->collectGarbage();
#ifdef __GLIBC__
                malloc_trim(0);
#endif
            },
            Qt::QueuedConnection);
}

// The toolkit keeps a picture by its URL as long as an item shows it: a new tree built while the
// old one still shows the picture would take the old picture again, though its file changed. A
// project's own document is loaded from the event loop, never from code of the old tree, so the
// old tree can go at once, and the pictures only it showed are dropped before the new tree loads
// them again. A closed window drops its renderer first, which then forgets its whole scene graph
// in one go.
void ZentoLiveEngine::destroyBeforeNewTree(QObject *old)
{
    if (m_activeDocument.scheme() == QLatin1String("qrc"))
        return;
    SceneGraphTeardown::dropRenderer(qobject_cast<QQuickWindow *>(old));
    QCoreApplication::sendPostedEvents(old, QEvent::DeferredDelete);
    QuickPrivateMembers::purgePixmapCache();
}

// The saved fonts that the running project shows through a FontLoader, in its tree or in its
// singletons, take the place of their old versions.
void ZentoLiveEngine::reloadChangedFonts()
{
    QList<QObject *> roots;
    for (const QString &document : qAsConst(m_changedLoadedFiles)) {
        const QString path = projectFilePath(storeBasePath(), m_projectName, document);
        if (!ProjectFonts::isFont(document) || path.isEmpty())
            continue;
        if (roots.isEmpty())
            roots = QList<QObject *> {m_liveRoot}
                    + Utils::singletonInstancesIn(m_engine, m_model->documentDirectory);
        ProjectFonts::reload(roots, path, document);
    }
}

// The error view stays for the next load that fails, and every reload clears it first: when it
// is the window that goes, a fresh one takes its place.
void ZentoLiveEngine::releaseWindow(QQuickWindow *old)
{
    if (old == m_errorView)
        m_errorView = new QQuickView(m_engine, nullptr);
    old->deleteLater();
}

void ZentoLiveEngine::showErrorScreen(const QList<QQmlError> &errors)
{
    if (!m_errorView)
        return;
    m_errorView->rootContext()->setContextProperty(QStringLiteral("componentErrors"),
                                                   Utils::getErrorString(errors, cacheDirectory()));
    m_errorView->setResizeMode(QQuickView::SizeRootObjectToView);
    m_errorView->setSource(QUrl(QStringLiteral("qrc:/src/ErrorScreen.qml")));
    m_activeWindow = m_errorView;
}

void ZentoLiveEngine::addDesktopMenus(QObject *root)
{
    QObject *menuBar = root->property("menuBar").value<QObject *>();
    QQmlListReference menus(menuBar, "menus", m_engine);
    if (!menus.canAppend())
        return;
    for (const char *text : {OptionsMenu, ActionsMenu}) {
        QQmlComponent component(m_engine);
        component.setData(QByteArray(text), m_activeDocument);
        QObject *menu = component.isReady() ? component.create(qmlContext(root)) : nullptr;
        if (!menu) {
            qWarning().noquote() << "Unable to add the live client's menus:"
                                 << component.errorString();
            return;
        }
        menu->setParent(menuBar);
        menus.append(menu);
        if (text == OptionsMenu) {
            m_stayOnTopItem = menu->findChild<QObject *>(QStringLiteral("stayOnTopItem"));
            m_hotReloadItem = menu->findChild<QObject *>(QStringLiteral("hotReloadItem"));
            m_sendLogsItem = menu->findChild<QObject *>(QStringLiteral("sendLogsItem"));
            m_autoClearItem = menu->findChild<QObject *>(QStringLiteral("autoClearItem"));
        }
    }
    setMenuItemChecked(m_stayOnTopItem, m_onTop);
    setMenuItemChecked(m_hotReloadItem, m_hotReloadEnabled);
    setMenuItemChecked(m_sendLogsItem, sendLogsEnabled());
    setMenuItemChecked(m_autoClearItem, autoClearEnabled());
}

void ZentoLiveEngine::setMenuItemChecked(const QPointer<QObject> &item, bool checked)
{
    if (item)
        item->setProperty("checked", checked);
}

void ZentoLiveEngine::unload()
{
    m_configurationFile.clear();
    useConfiguration(QString());
    if (m_engine)
        m_engine->clearComponentCache();
    m_loadedTree.reset();
    if (m_activeWindow) {
        m_activeWindow->close();
        releaseWindow(m_activeWindow);
        m_activeWindow = nullptr;
    } else if (m_liveRoot) {
        m_liveRoot->deleteLater();
        m_liveRoot = nullptr;
    }
}

void ZentoLiveEngine::reset()
{
    {
        QMutexLocker locker(&m_storeLock);
        m_hotReloading = false;
        m_reEnablePending = false;
    }
    m_contentLoader = nullptr;
    m_basePath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    m_activeDocument = QUrl(m_welcomeView);
}

void ZentoLiveEngine::loadPersistentWelcomeWindow()
{
    m_activeDocument = QUrl(m_welcomeView);
    m_keepPersistentWindow = true;
    if (!m_engine)
        return;
    QQmlComponent component(m_engine, QUrl(m_welcomeView));
    if (!component.isReady()) {
        qWarning().noquote() << "The start screen could not be loaded:" << component.errorString();
        return;
    }
    QObject *object = component.create();
    if (!object)
        return;
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    if (auto *appEngine = qobject_cast<QQmlApplicationEngine *>(m_engine.data()))
        emit appEngine->objectCreated(object, QUrl(m_welcomeView));
    if (auto *window = qobject_cast<QQuickWindow *>(object)) {
        m_engine->setIncubationController(window->incubationController());
        m_persistentWindow = window;
        window->show();
    } else {
        delete object;
    }
}

void ZentoLiveEngine::restorePersistentWindow()
{
    if (m_reloading)
        return;
    resetTheme();
    emit documentClosed();
    if (m_persistentWindow)
        m_persistentWindow->show();
}

void ZentoLiveEngine::resetTheme()
{
    if (!m_engine)
        return;
    QQmlComponent component(m_engine);
    component.setData(QByteArray(ThemeReset), QUrl());
    if (!component.isReady())
        return;
    QScopedPointer<QObject> object(component.create());
    if (object)
        QMetaObject::invokeMethod(object.data(), "resetTheme");
}

void ZentoLiveEngine::setOnTop(bool onTop)
{
    if (m_onTop == onTop)
        return;
    m_onTop = onTop;
    updateOnTopState();
    setMenuItemChecked(m_stayOnTopItem, onTop);
}

void ZentoLiveEngine::updateOnTopState()
{
    if (!m_activeWindow)
        return;
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    if (m_onTop)
        flags |= Qt::WindowStaysOnTopHint;
    m_activeWindow->setFlags(flags);
}

void ZentoLiveEngine::enableHotReload(bool hotReloadEnabled, bool isFromServer)
{
    if (m_hotReloadEnabled == hotReloadEnabled)
        return;
    trackEvent(isFromServer ? QStringLiteral("LC: Server Enable HotReload")
                            : QStringLiteral("LC: Click HotReload Button"),
               {{QStringLiteral("projectName"), m_projectName},
                {QStringLiteral("oldEnableHotReload"), m_hotReloadEnabled}});
    if (!hotReloadEnabled) {
        QMutexLocker locker(&m_storeLock);
        m_hotReloading = false;
        m_reEnablePending = false;
    }
    m_hotReloadEnabled = hotReloadEnabled;
    setMenuItemChecked(m_hotReloadItem, hotReloadEnabled);
}

void ZentoLiveEngine::setSendLogsEnabled(bool enabled)
{
    setMenuItemChecked(m_sendLogsItem, enabled);
}

void ZentoLiveEngine::setAutoClearEnabled(bool enabled)
{
    setMenuItemChecked(m_autoClearItem, enabled);
}

bool ZentoLiveEngine::sendLogsEnabled() const
{
    auto *client = m_engine ? qobject_cast<ZentoLiveClient *>(
                           m_engine->rootContext()
                                   ->contextProperty(QStringLiteral("zentoLiveClient"))
                                   .value<QObject *>())
                            : nullptr;
    return client && client->sendLogsEnabled();
}

bool ZentoLiveEngine::autoClearEnabled() const
{
    auto *client = m_engine ? qobject_cast<ZentoLiveClient *>(
                           m_engine->rootContext()
                                   ->contextProperty(QStringLiteral("zentoLiveClient"))
                                   .value<QObject *>())
                            : nullptr;
    return client && client->autoClearEnabled();
}

bool ZentoLiveEngine::isMobileClient() const
{
    if (!m_engine)
        return false;
    QObject *system
            = m_engine->rootContext()->contextProperty(QStringLiteral("system")).value<QObject *>();
    return system && !system->property("desktopPlatform").toBool();
}

void ZentoLiveEngine::setContentLoader(QQuickItem *contentLoader)
{
    if (m_contentLoader == contentLoader)
        return;
    if (contentLoader && !Utils::isInstanceOf(contentLoader, QStringLiteral("QQuickLoader"))) {
        qWarning("ZentoLiveEngine.contentLoader must be an instance of a QML Loader.");
        contentLoader = nullptr;
        if (!m_contentLoader)
            return;
    }
    m_contentLoader = contentLoader;
    emit contentLoaderChanged(contentLoader);
}

QString ZentoLiveEngine::zentoSdkRoot()
{
    QDir dir(QCoreApplication::applicationDirPath());
    if (!dir.cdUp() || !dir.cdUp())
        return QString();
    if (!dir.exists(QStringLiteral("MaintenanceTool.dat")))
        return QString();
    return dir.absolutePath() + QLatin1Char('/');
}

void ZentoLiveEngine::startQtCreator(const QString &file)
{
    const QString root = zentoSdkRoot();
    if (root.isEmpty())
        return;
    // An argument list: the file name is never read by a shell.
    QProcess::startDetached(root + QStringLiteral("Tools/QtCreator/bin/qtcreator"),
                            {QStringLiteral("-client"), file}, root);
}

void ZentoLiveEngine::trackEvent(const QString &name, const QVariantMap &properties)
{
    Tracker::instance()->trackEvent(name, properties);
}
