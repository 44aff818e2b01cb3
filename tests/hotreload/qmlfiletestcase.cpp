/*
 * Gives each test function a fresh folder and QML engine; load() and loadText() both end in
 * create(), which records the object so that cleanup() can delete it.
 */
#include "qmlfiletestcase.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtQml/qqmlcomponent.h>
#include <QtTest/qtest.h>

void QmlFileTestCase::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_engine.reset(new QQmlEngine);
}

void QmlFileTestCase::cleanup()
{
    qDeleteAll(m_created);
    m_created.clear();
    m_engine.reset();
    m_dir.reset();
}

bool QmlFileTestCase::writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure as well, and so does the -1 that write() gives on an
    // error.
    return file.write(text) == text.size();
}

QObject *QmlFileTestCase::load(const QString &fileName, const QByteArray &text)
{
    if (!writeFile(path(fileName), text))
        return nullptr;
    QQmlComponent component(m_engine.get(), QUrl::fromLocalFile(path(fileName)));
    return create(component);
}

QObject *QmlFileTestCase::loadText(const QByteArray &text)
{
    QQmlComponent component(m_engine.get());
    // No file needs to exist at this URL; it is the base for relative names, so the text can use
    // documents written into the test's folder.
    component.setData(text, QUrl::fromLocalFile(path(QStringLiteral("Inline.qml"))));
    return create(component);
}

QObject *QmlFileTestCase::create(QQmlComponent &component)
{
    QObject *object = component.create();
    if (!object)
        qWarning() << component.errorString();
    else
        m_created.append(object);
    return object;
}
