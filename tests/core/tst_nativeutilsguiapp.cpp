/*
 * Checks that dialog functions of NativeUtils answer at once with a false first signal argument
 * when the program runs on a QGuiApplication. The data function lists a function name, its
 * finished signal and a text argument count per row; the test calls the function by name and
 * inspects the signal. The file has its own main because the application type is what is being
 * tested.
 */
#include <nativeutils.h>

#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

// A program on a QGuiApplication (no widgets) cannot show the desktop dialogs: each call is
// answered as cancelled with a warning instead of ending the process.
class tst_NativeUtilsGuiApp : public QObject
{
    Q_OBJECT

private slots:
    void dialogsAreAnsweredAsCancelled_data();
    void dialogsAreAnsweredAsCancelled();
};

void tst_NativeUtilsGuiApp::dialogsAreAnsweredAsCancelled_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QByteArray>("finished");
    // Picks the invokeMethod() call in the test: 2 passes the title text twice, 0 passes nothing.
    QTest::addColumn<int>("texts"); // how many text arguments the call takes at least
    QTest::newRow("text input") << "displayTextInput"
                                << QByteArray(SIGNAL(textInputFinished(bool, QString))) << 2;
    QTest::newRow("message box") << "displayMessageBox"
                                 << QByteArray(SIGNAL(messageBoxFinished(bool))) << 1;
    QTest::newRow("alert dialog") << "displayAlertDialog"
                                  << QByteArray(SIGNAL(alertDialogFinished(bool))) << 1;
    QTest::newRow("date picker") << "displayDatePicker"
                                 << QByteArray(SIGNAL(datePickerFinished(bool, QDate))) << 0;
    QTest::newRow("file picker") << "displayFilePicker"
                                 << QByteArray(SIGNAL(filePickerFinished(bool, QStringList))) << 0;
    QTest::newRow("image picker") << "displayImagePicker"
                                  << QByteArray(SIGNAL(imagePickerFinished(bool, QString))) << 1;
}

void tst_NativeUtilsGuiApp::dialogsAreAnsweredAsCancelled()
{
    QFETCH(QString, function);
    QFETCH(QByteArray, finished);
    QQmlEngine engine;
    NativeUtils utils(&engine);
    // The spy must be connected before the call, because the answer is expected during it: no
    // event loop runs before the count is checked.
    QSignalSpy spy(&utils, finished.constData());
    // Must be set before the call. The test also fails if this exact warning does not appear.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("Error: %1() shows a dialog only in a "
                                                   "QApplication; answered as cancelled")
                                            .arg(function)));
    QFETCH(int, texts);
    const QByteArray name = function.toLatin1();
    const QString text = QStringLiteral("Title");
    bool invoked = false;
    if (texts == 0)
        invoked = QMetaObject::invokeMethod(&utils, name.constData());
    else if (texts == 1)
        invoked = QMetaObject::invokeMethod(&utils, name.constData(), Q_ARG(QString, text));
    else
        invoked = QMetaObject::invokeMethod(&utils, name.constData(), Q_ARG(QString, text),
                                            Q_ARG(QString, text));
    // False here means that no invokable method matched the name and arguments, for example after
    // a rename.
    QVERIFY(invoked);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
}

// QTEST_MAIN could create a QApplication when widgets are enabled, which would defeat the test.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    tst_NativeUtilsGuiApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nativeutilsguiapp.moc"
