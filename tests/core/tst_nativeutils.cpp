/*
 * Drives the nativeUtils object of a complete SDK engine, directly or through evaluate(), which
 * wraps an expression in a small QML object, and checks the values, signals, dialogs and URL
 * openings that follow. A modal dialog blocks the call that opens it, so a dialog test first
 * schedules its answer with answerNextDialog() and compares what the answer recorded after the
 * call has returned. URLs end in a recorder that stands in for the desktop's handlers. Engine,
 * NativeUtils and recorder are shared by the tests, and QtTest runs the slots in the order of
 * their declaration, so that order matters.
 */
#include <cpuinfo.h>
#include <filekeychain.h>
#include <nativeutils.h>
#include <orvixfileutils.h>
#include <pdfpageprovider.h>
#include <zentoapplication.h>

#include "sdktestengine.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>
#include <QtGui/qdesktopservices.h>
#include <QtGui/qscreen.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlexpression.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcalendarwidget.h>
#include <QtWidgets/qfiledialog.h>
#include <QtWidgets/qinputdialog.h>
#include <QtWidgets/qmessagebox.h>
#include <QtWidgets/qpushbutton.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {
// Answers the next modal dialog, once it is shown, from the event loop that runs it.
void answerNextDialog(std::function<void(QWidget *)> answer)
{
    // The timer has no parent and deletes itself after its last tick. Answers may capture the
    // test's local variables by reference, which holds as long as the dialog opens and closes
    // before the test function returns.
    auto *timer = new QTimer;
    // Captures of a lambda are const inside it, so the count sits behind a shared pointer that the
    // ticks can change.
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, answer] {
        QWidget *dialog = QApplication::activeModalWidget();
        // With a tick every 10 ms, the 500th tick without a dialog, after about 5 seconds, ends
        // the wait. The answer is then not called at all.
        if (!dialog && ++*attempts < 500)
            return;
        // Stopped before the answer runs, so that no further tick can answer a second time if the
        // answer handles events.
        timer->stop();
        timer->deleteLater();
        if (!dialog)
            return;
        // The dialog pointer stays usable after the answer has closed the dialog: the blocking
        // call that runs it lies below this handler on the stack and cannot go on before the
        // handler returns.
        answer(dialog);
        // A failed check inside the answer must not leave the dialog open.
        if (dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "reject");
    });
    timer->start(10);
}

// The dialog keeps a name typed into a focused name field: the field gives up the focus first.
void chooseFile(QFileDialog *dialog, const QString &file)
{
    if (QWidget *focused = dialog->focusWidget())
        focused->clearFocus();
    dialog->selectFile(file);
}

// Static because a message handler is a plain function without an object. preferredOrientation()
// clears it before use.
QStringList &capturedMessages()
{
    static QStringList messages;
    return messages;
}

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages() << message;
}
} // namespace

// Receives the URLs that would go to the desktop's default handlers.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // initTestCase() registers this slot by its name as a string, so a new name or parameter type
    // here breaks the recording without a compile error.
    void handle(const QUrl &url) { urls << url; }
};

class tst_NativeUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // Has to stay the first test: later ones change the shared object and do not undo it, for
    // example the connection type, which ends as "wifi".
    void startValues();
    void textInput_data();
    void textInput();
    void messageBox_data();
    void messageBox();
    void alertDialog_data();
    void alertDialog();
    void datePicker();
    void datePickerCancelled();
    void filePicker();
    void filePickerCancelled();
    void imagePicker();
    void unavailableServices();
    void setNewParent_data();
    void setNewParent();
    void setNewParentRefusesCycles();

    void openUrl_data();
    void openUrl();
    void openFileThroughFileUtils();
    void sendEmail_data();
    void sendEmail();
    void clearComponentCache();

    void keychainRoundTripFromQml();
    void deviceFacts();
    void simulatedInsets();
    void preferredOrientation();
    void settersSignalOnlyChanges();

    void pdfPageIsOnePixel();
    void imageProvidersFinishInQml_data();
    void imageProvidersFinishInQml();

private:
    QVariant evaluate(const QString &expression);

    // The three raw pointers below are taken from it in initTestCase() and must not be used once
    // cleanupTestCase() has reset it.
    std::unique_ptr<SdkTestEngine> m_sdk;
    ZentoApplication *m_app = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
    NativeUtils *m_utils = nullptr;
    UrlRecorder m_recorder;
    QTemporaryDir m_outside;
};

void tst_NativeUtils::initTestCase()
{
    // No session bus: the keychain keeps its values in the file store.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    m_sdk = std::make_unique<SdkTestEngine>();
    m_app = &m_sdk->application;
    m_engine = &m_sdk->engine;
    // This is the very object QML sees under that name. If the property is missing, the pointer is
    // null and the check below ends the run before a test can use it.
    m_utils = qobject_cast<NativeUtils *>(m_engine->rootContext()
                                                  ->contextProperty(QStringLiteral("nativeUtils"))
                                                  .value<QObject *>());
    QVERIFY(m_utils);
    // The schemes that openUrl() must refuse are caught too. If one slipped through, it would be
    // recorded and fail the test instead of starting a program on the desktop.
    for (const char *scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_recorder, "handle");
    QVERIFY(m_outside.isValid());
}

