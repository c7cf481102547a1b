// The drawing caches of a thread: a cache's first use never waits for the dynamic loader, which a
// library loading on another thread holds for as long as its constructors run.
#include "ViewKit/DrawingCaches.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

using namespace viewkit;

TEST(DrawingCaches, AFirstUseDoesNotWaitForALibraryLoadingOnAnotherThread)
{
    int loading[2];
    int goOn[2];
    ASSERT_EQ(pipe(loading), 0);
    ASSERT_EQ(pipe(goOn), 0);
    qputenv("TAVRIN_LOADER_GATE", QByteArray::number(loading[1]) + ',' + QByteArray::number(goOn[0]));

    std::promise<void> listMade;
    std::promise<void> loaderHeld;
    std::promise<void> used;
    std::thread user([&] {
        // The thread's first cache makes its list, as the UI thread's first paint does at start.
        thread_local DrawingCaches::Releasable<std::map<int, int>> first;
        first->emplace(1, 1);
        listMade.set_value();
        loaderHeld.get_future().wait();
        thread_local DrawingCaches::Releasable<std::map<int, int>> later;
        later->emplace(2, 2);
        used.set_value();
    });
    listMade.get_future().wait();
    void* library = nullptr;
    std::thread loader([&] { library = dlopen(TAVRIN_LOADER_GATE_MODULE, RTLD_NOW | RTLD_LOCAL); });
    char byte = 0;
    ASSERT_EQ(read(loading[0], &byte, 1), 1); // the library's constructor runs: the loader is held
    loaderHeld.set_value();
    const bool usedWhileLoading = used.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    ASSERT_EQ(write(goOn[1], &byte, 1), 1);
    loader.join();
    user.join();
    qunsetenv("TAVRIN_LOADER_GATE");
    EXPECT_TRUE(usedWhileLoading);
    ASSERT_NE(library, nullptr) << dlerror();
    dlclose(library);
    for (const int end : {loading[0], loading[1], goOn[0], goOn[1]})
        close(end);
}
