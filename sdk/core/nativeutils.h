/*
 * Declares the object through which QML reaches platform features, with state as properties and
 * answers as signals. Requests come in as invokable methods; those with an outcome to report send
 * it through a matching Finished or Failed signal, and these arrive before the call returns.
 * Several properties have no device behind them: some are fixed at an empty or false value, others
 * hold what a setter was last given. The keychain part shares one lazily made store, tied to a
 * scope that can be changed from C++ but not from QML.
 */
#ifndef NATIVEUTILS_H
#define NATIVEUTILS_H

#include "edgeinset.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtGui/qcolor.h>
#include <QtQml/qjsvalue.h>

#include <memory>

// A declaration is enough for the pointers below, which keeps the keychain header out of the files
// that include this one.
class Keychain;
class QQmlEngine;
class QScreen;

// What a mobile system would offer natively, for QML: dialogs, pickers, opening URLs and
// e-mail, a secret store, device facts, screen orientation and safe-area insets, and the entry
// points of device services, which this platform does not have. Published as "nativeUtils".
class NativeUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool displaySleepEnabled READ displaySleepEnabled WRITE setDisplaySleepEnabled NOTIFY
                       displaySleepEnabledChanged)
    Q_PROPERTY(EdgeInset safeAreaInsets READ safeAreaInsets NOTIFY safeAreaInsetsChanged)
    Q_PROPERTY(ScreenOrientation preferredScreenOrientation READ preferredScreenOrientation WRITE
                       setPreferredScreenOrientation NOTIFY preferredScreenOrientationChanged)
    Q_PROPERTY(ScreenOrientation screenOrientation READ screenOrientation NOTIFY
                       screenOrientationChanged)
    Q_PROPERTY(SoftInputMode softInputMode READ softInputMode WRITE setSoftInputMode NOTIFY
                       softInputModeChanged)
    Q_PROPERTY(QVariantList contacts READ contacts NOTIFY contactsChanged)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY phoneNumberChanged)
    Q_PROPERTY(QVariantList galleryPhotos READ galleryPhotos NOTIFY galleryPhotosChanged)
    Q_PROPERTY(QString connectionType READ getConnectionType NOTIFY connectionTypeChanged)
    Q_PROPERTY(bool nfcSessionActive READ nfcSessionActive NOTIFY nfcSessionActiveChanged)
    Q_PROPERTY(bool networkServiceDiscoveryActive READ networkServiceDiscoveryActive NOTIFY
                       networkServiceDiscoveryActiveChanged)
    Q_PROPERTY(bool recognitionAvailable READ recognitionAvailable CONSTANT)
    Q_PROPERTY(bool onDeviceRecognitionAvailable READ onDeviceRecognitionAvailable CONSTANT)
    Q_PROPERTY(bool recognitionActive READ recognitionActive NOTIFY
                       speechToTextRecognitionActiveChanged)
