/*
 * Serves QML's requests for phone-style features with desktop means. A dialog call backed by a
 * widget first asks canShowDialogs(), then runs the dialog in a nested event loop and reports
 * through its signal before returning, so callers must connect to the signal beforehand. Opening a
 * URL passes a policy check built from the current folders, and secrets go to a store created on
 * first use for the current scope. Most setters compare, store and then signal, so handlers
 * already see the new value. Services without a desktop counterpart answer with a warning, a
 * failure signal, an empty result or nothing.
 */
#include "nativeutils.h"

#include "cpuinfo.h"
#include "keychain.h"
#include "orvixfileutils.h"
#include "urlopenpolicy.h"

#include <QtCore/qdebug.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtimer.h>
#include <QtGui/qdesktopservices.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtWidgets/qcalendarwidget.h>
#include <QtWidgets/qdialog.h>
#include <QtWidgets/qfiledialog.h>
#include <QtWidgets/qinputdialog.h>
#include <QtWidgets/qmessagebox.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>

namespace {
const char NfcUnsupported[] = "Warning: NFC NDEF not supported on this platform.";
const char SpeechUnsupported[] = "Warning: SpeechToText not supported on this platform.";
// Time between a change of the screen's orientation and the report of the insets, in milliseconds.
const int InsetReportDelayMs = 500;

void warn(const char *text)
{
    qWarning().noquote() << QLatin1String(text);
}

// The desktop dialogs are widgets: a program on a QGuiApplication cannot show them (creating one
// would end the process), so the call is answered as cancelled, with a warning.
bool canShowDialogs(const char *function)
{
    // The cast also gives null when no application object exists yet, so that case is answered as
    // cancelled too.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    qWarning("Error: %s() shows a dialog only in a QApplication; answered as cancelled", function);
    return false;
}

// Folds Qt's orientations into the three answers QML can get: upright and inverted forms count as
// the same, so InvertedLandscapeOrientation gives ScreenOrientationLandscape, and
// PrimaryOrientation falls through to the default.
NativeUtils::ScreenOrientation orientationOf(Qt::ScreenOrientation orientation)
{
    switch (orientation) {
    case Qt::PortraitOrientation:
    case Qt::InvertedPortraitOrientation:
        return NativeUtils::ScreenOrientationPortrait;
    case Qt::LandscapeOrientation:
    case Qt::InvertedLandscapeOrientation:
        return NativeUtils::ScreenOrientationLandscape;
    default:
        return NativeUtils::ScreenOrientationDefault;
    }
}

} // namespace

NativeUtils::NativeUtils(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    // The keychain entries belong to the application named at start-up; a later rename of the
    // application does not move them.
    , m_keychainScope(keychainScopeFor(QCoreApplication::organizationDomain(),
                                       QCoreApplication::applicationName()))
{
    // The setter returns early when the value is unchanged, so the field must hold true for the
    // following call with false to take its full path. The object therefore starts with display
    // sleep disabled.
    m_displaySleepEnabled = true;
    setDisplaySleepEnabled(false);
    // This publishes a context property through m_engine, which the initializer list has already
    // set.
    setStatusBarStyle(StatusBarStyleHidden);
    setStatusBarOpacity(0);

    // The list can be empty, and then no orientation signals are connected. Only the first screen
    // is watched, the same one screenOrientation() reads.
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!screens.isEmpty())
        watchScreen(screens.first());
}

NativeUtils::~NativeUtils() = default;

