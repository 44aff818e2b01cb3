// Reading table rows straight from a script array.
#include "qmlkxtablerow.h"

#include <QtQml/qjsvalue.h>

#include <private/qjsvalue_p.h>
#include <private/qv4engine_p.h>
#include <private/qv4object_p.h>
#include <private/qv4objectiterator_p.h>
#include <private/qv4scopedvalue_p.h>

QVector<QmlKXTableRow> QmlKXTableRow::fromScript(const QJSValue &rows)
{
    QV4::ExecutionEngine *engine = QJSValuePrivate::engine(&rows);
    if (!engine || !rows.isArray())
        return fromList(rows.toVariant().toList());

    QV4::Scope scope(engine);
    const QV4::ScopedObject array(scope, QJSValuePrivate::convertedToValue(engine, rows));
    const QV4::ScopedObject plainObject(scope, engine->newObject());
    const qint64 length = array->getLength();

    QVector<QmlKXTableRow> result;
    result.reserve(int(length));
    Properties properties;
    for (qint64 i = 0; i < length; ++i) {
        // Each row gets a scope of its own, so the engine's stack does not grow with the rows.
        QV4::Scope rowScope(engine);
        const QV4::ScopedValue element(rowScope, array->get(uint(i)));
        QV4::ScopedObject object(rowScope, element);
        const QmlKXTableRow *neighbour = result.isEmpty() ? nullptr : &result.constLast();
        // Anything but a plain object converts as the variant list would convert it.
        if (!object || object->vtable() != plainObject->vtable()) {
            result.append(QmlKXTableRow(engine->toVariant(element, -1, false), neighbour));
            continue;
        }
        properties.clear();
        QV4::ObjectIterator it(rowScope, object, QV4::ObjectIterator::EnumerableOnly);
        QV4::ScopedValue name(rowScope);
        QV4::ScopedValue value(rowScope);
        while (true) {
            name = it.nextPropertyNameAsString(value);
            if (name->isNull())
                break;
            properties.append({name->toQStringNoThrow(), engine->toVariant(value, -1, false)});
        }
        result.append(QmlKXTableRow(properties, neighbour));
    }
    return result;
}
