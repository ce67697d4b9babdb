// The durability test's child: saves numbered values into a key-value store as fast as it can
// until it is killed. Usage: store_saver <folder> <signal fd>. After its first save it writes one
// byte to the signal fd, so the test knows the saving has started.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/KeyValueFileStore.h"
#include "tests/platform/desktop/helpers/DurableValue.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_saver <folder> <signal fd>\n");
        return 2;
    }
    const int signalFd = std::atoi(argv[2]);
    KeyValueFileStore store(argv[1]);
    // Carry on from the last whole value, so the numbers only grow from one run to the next.
    const auto last = MakoTest::durableValueNumber(store.load("first"));
    std::uint64_t n = last ? *last + 1 : 1;
    for (bool signalled = false;; ++n) {
        // Two keys, one save each: the file must always hold "first" equal to "second" or one
        // ahead of it, never anything in between.
        if (!store.save("first", MakoTest::makeDurableValue(n)) ||
            !store.save("second", MakoTest::makeDurableValue(n))) {
            return 1;
        }
        if (!signalled) {
            signalled = write(signalFd, "1", 1) == 1;
        }
    }
}