void tst_NativeUtils::cleanupTestCase()
{
    // The list must match the one in initTestCase(), or a handler would stay registered for a
    // recorder that is about to be destroyed.
    for (const char *scheme : {"http", "https", "mailto", "file", "ftp", "javascript"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    // Members are destroyed in reverse order of declaration, which would take the recorder and the
    // temporary folder away before the engine. The reset here lets the engine go first.
    m_sdk.reset();
}

void tst_NativeUtils::init()
{
    // QtTest calls this before each test function and each data row, so a test can count the
    // recorded URLs from zero.
    m_recorder.urls.clear();
}

// Binds the expression to a property of a throwaway object in the root context, where nativeUtils
// and fileUtils can be found. If the text does not compile, the errors are logged and an invalid
// QVariant comes back, which converts to false, 0 or an empty string.
QVariant tst_NativeUtils::evaluate(const QString &expression)
{
    QQmlComponent component(m_engine);
    component.setData(QStringLiteral("import QtQml 2.15\nQtObject { property var value: %1 }")
                              .arg(expression)
                              .toUtf8(),
                      QUrl(QStringLiteral("file:///evaluate.qml")));
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        qWarning() << component.errors();
        return QVariant();
    }
    return object->property("value");
}

void tst_NativeUtils::startValues()
{
    QCOMPARE(evaluate("nativeUtils.displaySleepEnabled").toBool(), false);
    QCOMPARE(evaluate("nativeUtils.connectionType").toString(), QStringLiteral("unknown"));
    QCOMPARE(evaluate("nativeUtils.preferredScreenOrientation").toInt(),
             int(NativeUtils::ScreenOrientationDefault));
    QCOMPARE(evaluate("nativeUtils.softInputMode").toInt(),
             int(NativeUtils::SoftInputModeUnspecified));
    QCOMPARE(evaluate("nativeUtils.contacts.length").toInt(), 0);
    QCOMPARE(evaluate("nativeUtils.galleryPhotos.length").toInt(), 0);
    QCOMPARE(evaluate("nativeUtils.phoneNumber").toString(), QString());
    QCOMPARE(evaluate("nativeUtils.recognitionAvailable").toBool(), false);
    QCOMPARE(evaluate("nativeUtils.onDeviceRecognitionAvailable").toBool(), false);
    QCOMPARE(evaluate("nativeUtils.recognitionActive").toBool(), false);
    QCOMPARE(evaluate("nativeUtils.nfcSessionActive").toBool(), false);
    QCOMPARE(evaluate("nativeUtils.networkServiceDiscoveryActive").toBool(), false);
    QCOMPARE(evaluate("nativeUtils.statusBarHeight()").toDouble(), 0.0);
    QCOMPARE(evaluate("nativeUtils.safeAreaInsets.top").toDouble(), 0.0);
    QCOMPARE(m_engine->rootContext()->contextProperty("platformStatusBarVisible"), QVariant(false));

    // A fresh object emits the display-sleep change once, to false.
    NativeUtils::ScreenOrientation expected = NativeUtils::ScreenOrientationDefault;
    const Qt::ScreenOrientation primary = QGuiApplication::screens().first()->primaryOrientation();
    // The expected value depends on the screen the test runs on. Inverted forms count like the
    // upright ones, so an inverted landscape screen expects ScreenOrientationLandscape.
    if (primary == Qt::LandscapeOrientation || primary == Qt::InvertedLandscapeOrientation)
        expected = NativeUtils::ScreenOrientationLandscape;
    else if (primary == Qt::PortraitOrientation || primary == Qt::InvertedPortraitOrientation)
        expected = NativeUtils::ScreenOrientationPortrait;
    QCOMPARE(evaluate("nativeUtils.screenOrientation").toInt(), int(expected));
}

void tst_NativeUtils::textInput_data()
{
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accept");
    // This is the text the field shows at first, and also the text the signal must carry after a
    // cancel.
    QTest::addColumn<QString>("initial");

    // With no text given, the placeholder becomes real content of the field and not just a grey
    // hint: the test reads it back through textValue().
    QTest::newRow("placeholder when no text") << "hint"
                                              << "" << true << "hint";
    QTest::newRow("text wins over placeholder") << "hint"
                                                << "given" << true << "given";
    QTest::newRow("cancelled") << ""
                               << "kept" << false << "kept";
}

void tst_NativeUtils::textInput()
{
    QFETCH(QString, placeholder);
    QFETCH(QString, text);
    QFETCH(bool, accept);
    QFETCH(QString, initial);

    QSignalSpy spy(m_utils, &NativeUtils::textInputFinished);
    QString shownInitial;
    QString title;
    QString label;
    QString okText;
    answerNextDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<QInputDialog *>(widget);
        // A failed QVERIFY leaves just this lambda. The test goes on after the dialog and then
        // fails on the strings that were never filled.
        QVERIFY(dialog);
        shownInitial = dialog->textValue();
        title = dialog->windowTitle();
        label = dialog->labelText();
        okText = dialog->okButtonText();
        if (accept) {
            dialog->setTextValue(QStringLiteral("typed"));
            static_cast<QDialog *>(dialog)->accept();
        } else {
            dialog->reject();
        }
    });
    // As after a translation was loaded: the button titles must survive the language change.
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
    m_utils->displayTextInput(QStringLiteral("T"), QStringLiteral("D"), placeholder, text,
                              QStringLiteral("Go"), QStringLiteral("Stop"));
    // The signal came before the call returned.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(shownInitial, initial);
    QCOMPARE(title, QStringLiteral("T"));
    QCOMPARE(label, QStringLiteral("D"));
    QCOMPARE(okText, QStringLiteral("Go"));
    QCOMPARE(spy.at(0).at(0).toBool(), accept);
    // A cancelled dialog still reports a text, the one it started with: the row "cancelled"
    // expects false together with "kept".
    QCOMPARE(spy.at(0).at(1).toString(), accept ? QStringLiteral("typed") : initial);
}

