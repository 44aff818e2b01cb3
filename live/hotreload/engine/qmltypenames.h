#ifndef QMLTYPENAMES_H
#define QMLTYPENAMES_H

#include <QtCore/QString>

class QObject;
struct QMetaObject;

// Types named as a project's QML names them, for what hot reload tells the user: a document's
// type by its file (StackView, not StackView_QMLTYPE_12), a native type by its element name
// (Rectangle, not QQuickRectangle), and an object that declares members of its own by the type
// it was written as (StackView_QMLTYPE_12_QML_40 is a StackView).
namespace QmlTypeNames {

QString of(const QObject *object);
QString of(const QMetaObject *meta);
// The type of a property or a value: an object type as above, a list of objects as list<Item>,
// a basic type as QML writes it (string, real, color), any other type by its C++ name.
QString ofMetaType(int type);

} // namespace QmlTypeNames

#endif // QMLTYPENAMES_H
