#ifndef CORETYPES_H
#define CORETYPES_H

#include <QtCore/qstring.h>

class QQmlEngine;

// The QML registrations of the core's own native types. The application object calls them,
// interleaved with the registrations of the layers above the core, in its fixed order.
namespace CoreTypes {

// "Creation of <name> is not allowed, this is set by the system and only exists once in the
// application."
QString serviceReason(const char *qmlName);

// The services "System", "NativeUtils" and "FileUtils" as uncreatable types.
void registerServices(const char *uri, int major);
// The frame scheduler "OrvixScheduler" as an uncreatable type.
void registerScheduler(const char *uri, int major);
// The value types "EdgeInset" and the key event pointer, and the ids of positioning's value
// types.
void registerValueTypes();
// "ZeroConf" and "SpeechToText": singletons handing out the "nativeUtils" object.
void registerNativeUtilsSingletons(const char *uri, int major);
// The native bridge: "NativeView", "NativeViewBinding", "NativeObject", "NativeClass",
// "NativeObjectUtils" under the umbrella module.
void registerNativeBridge();
// "DownloadableResource" under the game, application and umbrella modules.
void registerDownloadableResource(const char *uri, int major);
// The "WebSocket" item.
void registerWebSocket(const char *uri, int major);
// "WindowContentData", the default list of the application window, under an internal module
// that only the SDK's own window files import.
void registerWindowContentData();
// The image providers "imageasset" and "pdfpage"; the engine owns them.
void addImageProviders(QQmlEngine *engine);

} // namespace CoreTypes

#endif // CORETYPES_H