void tst_NativeUtils::messageBox_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("expectedButtons");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("accepted");

    const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    // The first number goes to displayMessageBox() unchanged: 1 shows OK alone, while 2 and 3 both
    // show OK and Cancel.
    QTest::newRow("only OK") << 1 << int(QMessageBox::Ok) << int(QMessageBox::Ok) << true;
    QTest::newRow("OK and Cancel, OK") << 3 << okCancel << int(QMessageBox::Ok) << true;
    QTest::newRow("OK and Cancel, Cancel") << 2 << okCancel << int(QMessageBox::Cancel) << false;
}

void tst_NativeUtils::messageBox()
{
    QFETCH(int, buttons);
    QFETCH(int, expectedButtons);
    QFETCH(int, choice);
    QFETCH(bool, accepted);

    QSignalSpy spy(m_utils, &NativeUtils::messageBoxFinished);
    int shownButtons = 0;
    QString text;
    QString informative;
    answerNextDialog([&](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        QVERIFY(box);
        shownButtons = int(box->standardButtons());
        text = box->text();
        informative = box->informativeText();
        // The choice has to be one of the buttons on show, since button() returns null for others.
        // The click closes the box and so releases the blocked call.
        box->button(QMessageBox::StandardButton(choice))->click();
    });
    // The box opens while the QML object is still being created, so evaluate() returns only after
    // the answer. The comparison with undefined is made in QML because an undefined value would
    // look the same in C++ as a failed evaluation.
    QVERIFY(evaluate(QStringLiteral("nativeUtils.displayMessageBox(\"T\", \"D\", %1) === undefined")
                             .arg(buttons))
                    .toBool());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(shownButtons, expectedButtons);
    QCOMPARE(text, QStringLiteral("T"));
    QCOMPARE(informative, QStringLiteral("D"));
    QCOMPARE(spy.at(0).at(0).toBool(), accepted);
}

void tst_NativeUtils::alertDialog_data()
{
    QTest::addColumn<QString>("okTitle");
    QTest::addColumn<QString>("cancelTitle");
    QTest::addColumn<QStringList>("expectedButtons");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("accepted");

    // Without an OK title the cancel title is dropped as well: "No" is passed in, yet a single
    // standard OK button is expected.
    QTest::newRow("no ok title: standard OK only") << ""
                                                   << "No" << QStringList {"OK"} << "OK" << true;
    QTest::newRow("custom ok only") << "Yes"
                                    << "" << QStringList {"Yes"} << "Yes" << true;
    QTest::newRow("both, accepted") << "Yes"
                                    << "No" << QStringList {"No", "Yes"} << "Yes" << true;
    QTest::newRow("both, cancelled") << "Yes"
                                     << "No" << QStringList {"No", "Yes"} << "No" << false;
}

void tst_NativeUtils::alertDialog()
{
    QFETCH(QString, okTitle);
    QFETCH(QString, cancelTitle);
    QFETCH(QStringList, expectedButtons);
    QFETCH(QString, choice);
    QFETCH(bool, accepted);

    QSignalSpy spy(m_utils, &NativeUtils::alertDialogFinished);
    QStringList shown;
    answerNextDialog([&](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        QVERIFY(box);
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            // Button texts may carry an ampersand that marks the shortcut key, so "&Yes" has to
            // become "Yes" before it is compared.
            const QString text = button->text().remove(QLatin1Char('&'));
            shown << text;
            if (text == choice)
                chosen = button;
        }
        QVERIFY(chosen);
        chosen->click();
    });
    m_utils->displayAlertDialog(QStringLiteral("T"), QStringLiteral("D"), okTitle, cancelTitle);
    QCOMPARE(spy.count(), 1);
    // The order of the buttons depends on the platform's style. Sorting makes the comparison
    // independent of it, which is why the rows list "No" before "Yes".
    shown.sort();
    QCOMPARE(shown, expectedButtons);
    QCOMPARE(spy.at(0).at(0).toBool(), accepted);
}

