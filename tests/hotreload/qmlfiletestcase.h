#ifndef QMLFILETESTCASE_H
#define QMLFILETESTCASE_H

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlengine.h>

#include <memory>

class QQmlComponent;

// The fixture of the tests on QML documents written to files: every test function gets a
// temporary folder and an engine of its own; the objects it created are deleted after it,
// before the engine.
class QmlFileTestCase : public QObject
{
    Q_OBJECT
protected:
    QString path(const QString &fileName) const { return m_dir->filePath(fileName); }
    // Writes the file, its folders made as needed.
    static bool writeFile(const QString &path, const QByteArray &text);
    // Writes the document into the test's folder and creates its root object (logs the errors
    // and returns null when it cannot).
    QObject *load(const QString &fileName, const QByteArray &text);
    // Creates the root object of a document given as text, at "Inline.qml" of the test's folder.
    QObject *loadText(const QByteArray &text);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QQmlEngine> m_engine;
    QList<QObject *> m_created;

private Q_SLOTS:
    void init();
    void cleanup();

private:
    QObject *create(QQmlComponent &component);
};

#endif // QMLFILETESTCASE_H
