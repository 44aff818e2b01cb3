#ifndef LIVEPROTOCOL_H
#define LIVEPROTOCOL_H

// Names of the live protocol spoken between a live client and a live server (or the relay).
// Every frame is one compact JSON object; method texts are compared exactly.
namespace LiveProtocol {

// Envelope keys
constexpr char TypeKey[] = "type";
constexpr char RoleKey[] = "role";
constexpr char ProtocolVersionKey[] = "protocolVersion";
constexpr char UserIdKey[] = "userId";
constexpr char DeviceIdKey[] = "deviceId";
constexpr char UdidKey[] = "udid";
constexpr char MethodKey[] = "method";

// Values of "type"
constexpr char ConnectType[] = "Connect";
constexpr char KeepAliveType[] = "Keep-Alive";
constexpr char MethodType[] = "Method";
constexpr char NewMatchIdType[] = "New-MatchId";
constexpr char RefuseConnectType[] = "Refuse-Connect";

// Values of "role"
constexpr char ClientRole[] = "LiveClient";
constexpr char ServerRole[] = "LiveServer";

constexpr int ProtocolVersion = 10;
// Used by the client's switch reports and its clear-log request.
constexpr int SwitchProtocolVersion = 11;

// Client messages
constexpr char IsMobileClientKey[] = "isMobileClient";
constexpr char QmlLogMethod[] = "qmlLog(QtMsgType, QString, QUrl, int, int)";
constexpr char LogTypeKey[] = "logType";
constexpr char LogMsgKey[] = "logMsg";
constexpr char LogUrlKey[] = "logUrl";
constexpr char LogLineKey[] = "logLine";
constexpr char LogColumnKey[] = "logColumn";
constexpr char HotReloadEnabledMethod[] = "hotReloadEnabled(bool)";
constexpr char HotReloadEnabledKey[] = "hotReloadEnabled";
constexpr char SendLogsEnabledMethod[] = "sendLogsEnabled(bool)";
constexpr char SendLogsEnabledKey[] = "sendLogsEnabled";
constexpr char AutoClearEnabledMethod[] = "autoClearEnabled(bool)";
constexpr char AutoClearEnabledKey[] = "autoClearEnabled";
constexpr char WindowOnTopMethod[] = "windowOnTop(bool)";
constexpr char WindowOnTopKey[] = "windowOnTop";
constexpr char ClearLogMethod[] = "clearLog()";

// Server messages; every parameter value is a string
constexpr char BeginBulkSendMethod[] = "beginBulkSend()";
constexpr char EndBulkSendMethod[] = "endBulkSend()";
constexpr char SetProjectNameMethod[] = "setProjectName(QString,QString)";
constexpr char ProjectNameKey[] = "projectName";
constexpr char ProjectMainFileKey[] = "projectMainFile";
constexpr char SendDocumentMethod[] = "sendDocument(QString,QByteArray)";
constexpr char PathKey[] = "path";
constexpr char ContentKey[] = "content";
constexpr char ActivateDocumentMethod[] = "activateDocument(QString)";
constexpr char EnableHotReloadMethod[] = "enableHotReload(bool)";
constexpr char EnableHotReloadKey[] = "enableHotReload";
constexpr char EnableSendLogsMethod[] = "enableSendLogs(bool)";
constexpr char EnableSendLogsKey[] = "enableSendLogs";
constexpr char EnableAutoClearMethod[] = "enableAutoClear(bool)";
constexpr char EnableAutoClearKey[] = "enableAutoClear";
constexpr char SetOnTopMethod[] = "setOnTop(bool)";
constexpr char OnTopKey[] = "onTop";
constexpr char TriggerFullReloadMethod[] = "triggerFullReload()";
constexpr char TriggerClearCacheMethod[] = "triggerClearCache()";
constexpr char DisconnectMethod[] = "disconnect()";

// Relay messages
constexpr char MatchIdKey[] = "matchId";
constexpr char ReasonKey[] = "content";

// A live server sends "Refuse-Connect" with this reason to a client it lets go because another
// client connected with the same device id (a second desktop client).
constexpr char ReplacedByAnotherClientReason[]
        = "Another client with this client's device id connected to the live server, which "
          "serves one desktop client at a time. Press Connect to be served again.";

} // namespace LiveProtocol

#endif // LIVEPROTOCOL_H