void tst_NativeUtils::datePicker()
{
    QSignalSpy spy(m_utils, &NativeUtils::datePickerFinished);
    QDate shown;
    QDate minimum;
    answerNextDialog([&](QWidget *widget) {
        auto *calendar = widget->findChild<QCalendarWidget *>();
        // This takes the first push button found among the dialog's children; the checks on its
        // text and default state confirm that it is the expected one.
        auto *ok = widget->findChild<QPushButton *>();
        QVERIFY(calendar && ok);
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        QVERIFY(ok->isDefault());
        shown = calendar->selectedDate();
        minimum = calendar->minimumDate();
        // The date lies within the limits, 1 to 29 February of a leap year, and differs from the
        // start date, so the signal must carry the user's choice and not the value passed in.
        calendar->setSelectedDate(QDate(2024, 2, 12));
        ok->click();
    });
    m_utils->displayDatePicker(QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(shown, QDate(2024, 2, 10));
    QCOMPARE(minimum, QDate(2024, 2, 1));
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(0).at(1).toDate(), QDate(2024, 2, 12));
}

void tst_NativeUtils::datePickerCancelled()
{
    QSignalSpy spy(m_utils, &NativeUtils::datePickerFinished);
    QDate shown;
    answerNextDialog([&](QWidget *widget) {
        shown = widget->findChild<QCalendarWidget *>()->selectedDate();
        qobject_cast<QDialog *>(widget)->reject();
    });
    m_utils->displayDatePicker();
    QCOMPARE(spy.count(), 1);
    // Called without dates, the picker starts at today.
    QCOMPARE(shown, QDate::currentDate());
    QCOMPARE(spy.at(0).at(0).toBool(), false);
}

void tst_NativeUtils::filePicker()
{
    const QString file = m_outside.filePath(QStringLiteral("a.txt"));
    QFile handle(file);
    QVERIFY(handle.open(QIODevice::WriteOnly));
    handle.close();

    QSignalSpy spy(m_utils, &NativeUtils::filePickerFinished);
    QString caption;
    answerNextDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        QVERIFY(dialog);
        caption = dialog->windowTitle();
        chooseFile(dialog, file);
        // QFileDialog makes accept() protected. Through QDialog it is public, and as a virtual
        // call it still runs the version of QFileDialog.
        static_cast<QDialog *>(dialog)->accept();
    });
    m_utils->displayFilePicker(QStringLiteral("Pick"), m_outside.path(),
                               QStringLiteral("Text (*.txt)"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(caption, QStringLiteral("Pick"));
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(0).at(1).toStringList(), QStringList {QStringLiteral("file://") + file});
}

void tst_NativeUtils::filePickerCancelled()
{
    QSignalSpy spy(m_utils, &NativeUtils::filePickerFinished);
    answerNextDialog([](QWidget *widget) { qobject_cast<QDialog *>(widget)->reject(); });
    m_utils->displayFilePicker();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    // A cancel gives an empty list, not a list with one empty string.
    QCOMPARE(spy.at(0).at(1).toStringList(), QStringList());
}

void tst_NativeUtils::imagePicker()
{
    // The dialog starts in the pictures folder.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The folder may be missing on a test machine, and the dialog could not start in it then.
    // mkpath() also succeeds when it is already there.
    QVERIFY(QDir().mkpath(pictures));
    const QString file = QDir(pictures).filePath(QStringLiteral("b.png"));
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(file));

    QSignalSpy spy(m_utils, &NativeUtils::imagePickerFinished);
    QString folder;
    QStringList filters;
    answerNextDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        QVERIFY(dialog);
        // Has to be read before chooseFile(): selecting a file by its absolute path can itself
        // move the dialog to that file's folder, and the check would prove nothing.
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        chooseFile(dialog, file);
        static_cast<QDialog *>(dialog)->accept();
    });
    m_utils->displayImagePicker(QStringLiteral("Image"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(filters, QStringList {QStringLiteral("Images (*.png *.xpm *.jpg)")});
    QCOMPARE(folder, QDir(pictures).absolutePath());
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(0).at(1).toString(), QUrl::fromLocalFile(file).toString());
}