public:
    // Accepted for the sake of shared QML code; each value has the same effect in
    // setStatusBarStyle().
    enum StatusBarStyle {
        StatusBarStyleHidden = 0,
        StatusBarStyleWhite = 1,
        StatusBarStyleBlack = 2,
        StatusBarStyleSystem = 3
    };
    // Registers the names with the meta-object system, so QML can use them instead of numbers.
    Q_ENUM(StatusBarStyle)

    enum ScreenOrientation {
        // Can be stored as a preference; screenOrientation() does not return it.
        ScreenOrientationUnspecified = -1,
        ScreenOrientationDefault = 0,
        // Also a preference only. The screen is reported as default, portrait or landscape.
        ScreenOrientationSensor = 1,
        ScreenOrientationPortrait = 2,
        ScreenOrientationLandscape = 3
    };
    Q_ENUM(ScreenOrientation)

    enum SoftInputMode {
        // The value softInputMode has until a caller sets another one.
        SoftInputModeUnspecified = 0,
        SoftInputModeAdjustResize = 1,
        SoftInputModeAdjustPan = 2,
        SoftInputModeAdjustNothing = 3
    };
    Q_ENUM(SoftInputMode)

    explicit NativeUtils(QQmlEngine *engine, QObject *parent = nullptr);
    // Defined in the source file, where Keychain is a complete type: the unique_ptr member needs
    // that to delete its store, and an inline default would not compile for users of this header.
    ~NativeUtils() override;

    bool displaySleepEnabled() const { return m_displaySleepEnabled; }
    // Signals only on a real change. The value is kept for QML to read; no system power setting is
    // touched.
    void setDisplaySleepEnabled(bool enabled);
    EdgeInset safeAreaInsets() const { return m_safeAreaInsets; }
    ScreenOrientation preferredScreenOrientation() const { return m_preferredScreenOrientation; }
    void setPreferredScreenOrientation(ScreenOrientation orientation);
    // Asks the first screen at the time of the call, and gives the default when there is no
    // screen.
    ScreenOrientation screenOrientation() const;
    SoftInputMode softInputMode() const { return m_softInputMode; }
    void setSoftInputMode(SoftInputMode mode);
    // Fixed at empty, like the phone number and the gallery photos, so QML written for a phone can
    // bind to them and simply finds no data.
    QVariantList contacts() const { return QVariantList(); }
    QString phoneNumber() const { return QString(); }
    QVariantList galleryPhotos() const { return QVariantList(); }
    bool nfcSessionActive() const { return m_nfcSessionActive; }
    bool networkServiceDiscoveryActive() const { return false; }
    // Constant, so QML can hide its speech controls once and for all.
    bool recognitionAvailable() const { return false; }
    bool onDeviceRecognitionAvailable() const { return false; }
    bool recognitionActive() const { return m_recognitionActive; }

    // Dialogs: modal, each finished before the call returns, with its result signal.
    Q_INVOKABLE void displayTextInput(const QString &title, const QString &description,
                                      const QString &placeholder = QString(),
                                      const QString &text = QString(),
                                      const QString &okButtonTitle = QString(),
                                      const QString &cancelButtonTitle = QString());
    // The buttons argument is a bit mask: 1 shows OK, and any value with bit 2 set shows OK and
    // Cancel.
    Q_INVOKABLE void displayMessageBox(const QString &title, const QString &description = QString(),
                                       int buttons = 1);
    // In a QApplication a false result needs both titles to be given, since only then is there a
    // cancel button.
    Q_INVOKABLE void displayAlertDialog(const QString &title,
                                        const QString &description = QString(),
                                        const QString &okButtonTitle = QString(),
                                        const QString &cancelButtonTitle = QString());
    // Warns and reports index -1 without showing the items.
    Q_INVOKABLE void displayAlertSheet(const QString &title, const QStringList &items,
                                       bool cancelable);
    // Starts at today's date with no limits.
    Q_INVOKABLE void displayDatePicker();
    Q_INVOKABLE void displayDatePicker(const QDate &initialDate);
    // An invalid minimum or maximum leaves that side open.
    Q_INVOKABLE void displayDatePicker(const QDate &initialDate, const QDate &minDate,
                                       const QDate &maxDate);
    // Reports a list in both modes; with selectMultiple false it holds one entry at most.
    Q_INVOKABLE void displayFilePicker(const QString &title = QString(),
                                       const QString &path = QString(),
                                       const QString &filter = QString(),
                                       const QString &selectedFilter = QString(),
                                       bool selectMultiple = false);
    // Starts in the user's pictures folder and reports the chosen image as a file URL.
    Q_INVOKABLE void displayImagePicker(const QString &title);
    // Warns and reports a cancel.
    Q_INVOKABLE void displayCameraPicker();

    // URLs, e-mail and the QML engine
    Q_INVOKABLE bool openUrl(const QString &urlString);
    // Opens a draft in the desktop's mail program and gives no result back.
    Q_INVOKABLE void sendEmail(const QString &to, const QString &subject = QString(),
                               const QString &message = QString());
    // Does nothing once the engine is gone.
    Q_INVOKABLE void clearComponentCache();

    // Secret store
    Q_INVOKABLE void setKeychainValue(const QString &identifier, const QString &value);
    // Returns an empty text for an identifier without an entry.
    Q_INVOKABLE QString getKeychainValue(const QString &identifier);
    Q_INVOKABLE void clearKeychainValue(const QString &identifier);

    // Device facts and display
    Q_INVOKABLE QString deviceModel() const;
    Q_INVOKABLE QString deviceManufacturer() const;
    Q_INVOKABLE void setStatusBarStyle(NativeUtils::StatusBarStyle style);
    Q_INVOKABLE double statusBarHeight() const { return 0; }
    // Gives QML insets to lay itself out by, as on a phone with a notch. The argument order is
    // top, left, bottom, right.
    Q_INVOKABLE void setSimulatedEdgeInset(float top, float left, float bottom, float right);
    // The property is read-only in QML, so this call is the way to change it.
    Q_INVOKABLE void setConnectionType(const QString &type);
    Q_INVOKABLE QString getConnectionType() const { return m_connectionType; }
    Q_INVOKABLE void setNfcSessionActive(bool active);
    Q_INVOKABLE void setSpeechToTextRecognitionActive(bool active);

    // Not available on this platform
    Q_INVOKABLE bool isNfcAvailable();
    Q_INVOKABLE void startNfcNdefSession(const QString &message = QString());
    Q_INVOKABLE void stopNfcNdefSession();
    Q_INVOKABLE void startSpeechToText(const QString &locale, bool onDevice = false,
                                       bool partialResults = false);
    Q_INVOKABLE void stopSpeechToText();
    Q_INVOKABLE void cancelSpeechToText();
    Q_INVOKABLE void startNetworkServiceDiscovery(const QString &serviceType,
                                                  const QString &domain = QString());
    // Empty because startNetworkServiceDiscovery() fails straight away and leaves nothing running.
    Q_INVOKABLE void stopNetworkServiceDiscovery() { }
    // Calls that only give feedback do nothing and do not warn, so shared QML can make them
    // freely.
    Q_INVOKABLE void vibrate() { }
    Q_INVOKABLE void provideSelectionFeedback() { }
    Q_INVOKABLE void provideImpactFeedback() { }
    Q_INVOKABLE void setWindowColor(const QColor &color);
    Q_INVOKABLE void setStatusBarTapEnabled(bool enabled);
    Q_INVOKABLE void setStatusBarOpacity(double opacity);
    Q_INVOKABLE void share(const QString &text, const QString &url);
    Q_INVOKABLE void fetchGalleryPhotos() { }
    Q_INVOKABLE void getCachedAssetPath(const QString &localIdentifer,
                                        const QJSValue &jsCallback = QJSValue());
    // A null new parent detaches the object, which then has no QObject owner.
    Q_INVOKABLE void setNewParent(QObject *child, QObject *newParent);
    Q_INVOKABLE bool storeContacts(const QString &vCard);
    Q_INVOKABLE bool openApp(const QString &launchParam);
    Q_INVOKABLE QVariantList getContacts(bool includeAllNumbers = false);
    Q_INVOKABLE QVariantList getContactsAllNumbers() { return QVariantList(); }
    Q_INVOKABLE QString getPhoneNumber() { return QString(); }
    Q_INVOKABLE QString getPhoneCountryIso() { return QString(); }

    // The store behind the keychain operations, chosen at its first use.
    Keychain *keychain();
    // The application the keychain entries belong to: the one named at start-up, until the live
    // client names the project it runs. Another scope takes effect at the next keychain use.
    QString keychainScope() const { return m_keychainScope; }
    // Setting the current scope again keeps the open store. A different one destroys it, so do not
    // hold a pointer from keychain() across this call.
    void setKeychainScope(const QString &scope);
    // The scope of an application with this identifier and name: its identifier, or its name
    // when it has none.
    static QString keychainScopeFor(const QString &identifier, const QString &name);

