// The main of every test program: keeps Mesa's driver mapped in programs that draw, so that
// LeakSanitizer can read its allocations after the last GL context is gone, steadies malloc the
// way the game does, and keeps a shard of the tests to this process.
#include <dlfcn.h>
#include <malloc.h>
#include <stdlib.h>

#include <gtest/gtest.h>

namespace {

// CTest runs the long programs in shards named by GoogleTest's environment variables, which
// GoogleTest reads before the first test. Programs the tests start (this program run again for
// one test) must run what they are asked, so the variables go once read.
class ShardOfThisProcessOnly : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Without this, LeakSanitizer reports the driver's process-lifetime allocations as leaks once
    // the driver has been unloaded. Only programs linked with EGL make GL contexts; the others
    // skip the driver, whose loading is most of a small test program's start-up.
    if (dlopen("libEGL.so.1", RTLD_NOW | RTLD_NOLOAD) != nullptr) {
        for (const char* so : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
            dlopen(so, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        }
    }
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShardOfThisProcessOnly);
    return RUN_ALL_TESTS();
}
