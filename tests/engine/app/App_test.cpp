// The application base: resource paths, and a plain App whose operations do nothing.
#include "engine/app/App.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace Mako {
namespace {

class ResourcePath : public ::testing::Test {
  protected:
    // resourcePath keeps its root in shared static state, so resetting it to empty here keeps each
    // case's root from leaking into later tests.
    void TearDown() override { App::setResourcePath(""); }
};

TEST_F(ResourcePath, IsTheRootFollowedDirectlyByTheName) {
    struct Case {
        const char* root;
        const char* name;
        const char* want;
    };
    // The cases show that the root and name are joined with no separator added and nothing
    // normalised. "/data" and "default/a.png" give "/datadefault/a.png", "../x/./y" is kept as
    // written, and an empty name gives the root alone.
    for (const Case& c :
         {Case{"/data/", "default/resources.json", "/data/default/resources.json"},
          Case{"", "default/resources.json", "default/resources.json"},
          Case{"/data", "default/a.png", "/datadefault/a.png"},
          Case{"/data/", "../x/./y", "/data/../x/./y"}, Case{"/data/", "", "/data/"}}) {
        App::setResourcePath(c.root);
        // Streaming the root and name names the failing case, since all cases share one assertion.
        EXPECT_EQ(App::resourcePath(c.name), c.want) << c.root << " + " << c.name;
    }
}

TEST(App, PlainAppCreatesItsPartsAndDoesNothing) {
    App app;
    ASSERT_NE(app.renderer(), nullptr);
    ASSERT_NE(app.audioDevice(), nullptr);
    // platformView is checked again after quit, which shows that none of the calls in between
    // attaches one.
    EXPECT_EQ(app.platformView, nullptr);
    EXPECT_EQ(app.renderer()->quadCount(), 0);
    app.init("en");
    app.update();
    app.render();
    TouchList touches;
    // One touch is enough to pass a non-empty list through each of the four touch handlers in
    // turn.
    touches.touches.push_back(Touch{10, 20, TouchPhase::Began, 0, 1});
    app.touchesBegan(touches);
    app.touchesMoved(touches);
    app.touchesEnded(touches);
    app.touchesCancelled(touches);
    app.onSystemEvent("applicationDidFinishLaunching", nullptr);
    app.quit();
    EXPECT_EQ(app.platformView, nullptr);
}

}  // namespace
}  // namespace Mako