// A service the desktop lacks must still finish, so that a caller waiting for the signal is not
// left hanging: the sheet reports index -1, the camera reports false with an empty path.
void tst_NativeUtils::unavailableServices()
{
    QSignalSpy sheet(m_utils, &NativeUtils::alertSheetFinished);
    QTest::ignoreMessage(QtWarningMsg,
                         "Error: displayAlertSheet() not implemented on desktop platforms");
    m_utils->displayAlertSheet(QStringLiteral("T"), {QStringLiteral("a")}, true);
    QCOMPARE(sheet.count(), 1);
    QCOMPARE(sheet.at(0).at(0).toInt(), -1);

    QSignalSpy camera(m_utils, &NativeUtils::cameraPickerFinished);
    QTest::ignoreMessage(QtWarningMsg,
                         "Error: displayCameraPicker() not implemented on desktop platforms");
    m_utils->displayCameraPicker();
    QCOMPARE(camera.count(), 1);
    QCOMPARE(camera.at(0).at(0).toBool(), false);
    QCOMPARE(camera.at(0).at(1).toString(), QString());

    // One ignoreMessage() covers one message, so three are registered for the three NFC calls
    // below: the query, the start and the stop.
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg, "Warning: NFC NDEF not supported on this platform.");
    QCOMPARE(evaluate("nativeUtils.isNfcAvailable()").toBool(), false);
    m_utils->startNfcNdefSession();
    m_utils->stopNfcNdefSession();

    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg, "Warning: SpeechToText not supported on this platform.");
    m_utils->startSpeechToText(QStringLiteral("de_DE"));
    m_utils->stopSpeechToText();
    m_utils->cancelSpeechToText();

    QSignalSpy discovery(m_utils, &NativeUtils::networkServiceDiscoveryFailed);
    m_utils->startNetworkServiceDiscovery(QStringLiteral("_http._tcp"));
    // The failure arrives before the start call returns, with its text under a key in a map.
    QCOMPARE(discovery.count(), 1);
    QCOMPARE(discovery.at(0).at(0).toMap().value("errorText").toString(),
             QStringLiteral(
                     "Network service discovery is only supported on macOS, iOS and Android."));

    QCOMPARE(evaluate("nativeUtils.storeContacts(\"BEGIN:VCARD\")").toBool(), false);
    QCOMPARE(evaluate("nativeUtils.openApp(\"x\")").toBool(), false);
    QCOMPARE(evaluate("nativeUtils.getContacts().length").toInt(), 0);
    QCOMPARE(evaluate("nativeUtils.getContactsAllNumbers().length").toInt(), 0);
    // The joined text is empty only if both calls return an empty string, so one line checks the
    // two.
    QCOMPARE(evaluate("nativeUtils.getPhoneNumber() + nativeUtils.getPhoneCountryIso()").toString(),
             QString());
    // The do-nothing calls exist for QML.
    QVERIFY(evaluate("nativeUtils.vibrate() === undefined && nativeUtils.share(\"a\", \"b\") === "
                     "undefined && nativeUtils.getCachedAssetPath(\"id\", function() {}) === "
                     "undefined && nativeUtils.setStatusBarStyle(2) === undefined")
                    .toBool());
}

void tst_NativeUtils::setNewParent_data()
{
    QTest::addColumn<QByteArray>("qml");
    // Items and 3D nodes have a parent in QML that is separate from their QObject parent. This
    // expression tests the QML side, while setNewParent() compares the QObject side itself.
    QTest::addColumn<QString>("check");

    // The object "moved" starts under "from" and is moved under "to"; "check" must then hold.
    QTest::newRow("3D entity from an item into a scene")
            << QByteArray("import QtQuick 2.12\nimport Qt3D.Core 2.12\n"
                          "Item { property QtObject from: Item { property var moved: Entity {} }\n"
                          "       property QtObject to: Entity {} }")
            << QStringLiteral("moved.parent === to && contains(to.childNodes, moved)");
    // An Item is no 3D node, so after this move the entity has no parent node and moved.parent is
    // null, although its QObject parent is the item.
    QTest::newRow("3D entity from a scene back under an item")
            << QByteArray(
                       "import QtQuick 2.12\nimport Qt3D.Core 2.12\n"
                       "Item { property QtObject from: Entity { property var moved: Entity {} }\n"
                       "       property QtObject to: Item {} }")
            << QStringLiteral("moved.parent === null && !contains(from.childNodes, moved)");
    QTest::newRow("visual item") << QByteArray(
            "import QtQuick 2.12\n"
            "Item { property QtObject from: Item { property var moved: Item {} }\n"
            "       property QtObject to: Item {} }")
                                 << QStringLiteral(
                                            "moved.parent === to && contains(to.children, moved)");
    // A plain QtObject has no parent property in QML, so the check stays empty and the QObject
    // parent alone is compared.
    QTest::newRow("plain object") << QByteArray(
            "import QtQuick 2.12\n"
            "Item { property QtObject from: Item { property var moved: QtObject {} }\n"
            "       property QtObject to: Item {} }")
                                  << QString();
}

