#ifndef TESTPART_H
#define TESTPART_H

#include <QtCore/QByteArrayList>
#include <QtCore/QVector>

struct QMetaObject;

// A long test program run by CTest in parts, side by side: the environment variable
// ZENTO_TEST_PART ("k/n") names part k of n. Part 0 runs the functions named in first; the
// other parts share the remaining functions in turn, so that a function added later runs in
// one of them. Without the variable, or with function names given on the command line, the
// arguments stay as they are.
class TestPart
{
public:
    TestPart(const QMetaObject &test, const QByteArrayList &first, int &argc, char **&argv);

private:
    QByteArrayList m_arguments;
    QVector<char *> m_pointers;
};

#endif // TESTPART_H