// Forwards the screen's orientation changes to QML. The primary orientation is passed on at once
// as screenOrientationChanged(), while a change of the physical orientation leads to a delayed
// report of the insets.
void NativeUtils::watchScreen(QScreen *screen)
{
    // In Qt 5 a screen reports orientationChanged only for the orientations in this mask, so all
    // four are asked for. The call is deprecated, hence the warning is switched off around it
    // alone.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    screen->setOrientationUpdateMask(Qt::PortraitOrientation | Qt::LandscapeOrientation
                                     | Qt::InvertedPortraitOrientation
                                     | Qt::InvertedLandscapeOrientation);
    QT_WARNING_POP
    connect(screen, &QScreen::primaryOrientationChanged, this,
            &NativeUtils::screenOrientationChanged);
    connect(screen, &QScreen::orientationChanged, this, [this] {
        // The inner function reads m_safeAreaInsets when the timer fires, so insets set during the
        // delay are the ones reported. With this object as the timer's context, nothing runs if it
        // is destroyed in the meantime.
        QTimer::singleShot(InsetReportDelayMs, this,
                           [this] { emit safeAreaInsetsChanged(m_safeAreaInsets); });
    });
}

void NativeUtils::setDisplaySleepEnabled(bool enabled)
{
    // The comparison keeps a QML binding that writes the same value back from signalling again.
    if (m_displaySleepEnabled == enabled)
        return;
    m_displaySleepEnabled = enabled;
    emit displaySleepEnabledChanged(enabled);
}

void NativeUtils::setPreferredScreenOrientation(ScreenOrientation orientation)
{
    if (m_preferredScreenOrientation == orientation)
        return;
    // The wish is still stored and announced after the warning, so QML reads back what it wrote;
    // the screen itself is not turned. Repeating the same value does not repeat the warning.
    warn("Error: preferredScreenOrientation not supported on desktop platforms");
    m_preferredScreenOrientation = orientation;
    emit preferredScreenOrientationChanged();
}

NativeUtils::ScreenOrientation NativeUtils::screenOrientation() const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return ScreenOrientationDefault;
    // Read afresh from the screen at each call, with no cached copy to keep in step with
    // screenOrientationChanged().
    return orientationOf(screens.first()->primaryOrientation());
}

void NativeUtils::setSoftInputMode(SoftInputMode mode)
{
    if (m_softInputMode == mode)
        return;
    // The mode is only kept for QML to read back; no window is changed here.
    m_softInputMode = mode;
    emit softInputModeChanged();
}

// --- Dialogs ------------------------------------------------------------------------------------

void NativeUtils::displayTextInput(const QString &title, const QString &description,
                                   const QString &placeholder, const QString &text,
                                   const QString &okButtonTitle, const QString &cancelButtonTitle)
{
    // Even without a dialog the signal is sent, so a caller waiting for an answer still gets one.
    if (!canShowDialogs("displayTextInput")) {
        emit textInputFinished(false, QString());
        return;
    }
    // A language change still queued (a translation loaded at start-up) would give the new
    // dialog's buttons their standard texts again once its event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QInputDialog dialog;
    dialog.setWindowTitle(title);
    dialog.setLabelText(description);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    // With no text given, the placeholder becomes the real, editable content of the field: text ""
    // and placeholder "Name" open the dialog with "Name", and accepting it unchanged reports
    // "Name".
    dialog.setTextValue(text.isEmpty() ? placeholder : text);
    dialog.setOkButtonText(okButtonTitle);
    dialog.setCancelButtonText(cancelButtonTitle);
    // exec() blocks in a nested event loop, so other events and QML code keep running while the
    // dialog is open.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The entered text is sent after a cancel as well, so receivers have to look at the accepted
    // flag first.
    emit textInputFinished(accepted, dialog.textValue());
}