void tst_NativeUtils::setNewParent()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, check);

    QQmlComponent component(m_engine);
    component.setData(qml, QUrl(QStringLiteral("file:///reparent.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QObject *from = root->property("from").value<QObject *>();
    QObject *to = root->property("to").value<QObject *>();
    QObject *moved = from->property("moved").value<QObject *>();
    QVERIFY(moved && to);
    // Gives the rows the same known start, with "from" as owner. The call goes through a QObject
    // pointer, so it is QObject::setParent() for items and nodes too.
    moved->setParent(from);

    // With root as the scope object, the names from and to in the expression resolve to its
    // properties.
    QQmlExpression move(m_engine->rootContext(), root.get(),
                        QStringLiteral("nativeUtils.setNewParent(from.moved, to)"));
    move.evaluate();
    // An exception in the expression does not reach C++; it has to be asked for here.
    QVERIFY2(!move.hasError(), qPrintable(move.error().toString()));
    QCOMPARE(moved->parent(), to);
    if (!check.isEmpty()) {
        // The wrapper lets a row's check use the short names moved, from, to and contains(). That
        // helper needs nothing but a length and an index, which lists such as children and
        // childNodes offer.
        QQmlExpression expression(m_engine->rootContext(), root.get(),
                                  QStringLiteral("(function(moved, from, to) {\n"
                                                 "    function contains(list, object) {\n"
                                                 "        for (var i = 0; i < list.length; ++i)\n"
                                                 "            if (list[i] === object) return true\n"
                                                 "        return false\n"
                                                 "    }\n"
                                                 "    return %1 })(from.moved, from, to)")
                                          .arg(check));
        QVERIFY2(expression.evaluate().toBool(), qPrintable(check));
    }
    // The new parent owns it now.
    QSignalSpy destroyed(moved, &QObject::destroyed);
    // The destroyed object leaves its own parent's child list, so root does not delete it again at
    // the end of the test. The pointer moved is dead after this line.
    delete to;
    QCOMPARE(destroyed.count(), 1);
}

void tst_NativeUtils::setNewParentRefusesCycles()
{
    QObject outer;
    auto *inner = new QObject(&outer);
    QTest::ignoreMessage(QtWarningMsg,
                         "Warning: setNewParent() cannot move an object under "
                         "itself or one of its own children");
    // If this move were allowed, the two objects would own each other, and outer, which lives on
    // the stack, would be in line for deletion by its own child.
    m_utils->setNewParent(&outer, inner);
    QCOMPARE(outer.parent(), nullptr);
    QCOMPARE(inner->parent(), &outer);
    QTest::ignoreMessage(QtWarningMsg, "Warning: setNewParent() needs an object to move");
    m_utils->setNewParent(nullptr, &outer);
}

void tst_NativeUtils::openUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");

    // File names are appended to this path without a separator, so it has to end in a slash.
    const QString documents = OrvixFileUtils::defaultWritablePath();
    QDir().mkpath(documents);
    QFile inside(documents + QStringLiteral("inside.txt"));
    inside.open(QIODevice::WriteOnly);
    inside.close();
    // A link left by an earlier run would make QFile::link() fail. remove() deletes the link
    // itself and not the folder it points to.
    QFile::remove(documents + QStringLiteral("escape"));
    QFile::link(QStringLiteral("/etc"), documents + QStringLiteral("escape"));

    QTest::newRow("https") << "https://example.org/a?b=c" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("mailto") << "mailto:someone@example.org" << true;
    QTest::newRow("file in the documents folder")
            << QUrl::fromLocalFile(documents + QStringLiteral("inside.txt")).toString() << true;
    QTest::newRow("file outside") << "file:///etc/hostname" << false;
    // This path and the one through the link below both begin with the documents folder as text
    // and still lead out of it. A check that compared just the start of the path would accept
    // them.
    QTest::newRow("dot-dot out of the documents folder")
            << QStringLiteral("file://") + documents + QStringLiteral("../../../etc/hostname")
            << false;
    QTest::newRow("link out of the documents folder")
            << QUrl::fromLocalFile(documents + QStringLiteral("escape/hostname")).toString()
            << false;
    QTest::newRow("ftp") << "ftp://example.org/file" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("no scheme") << "example.org" << false;
}

void tst_NativeUtils::openUrl()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);

    // Registered for the refused rows, and QtTest fails such a row if the warning does not come.
    if (!allowed)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Warning: openUrl\\(\\) opens only"));
    QCOMPARE(evaluate(QStringLiteral("nativeUtils.openUrl(\"%1\")").arg(url)).toBool(), allowed);
    // The return value alone would not show that nothing was opened, so the recorder must be empty
    // for a refused URL and hold exactly one for an allowed one.
    QCOMPARE(m_recorder.urls.size(), allowed ? 1 : 0);
    if (allowed)
        QCOMPARE(m_recorder.urls.first(), QUrl(url, QUrl::TolerantMode));
}

void tst_NativeUtils::openFileThroughFileUtils()
{
    // The space in the name tests the way from path to URL: the recorded URL must equal the one
    // fromLocalFile() builds from the same path.
    const QString inside = OrvixFileUtils::defaultWritablePath() + QStringLiteral("open me.txt");
    QVERIFY(OrvixFileUtils::writeFile(inside, QStringLiteral("x")));
    QVERIFY(evaluate(QStringLiteral("fileUtils.openFile(\"%1\")").arg(inside)).toBool());
    QCOMPARE(m_recorder.urls, QList<QUrl> {QUrl::fromLocalFile(inside)});

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Warning: openUrl\\(\\) opens only"));
    // openFile() is held to the same folder rule, as the warning that names openUrl() shows.
    QVERIFY(!evaluate("fileUtils.openFile(\"/etc/hostname\")").toBool());

    // A file utilities object outside any QML context finds no NativeUtils.
    OrvixFileUtils orphan;
    QTest::ignoreMessage(QtWarningMsg,
                         "FileUtils.openFile(): can't find NativeUtils context property.");
    QVERIFY(!orphan.openFile(inside));
}

