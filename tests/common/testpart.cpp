/*
 * Replaces argc and argv so that a Qt Test program runs only its share of the test functions.
 * Every part walks the same meta object in the same order, so the parts agree on the split without
 * communicating. The new argv points into this object, which must outlive its use.
 */
#include "testpart.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>
#include <QtCore/QVector>

TestPart::TestPart(const QMetaObject &test, const QByteArrayList &first, int &argc, char **&argv)
{
    const QByteArray part = qgetenv("ZENTO_TEST_PART");
    const int slash = part.indexOf('/');
    bool indexRead = false;
    bool countRead = false;
    const int index = part.left(slash).toInt(&indexRead);
    const int count = part.mid(slash + 1).toInt(&countRead);
    // Only a plain run is split: options or function names given by hand stand.
    if (slash < 0 || !indexRead || !countRead || count < 2 || index < 0 || index >= count
        || argc != 1)
        return;

    QByteArrayList functions;
    int others = 0;
    for (int i = test.methodOffset(); i < test.methodCount(); ++i) {
        const QMetaMethod method = test.method(i);
        const QByteArray name = method.name();
        // Qt Test runs private slots without parameters as tests, apart from data functions and
        // these four fixture slots.
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
            || method.parameterCount() != 0 || name.endsWith("_data") || name == "initTestCase"
            || name == "cleanupTestCase" || name == "init" || name == "cleanup")
            continue;
        if (first.contains(name)) {
            if (index == 0)
                functions << name;
            continue;
        }
        // With a count of 4, the remaining functions 0, 1, 2, 3 go to parts 1, 2, 3, 1.
        if (index > 0 && others % (count - 1) == index - 1)
            functions << name;
        ++others;
    }
    if (functions.isEmpty())
        return;
    m_arguments << argv[0] << functions;
    // Pointers are taken only once the list is complete, as they must refer to the final buffers.
    for (QByteArray &argument : m_arguments)
        m_pointers << argument.data();
    // By convention argv ends with a null pointer that argc does not count.
    m_pointers << nullptr;
    argc = m_arguments.size();
    argv = m_pointers.data();
}
