#ifndef INSTANCEFROMTHREADS_H
#define INSTANCEFROMTHREADS_H

#include <QtCore/qatomic.h>
#include <QtTest/qtest.h>

#include <thread>
#include <vector>

// Asks for the lazily created instance of T (T::instance()) from eight threads let go at once:
// each of them, and the test's own thread after them, gets the same one. Call it first in a
// test program, before anything has created the instance.
template<typename T>
void verifyInstanceFromThreads()
{
    QAtomicInt go;
    std::vector<T *> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&go, &seen, i] {
            while (!go.loadAcquire())
                std::this_thread::yield();
            seen[i] = T::instance();
        });
    }
    go.storeRelease(1);
    for (std::thread &thread : threads)
        thread.join();

    QVERIFY(seen.front());
    for (T *instance : seen)
        QCOMPARE(instance, seen.front());
    QCOMPARE(T::instance(), seen.front());
}

#endif // INSTANCEFROMTHREADS_H
