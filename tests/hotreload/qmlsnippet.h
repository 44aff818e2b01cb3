#ifndef QMLSNIPPET_H
#define QMLSNIPPET_H

#include <QtCore/QDebug>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <memory>

// Makes the object of a QML text in the engine; the object made before goes. Null, with the
// errors told, when the text makes none or one of another type.
template<typename T>
T *createSnippet(QQmlEngine &engine, std::unique_ptr<QObject> &made, const QByteArray &qml,
                 const QUrl &url)
{
    QQmlComponent component(&engine);
    component.setData(qml, url);
    made.reset(component.create());
    if (!made)
        qWarning() << component.errors();
    return qobject_cast<T *>(made.get());
}

#endif // QMLSNIPPET_H