Q_SIGNALS:
    void displaySleepEnabledChanged(bool enabled);
    // Carries the insets, and is also sent some time after the screen turns, even if their values
    // are the same.
    void safeAreaInsetsChanged(EdgeInset safeAreaInsets);
    void preferredScreenOrientationChanged();
    void screenOrientationChanged();
    void softInputModeChanged();
    // No method of this class emits it, nor the two below. They serve as NOTIFY signals, without
    // which QML warns about bindings to properties that can change.
    void contactsChanged();
    void phoneNumberChanged();
    void galleryPhotosChanged();
    void connectionTypeChanged();
    void nfcSessionActiveChanged(bool active);
    void networkServiceDiscoveryActiveChanged();
    void speechToTextRecognitionActiveChanged(bool active);

    // The text comes along after a cancel too, so check accepted first.
    void textInputFinished(bool accepted, const QString &enteredText);
    void messageBoxFinished(bool accepted);
    void alertDialogFinished(bool accepted);
    // -1 means that no item was chosen.
    void alertSheetFinished(int index);
    void imagePickerFinished(bool accepted, const QString &path);
    void filePickerFinished(bool accepted, const QStringList &files);
    void cameraPickerFinished(bool accepted, const QString &path);
    // After a cancel the date is still filled in, but it is not a choice of the user.
    void datePickerFinished(bool accepted, const QDate &date);
    void statusBarHeightChanged(double height);
    void statusBarTapped();
    void nfcNdefPayloadDetected(const QString &payload, const QString &tagId);
    void nfcNdefError(const QString &reason);
    void networkServiceDiscovered(const QVariantMap &serviceData);
    void networkServiceRemoved(const QVariantMap &serviceData);
    // Sent from within startNetworkServiceDiscovery(), so a handler connected after that call
    // misses it.
    void networkServiceDiscoveryFailed(const QVariantMap &errorData);
    void speechToTextResult(const QString &result, bool isFinal);
    void speechToTextError(const QString &error);

private:
    // Called once, from the constructor, for the first screen.
    void watchScreen(QScreen *screen);
    void runDatePicker(const QDate &initialDate, const QDate &minDate, const QDate &maxDate);
    QStringList allowedFileFolders() const;

    // Not owned. It turns null when the engine is destroyed, so test it before each use.
    QPointer<QQmlEngine> m_engine;
    // Change it only together with dropping m_keychain, as setKeychainScope() does; otherwise the
    // old scope's store stays in use.
    QString m_keychainScope;
    // Null until keychain() is first called, and again after a change of scope.
    std::unique_ptr<Keychain> m_keychain;
    // The constructor turns this to false.
    bool m_displaySleepEnabled = true;
    // Holds its default value until setSimulatedEdgeInset() is called.
    EdgeInset m_safeAreaInsets;
    ScreenOrientation m_preferredScreenOrientation = ScreenOrientationDefault;
    SoftInputMode m_softInputMode = SoftInputModeUnspecified;
    // The answer QML gets until setConnectionType() is called.
    QString m_connectionType = QStringLiteral("unknown");
    bool m_nfcSessionActive = false;
    bool m_recognitionActive = false;
};

#endif // NATIVEUTILS_H