void NativeUtils::displayMessageBox(const QString &title, const QString &description, int buttons)
{
    if (!canShowDialogs("displayMessageBox")) {
        emit messageBoxFinished(false);
        return;
    }
    QMessageBox box;
    // The title goes into the main text of the box and the description into the smaller text below
    // it, not into the window's title bar.
    box.setText(title);
    box.setInformativeText(description);
    // Bit 2 of the mask asks for a Cancel button, and OK is there in either case: 1 & 2 is 0 and
    // gives OK alone, while 2 and 3 both give OK and Cancel.
    box.setStandardButtons((buttons & 2) ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    const int result = box.exec();
    // Escape or closing the window counts as Cancel when that button exists, and as OK when OK is
    // the only button.
    emit messageBoxFinished(result != QMessageBox::Cancel);
}

void NativeUtils::displayAlertDialog(const QString &title, const QString &description,
                                     const QString &okButtonTitle, const QString &cancelButtonTitle)
{
    if (!canShowDialogs("displayAlertDialog")) {
        emit alertDialogFinished(false);
        return;
    }
    QMessageBox box;
    box.setText(title);
    box.setInformativeText(description);
    // Stays null unless a cancel button is really added; the result below depends on that.
    QAbstractButton *cancelButton = nullptr;
    // The cancel title only matters next to an OK title. With an empty OK title the box has the
    // standard OK button alone, whatever the cancel title says.
    if (!okButtonTitle.isEmpty()) {
        box.addButton(okButtonTitle, QMessageBox::AcceptRole);
        if (!cancelButtonTitle.isEmpty())
            cancelButton = box.addButton(cancelButtonTitle, QMessageBox::RejectRole);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    box.exec();
    // Without a cancel button each way of closing the box counts as accepted. With one, pressing
    // it gives false, and so does Escape, which QMessageBox maps to the single button with the
    // reject role.
    emit alertDialogFinished(!cancelButton || box.clickedButton() != cancelButton);
}

void NativeUtils::displayAlertSheet(const QString &title, const QStringList &items, bool cancelable)
{
    Q_UNUSED(title)
    Q_UNUSED(items)
    Q_UNUSED(cancelable)
    warn("Error: displayAlertSheet() not implemented on desktop platforms");
    // No sheet is shown; index -1 stands for no item chosen and is sent before the call returns.
    emit alertSheetFinished(-1);
}

void NativeUtils::displayDatePicker()
{
    // Invalid dates as limits mean that side is left open, see runDatePicker().
    runDatePicker(QDate::currentDate(), QDate(), QDate());
}

void NativeUtils::displayDatePicker(const QDate &initialDate)
{
    runDatePicker(initialDate, QDate(), QDate());
}

void NativeUtils::displayDatePicker(const QDate &initialDate, const QDate &minDate,
                                    const QDate &maxDate)
{
    runDatePicker(initialDate, minDate, maxDate);
}

// The shared body of the three displayDatePicker() overloads. It builds the dialog on the stack,
// and its children are owned by the dialog, so they go away with it at the end of the function.
void NativeUtils::runDatePicker(const QDate &initialDate, const QDate &minDate,
                                const QDate &maxDate)
{
    if (!canShowDialogs("displayDatePicker")) {
        // The initial date is sent back as the date of a cancelled pick.
        emit datePickerFinished(false, initialDate);
        return;
    }
    QDialog dialog;
    dialog.setModal(true);
    auto *layout = new QVBoxLayout(&dialog);
    auto *calendar = new QCalendarWidget(&dialog);
    // An invalid limit is skipped, which leaves the calendar's own limit for that side in place.
    if (minDate.isValid())
        calendar->setMinimumDate(minDate);
    if (maxDate.isValid())
        calendar->setMaximumDate(maxDate);
    // Selected after the limits are set, so the calendar applies them to the initial date: with a
    // minimum of 10 May, an initial 3 May starts at 10 May.
    calendar->setSelectedDate(initialDate);
    layout->addWidget(calendar);
    auto *ok = new QPushButton(tr("Ok"), &dialog);
    // Being the default button, it is also pressed by the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(ok);
    // finished() is emitted inside exec(), while the calendar still exists, which is why the
    // captured pointer can be used. It covers both outcomes: the button gives Accepted, Escape or
    // closing the window gives Rejected, and the selected date is sent with either.
    connect(&dialog, &QDialog::finished, this, [this, calendar](int result) {
        emit datePickerFinished(result == QDialog::Accepted, calendar->selectedDate());
    });
    dialog.exec();
}

void NativeUtils::displayFilePicker(const QString &title, const QString &path,
                                    const QString &filter, const QString &selectedFilter,
                                    bool selectMultiple)
{
    if (!canShowDialogs("displayFilePicker")) {
        emit filePickerFinished(false, QStringList());
        return;
    }
    // The file dialog takes the preselected filter by pointer and writes the user's choice back
    // into it, so it needs a local copy. That choice is not reported.
    QString chosenFilter = selectedFilter;
    QStringList files;
    if (selectMultiple) {
        files = QFileDialog::getOpenFileNames(nullptr, title, path, filter, &chosenFilter);
    } else {
        const QString file
                = QFileDialog::getOpenFileName(nullptr, title, path, filter, &chosenFilter);
        // A cancelled dialog returns an empty name; adding it would turn the cancel into an
        // accepted list with one empty entry.
        if (!file.isEmpty())
            files << file;
    }
    for (QString &file : files)
        file.prepend(QLatin1String("file://"));
    // An empty list is the sign of a cancel in both branches.
    emit filePickerFinished(!files.isEmpty(), files);
}

void NativeUtils::displayImagePicker(const QString &title)
{
    if (!canShowDialogs("displayImagePicker")) {
        emit imagePickerFinished(false, QString());
        return;
    }
    const QString file = QFileDialog::getOpenFileName(
            nullptr, title, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
            tr("Images (*.png *.xpm *.jpg)"));
    // The empty case is kept apart so that a cancel yields an empty text rather than a URL made
    // from no path.
    const QString path = file.isEmpty() ? QString() : QUrl::fromLocalFile(file).toString();
    emit imagePickerFinished(!file.isEmpty(), path);
}

void NativeUtils::displayCameraPicker()
{
    warn("Error: displayCameraPicker() not implemented on desktop platforms");
    emit cameraPickerFinished(false, QString());
}

// --- URLs, e-mail and the QML engine ------------------------------------------------------------

bool NativeUtils::openUrl(const QString &urlString)
{
    const QUrl url(urlString, QUrl::TolerantMode);
    // The policy object is made anew for each call, so it works with the folders as they are now.
    if (!UrlOpenPolicy(allowedFileFolders()).allows(url)) {
        // User info, query and fragment are cut from the logged address because they can carry
        // passwords or tokens.
        qWarning().noquote() << "Warning: openUrl() opens only http, https and mailto URLs and "
                                "files inside the project and data folders; refused:"
                             << url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery
                                             | QUrl::RemoveFragment);
        return false;
    }
    // True means the desktop took the request, not that the page or file was shown.
    return QDesktopServices::openUrl(url);
}

QStringList NativeUtils::allowedFileFolders() const
{
    QStringList folders {OrvixFileUtils::defaultWritablePath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                         OrvixFileUtils::engineBasePath()};
    // The engine's base folder is added only for a local base URL; a project loaded over the
    // network has no folder to offer.
    if (m_engine && m_engine->baseUrl().isLocalFile())
        folders << m_engine->baseUrl().toLocalFile();
    return folders;
}

// Composes a mailto URL and hands it to the desktop. Empty parts are left out together with their
// separators: subject "Hi there" and no message give ?subject=Hi%20there after the recipient, and
// with neither there is no question mark.
void NativeUtils::sendEmail(const QString &to, const QString &subject, const QString &message)
{
    QString text = QLatin1String("mailto:") + to;
    QStringList query;
    // Percent-encoding keeps a & or # in the text from ending the field: "A&B" travels as A%26B.
    // The encoded bytes are plain ASCII, so fromLatin1() loses nothing.
    if (!subject.isEmpty())
        query << QLatin1String("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    if (!message.isEmpty())
        query << QLatin1String("body=") + QString::fromLatin1(QUrl::toPercentEncoding(message));
    if (!query.isEmpty())
        text += QLatin1Char('?') + query.join(QLatin1Char('&'));
    QDesktopServices::openUrl(QUrl(text, QUrl::TolerantMode));
}

void NativeUtils::clearComponentCache()
{
    // The engine pointer becomes null when the engine is destroyed, and it may have been null from
    // the start.
    if (m_engine)
        m_engine->clearComponentCache();
}

// --- Secret store -------------------------------------------------------------------------------

Keychain *NativeUtils::keychain()
{
    // Created late, so looking for a secret service is put off until a secret is needed, and a
    // scope set before that costs nothing extra.
    if (!m_keychain)
        m_keychain = Keychain::create(m_keychainScope);
    return m_keychain.get();
}

void NativeUtils::setKeychainScope(const QString &scope)
{
    if (scope == m_keychainScope)
        return;
    m_keychainScope = scope;
    // Dropping the store makes keychain() create one for the new scope. Pointers obtained from
    // keychain() earlier are invalid from here on. Entries of the former scope are not moved or
    // removed.
    m_keychain.reset();
}

QString NativeUtils::keychainScopeFor(const QString &identifier, const QString &name)
{
    return identifier.isEmpty() ? name : identifier;
}

void NativeUtils::setKeychainValue(const QString &identifier, const QString &value)
{
    // The warning names the identifier only; the value must not reach the log.
    if (!keychain()->write(identifier, value))
        qWarning().noquote() << "Warning: the keychain value" << identifier
                             << "could not be stored.";
}

QString NativeUtils::getKeychainValue(const QString &identifier)
{
    // An empty text can mean a missing entry or a stored empty one; the caller cannot tell them
    // apart.
    return keychain()->read(identifier);
}

void NativeUtils::clearKeychainValue(const QString &identifier)
{
    if (!keychain()->remove(identifier))
        qWarning().noquote() << "Warning: the keychain value" << identifier
                             << "could not be removed.";
}

// --- Device facts and display -------------------------------------------------------------------

QString NativeUtils::deviceModel() const
{
    return CpuInfo::deviceModel();
}

QString NativeUtils::deviceManufacturer() const
{
    return CpuInfo::deviceManufacturer();
}

// Whatever the style, QML is told through the root context that there is no status bar. Without an
// engine nothing is published.
void NativeUtils::setStatusBarStyle(NativeUtils::StatusBarStyle style)
{
    Q_UNUSED(style)
    if (m_engine)
        m_engine->rootContext()->setContextProperty(QStringLiteral("platformStatusBarVisible"),
                                                    false);
}

void NativeUtils::setSimulatedEdgeInset(float top, float left, float bottom, float right)
{
    // Unlike the neighbouring setters this one does not compare, so each call signals, even with
    // equal insets.
    m_safeAreaInsets = EdgeInset(top, left, bottom, right);
    emit safeAreaInsetsChanged(m_safeAreaInsets);
}

// Lets a caller set the value QML reads as connectionType; no network state is looked up here.
void NativeUtils::setConnectionType(const QString &type)
{
    if (m_connectionType == type)
        return;
    m_connectionType = type;
    emit connectionTypeChanged();
}

void NativeUtils::setNfcSessionActive(bool active)
{
    if (m_nfcSessionActive == active)
        return;
    // Only the flag changes; no NFC session is started or ended by it.
    m_nfcSessionActive = active;
    emit nfcSessionActiveChanged(active);
}

void NativeUtils::setSpeechToTextRecognitionActive(bool active)
{
    if (m_recognitionActive == active)
        return;
    // Independent of startSpeechToText(), which leaves this flag alone.
    m_recognitionActive = active;
    emit speechToTextRecognitionActiveChanged(active);
}

// --- Not available on this platform -------------------------------------------------------------

bool NativeUtils::isNfcAvailable()
{
    warn(NfcUnsupported);
    return false;
}

void NativeUtils::startNfcNdefSession(const QString &message)
{
    // The message is dropped and no signal follows; the caller learns of it through the warning
    // only.
    Q_UNUSED(message)
    warn(NfcUnsupported);
}

void NativeUtils::stopNfcNdefSession()
{
    warn(NfcUnsupported);
}

void NativeUtils::startSpeechToText(const QString &locale, bool onDevice, bool partialResults)
{
    Q_UNUSED(locale)
    Q_UNUSED(onDevice)
    Q_UNUSED(partialResults)
    warn(SpeechUnsupported);
}

void NativeUtils::stopSpeechToText()
{
    warn(SpeechUnsupported);
}

void NativeUtils::cancelSpeechToText()
{
    stopSpeechToText();
}

// Fails at once: the signal is sent before the call returns, with the reason under the key
// "errorText".
void NativeUtils::startNetworkServiceDiscovery(const QString &serviceType, const QString &domain)
{
    Q_UNUSED(serviceType)
    Q_UNUSED(domain)
    emit networkServiceDiscoveryFailed(
            {{QStringLiteral("errorText"),
              QStringLiteral(
                      "Network service discovery is only supported on macOS, iOS and Android.")}});
}

void NativeUtils::setWindowColor(const QColor &color)
{
    Q_UNUSED(color)
}

void NativeUtils::setStatusBarTapEnabled(bool enabled)
{
    Q_UNUSED(enabled)
}

void NativeUtils::setStatusBarOpacity(double opacity)
{
    Q_UNUSED(opacity)
}

void NativeUtils::share(const QString &text, const QString &url)
{
    Q_UNUSED(text)
    Q_UNUSED(url)
}

void NativeUtils::getCachedAssetPath(const QString &localIdentifer, const QJSValue &jsCallback)
{
    Q_UNUSED(localIdentifer)
    Q_UNUSED(jsCallback)
}

// Moves the object under another one, which then owns it. An object with a "parent" property
// of its own (a 3D scene node, a visual item) takes the new parent through it too: a scene node
// that way also joins the new parent's scene, which a plain QObject parent would not do, and an
// item becomes a visual child. A new parent of another kind than that property takes detaches
// the object from its scene or visual parent. Moving an object under itself or under one of
// its own descendants is refused.
void NativeUtils::setNewParent(QObject *child, QObject *newParent)
{
    if (!child) {
        qWarning().noquote() << "Warning: setNewParent() needs an object to move";
        return;
    }
    // Walks from the new parent up to the root. The first step compares the new parent itself, so
    // moving an object under itself is caught too; a null parent skips the loop and means
    // detaching. A cycle would break Qt's ownership tree.
    for (QObject *ancestor = newParent; ancestor; ancestor = ancestor->parent()) {
        if (ancestor == child) {
            qWarning().noquote() << "Warning: setNewParent() cannot move an object under itself "
                                    "or one of its own children";
            return;
        }
    }
    const QMetaObject *meta = child->metaObject();
    // For an object without such a property the index is -1, which gives an invalid property that
    // is not writable, so the next step yields null and only the plain QObject parent is set.
    const QMetaProperty property = meta->property(meta->indexOfProperty("parent"));
    const QMetaObject *parentType
            = property.isWritable() ? QMetaType::metaObjectForType(property.userType()) : nullptr;
    if (parentType) {
        // Null when the new parent is not of the property's type: a visual item put under a plain
        // QObject leaves its visual parent, and the QObject parent is set below.
        QObject *typedParent
                = newParent && newParent->metaObject()->inherits(parentType) ? newParent : nullptr;
        property.write(child, QVariant::fromValue(typedParent));
    }
    // Checked after the write, because writing the property may already have changed the QObject
    // parent.
    if (child->parent() != newParent)
        child->setParent(newParent);
}

// The false result tells the caller that nothing was stored.
bool NativeUtils::storeContacts(const QString &vCard)
{
    Q_UNUSED(vCard)
    return false;
}

bool NativeUtils::openApp(const QString &launchParam)
{
    Q_UNUSED(launchParam)
    return false;
}

QVariantList NativeUtils::getContacts(bool includeAllNumbers)
{
    // The same empty list whether or not all numbers are asked for.
    Q_UNUSED(includeAllNumbers)
    return QVariantList();
}