void tst_NativeUtils::sendEmail_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("address only") << ""
                                  << ""
                                  << "mailto:a@example.org";
    // Inside the query a bare ampersand would begin a new field, so "Hi & bye?" has to become
    // Hi%20%26%20bye%3F. In the body the line break turns into %0A and the ü into its two UTF-8
    // bytes, %C3%BC.
    QTest::newRow("subject and body") << "Hi & bye?"
                                      << "line 1\nü"
                                      << "mailto:a@example.org?subject=Hi%20%26%20bye%3F"
                                         "&body=line%201%0A%C3%BC";
    // An empty subject is left out altogether, so the body follows the question mark directly.
    QTest::newRow("body only") << ""
                               << "x=y"
                               << "mailto:a@example.org?body=x%3Dy";
}

void tst_NativeUtils::sendEmail()
{
    QFETCH(QString, subject);
    QFETCH(QString, message);
    QFETCH(QString, expected);

    m_utils->sendEmail(QStringLiteral("a@example.org"), subject, message);
    QCOMPARE(m_recorder.urls.size(), 1);
    // The fully encoded form is compared because the default form shows %20 as a space again and
    // would hide a missing encoding.
    QCOMPARE(m_recorder.urls.first().toString(QUrl::FullyEncoded), expected);
}

void tst_NativeUtils::clearComponentCache()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cached.qml"));
    auto writeQml = [&](int value) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("import QtQml 2.15\nQtObject { property int value: %1 }")
                           .arg(value)
                           .toUtf8());
    };
    auto load = [&] {
        QQmlComponent component(m_engine, QUrl::fromLocalFile(path));
        std::unique_ptr<QObject> object(component.create());
        // -1 stands for a component that did not load; the values written by this test are 1 and
        // 2.
        return object ? object->property("value").toInt() : -1;
    };
    writeQml(1);
    QCOMPARE(load(), 1);
    writeQml(2);
    // The file already says 2, but the engine still answers from its cache. Without this step the
    // last check would prove nothing, because an engine that never cached would return 2 as well.
    QCOMPARE(load(), 1);
    QVERIFY(evaluate("nativeUtils.clearComponentCache() === undefined").toBool());
    QCOMPARE(load(), 2);
}

void tst_NativeUtils::keychainRoundTripFromQml()
{
    QCOMPARE(evaluate("nativeUtils.getKeychainValue(\"token\")").toString(), QString());
    evaluate("nativeUtils.setKeychainValue(\"token\", \"abc \\\" \\\\ def\")");
    QCOMPARE(evaluate("nativeUtils.getKeychainValue(\"token\")").toString(),
             QStringLiteral("abc \" \\ def"));

    // The file store under the user's data folder, readable by the user only.
    auto *store = dynamic_cast<FileKeychain *>(m_utils->keychain());
    QVERIFY(store);
    QVERIFY(store->filePath().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(store->filePath()).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0600);

    // This also clears up for the next run: the empty read at the start of the test would fail if
    // the key were still in a store that outlives the process.
    evaluate("nativeUtils.clearKeychainValue(\"token\")");
    QCOMPARE(evaluate("nativeUtils.getKeychainValue(\"token\")").toString(), QString());
}

void tst_NativeUtils::deviceFacts()
{
    // The model differs from machine to machine, so the expected value comes from CpuInfo and the
    // test shows that QML gets it unchanged.
    QCOMPARE(evaluate("nativeUtils.deviceModel()").toString(), CpuInfo::deviceModel());
    QCOMPARE(evaluate("nativeUtils.deviceManufacturer()").toString(),
             CpuInfo::deviceManufacturer());
}

void tst_NativeUtils::simulatedInsets()
{
    QSignalSpy spy(m_utils, &NativeUtils::safeAreaInsetsChanged);
    // The first argument arrives as the top inset and the third as the bottom one.
    evaluate("nativeUtils.setSimulatedEdgeInset(10, 0, 20, 0)");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(evaluate("nativeUtils.safeAreaInsets.top").toDouble(), 10.0);
    QCOMPARE(evaluate("nativeUtils.safeAreaInsets.bottom").toDouble(), 20.0);
    QCOMPARE(evaluate("nativeUtils.safeAreaInsets.left").toDouble(), 0.0);
    QCOMPARE(spy.at(0).at(0).value<EdgeInset>(), EdgeInset(10, 0, 20, 0));
    // The same values again still report.
    m_utils->setSimulatedEdgeInset(10, 0, 20, 0);
    // This setter differs from those in settersSignalOnlyChanges(), which stay silent when the
    // value is the same.
    QCOMPARE(spy.count(), 2);
    // The two differ in the last value alone, so a comparison that left it out would fail here.
    QVERIFY(EdgeInset(1, 2, 3, 4) != EdgeInset(1, 2, 3, 5));
}

void tst_NativeUtils::preferredOrientation()
{
    QSignalSpy spy(m_utils, &NativeUtils::preferredScreenOrientationChanged);
    QTest::ignoreMessage(QtWarningMsg,
                         "Error: preferredScreenOrientation not supported on desktop platforms");
    m_utils->setProperty("preferredScreenOrientation",
                         int(NativeUtils::ScreenOrientationLandscape));
    // The desktop cannot act on the value, yet it is stored and signalled, with a warning beside
    // it.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m_utils->preferredScreenOrientation(), NativeUtils::ScreenOrientationLandscape);

    // The current value again: nothing logged, no signal.
    capturedMessages().clear();
    // ignoreMessage() can expect a message but cannot prove that none comes, so the test listens
    // itself. The old handler is back before the checks, which lets their output through.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    m_utils->setPreferredScreenOrientation(NativeUtils::ScreenOrientationLandscape);
    qInstallMessageHandler(previous);
    QCOMPARE(capturedMessages(), QStringList());
    QCOMPARE(spy.count(), 1);
}

void tst_NativeUtils::settersSignalOnlyChanges()
{
    QSignalSpy connection(m_utils, &NativeUtils::connectionTypeChanged);
    QSignalSpy nfc(m_utils, &NativeUtils::nfcSessionActiveChanged);
    QSignalSpy speech(m_utils, &NativeUtils::speechToTextRecognitionActiveChanged);
    QSignalSpy sleep(m_utils, &NativeUtils::displaySleepEnabledChanged);
    QSignalSpy input(m_utils, &NativeUtils::softInputModeChanged);
    // The first round changes the start values and the second repeats them, so a count of 1 shows
    // both that a change is signalled and that a repeat is not.
    for (int i = 0; i < 2; ++i) {
        evaluate("nativeUtils.setConnectionType(\"wifi\")");
        m_utils->setNfcSessionActive(true);
        m_utils->setSpeechToTextRecognitionActive(true);
        m_utils->setProperty("displaySleepEnabled", true);
        m_utils->setProperty("softInputMode", int(NativeUtils::SoftInputModeAdjustPan));
    }
    QCOMPARE(evaluate("nativeUtils.getConnectionType()").toString(), QStringLiteral("wifi"));
    QCOMPARE(connection.count(), 1);
    QCOMPARE(nfc.count(), 1);
    QCOMPARE(speech.count(), 1);
    QCOMPARE(sleep.count(), 1);
    QCOMPARE(sleep.at(0).at(0).toBool(), true);
    QCOMPARE(input.count(), 1);
    QCOMPARE(evaluate("nativeUtils.recognitionActive").toBool(), true);
    // Display sleep is set back to its start value; the other four settings keep their test values
    // for the tests that follow.
    m_utils->setProperty("displaySleepEnabled", false);
}

void tst_NativeUtils::pdfPageIsOnePixel()
{
    PdfPageProvider provider;
    QSize size;
    // The requested 300x200 has no effect: the image and the size reported through the pointer
    // must both be 1x1.
    const QImage image = provider.requestImage(QStringLiteral("doc.pdf/1"), &size, QSize(300, 200));
    QCOMPARE(image.size(), QSize(1, 1));
    QCOMPARE(size, QSize(1, 1));
}

void tst_NativeUtils::imageProvidersFinishInQml_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("width");

    // Image.Ready is 1, Image.Error 3.
    QTest::newRow("imageasset finishes without an image") << "image://imageasset/photo-1" << 3 << 0;
    QTest::newRow("pdfpage is 1x1") << "image://pdfpage/doc.pdf" << 1 << 1;
}

void tst_NativeUtils::imageProvidersFinishInQml()
{
    QFETCH(QString, source);
    QFETCH(int, status);
    QFETCH(int, width);

    QQmlComponent component(m_engine);
    component.setData(QStringLiteral("import QtQuick 2.15\nImage { asynchronous: true; "
                                     "sourceSize.width: 64; sourceSize.height: 64; "
                                     "source: \"%1\" }")
                              .arg(source)
                              .toUtf8(),
                      QUrl(QStringLiteral("file:///image.qml")));
    std::unique_ptr<QObject> image(component.create());
    QVERIFY2(image, qPrintable(component.errorString()));
    // This comes after create() and relies on asynchronous loading: the error has to arrive later,
    // while QTRY_COMPARE runs the event loop.
    if (status == 3)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No asset library on this platform"));
    // Repeats the comparison and handles events in between until the status fits or the time limit
    // of QtTest is reached, since the image is not finished when create() returns.
    QTRY_COMPARE(image->property("status").toInt(), status);
    // Although a width of 64 was requested, the pdfpage row expects 1, the width of the image the
    // provider returns.
    QCOMPARE(image->property("implicitWidth").toInt(), width);
}

// The dialogs are widgets and need a QApplication, which this macro creates when the test is built
// with QtWidgets.
QTEST_MAIN(tst_NativeUtils)
#include "tst_nativeutils.moc"
