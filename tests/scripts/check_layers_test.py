"""Tests of scripts/check_layers.py: each include against the floors is reported with its file, line
and rule, and the includes the floors allow pass. Standard library only (CTest: layers_rules)."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "scripts"))
import check_layers  # noqa: E402

# (file, include, words of the rule it breaks)
BROKEN = [
    ("engine/core/Log.cpp", '"engine/render/Renderer.h"', "engine/render is above it"),
    ("engine/scene/Sprite.cpp", '"engine/resources/Resources.h"', "engine/resources is above it"),
    ("engine/render/Image.cpp", '"engine/app/App.h"', "engine/app is above it"),
    ("engine/math/Rect.cpp", '"services/korapi/Client.h"', "engine never includes services"),
    ("services/korapi/Client.cpp", '"game/world/city/LevelTable.h"',
     "services never includes game/world"),
    ("services/korapi/Client.cpp", '"services/social/Facebook.h"', "services/social is above it"),
    ("game/world/city/LevelTable.cpp", '"game/world/stage/Stage.h"', "game/world/stage is above"),
    ("game/world/progress/Missions.cpp", '"game/world/cast/Hero.h"', "game/world/cast is above"),
    ("game/world/stage/Stage.cpp", '"game/front/Main.h"', "game/world never includes game/front"),
    ("game/world/progress/Sync.cpp", '"platform/desktop/DesktopShell.h"',
     "game/world never includes platform"),
    ("game/front/widgets/Metrics.cpp", '"game/front/Main.h"', "game/front is above it"),
    ("game/front/screens/Shop.cpp", '"game/front/ingame/Hud.h"', "game/front/ingame is above"),
    ("game/front/Main.cpp", '"platform/desktop/DesktopShell.h"',
     "game/front never includes platform"),
    ("engine/core/Log.cpp", '"tests/support/TempDir.h"', "never includes tests"),
    ("engine/render/Renderer.cpp", "<SDL.h>", "SDL is included only in platform"),
    ("game/world/entity/Entity.cpp", "<EGL/egl.h>", "EGL is included only in platform"),
    ("services/social/Facebook.cpp", "<gtk/gtk.h>", "GTK is included only in platform"),
    ("engine/scene/Sprite.cpp", "<GLES/gl.h>", "OpenGL ES is included only in engine/render"),
    ("engine/render/Image.cpp", "<AL/al.h>", "OpenAL is included only in engine/audio"),
    ("services/analytics/Analytics.cpp", "<curl/curl.h>", "libcurl is included only in"),
    ("engine/core/Log.cpp", "<gtest/gtest.h>", "Google Benchmark is included only in tests"),
    ("services/korapi/Request.h", "<curl/curl.h>", "no outside library's types in our headers"),
    ("engine/audio/AudioDevice.h", "<AL/alc.h>", "no outside library's types in our headers"),
    ("game/world/progress/Sync.h", "<cjson/cJSON.h>", "no outside library's types in our headers"),
    ("engine/physics/Body.cpp", '"engine/math/Rect.h"', "engine/physics has no floor"),
    ("game/world/Run.cpp", '"game/world/city/LevelTable.h"', "game/world has no floor"),
    ("tests/engine/resources/ResourceItem_test.cpp", '"platform/desktop/FilePlatform.h"',
     "not the desktop shell"),
    ("tests/support/UploadPlatform.h", '"platform/desktop/FilePlatform.h"',
     "not the desktop shell"),
    ("tests/services/Backend_test.cpp", '"game/world/progress/Sync.h"', "not game/world"),
    ("tests/engine/core/Log_test.cpp", '"tests/platform/desktop/ShellTestSupport.h"',
     "tests/support and their own folder only"),
    ("bench/scene_bench.cpp", '"tests/engine/audio/SoundFiles.h"', "tests/support only"),
]

# (file, include) pairs the floors allow
ALLOWED = [
    ("engine/resources/Resources.cpp", '"engine/app/App.h"'),
    ("engine/app/App.cpp", '"engine/render/Renderer.h"'),
    ("engine/scene/ParticleEmitter.cpp", '"engine/scene/SpriteFrame.h"'),
    ("engine/render/ImageDecoder.cpp", "<webp/decode.h>"),
    ("engine/audio/Sound.cpp", "<AL/al.h>"),
    ("engine/anim/SkeletonData.cpp", "<cjson/cJSON.h>"),
    ("services/social/Facebook.cpp", '"services/korapi/Request.h"'),
    ("services/korapi/Client.cpp", "<curl/curl.h>"),
    ("game/world/stage/Stage.cpp", '"game/world/city/LevelTable.h"'),
    ("game/world/stage/Stage.cpp", '"engine/scene/Sprite.h"'),
    ("game/world/progress/Sync.cpp", '"services/korapi/Collection.h"'),
    ("game/front/Main.cpp", '"game/front/widgets/Metrics.h"'),
    ("game/front/ingame/Hud.cpp", '"game/world/stage/Stage.h"'),
    ("platform/desktop/DesktopView.cpp", "<EGL/egl.h>"),
    ("platform/desktop/DesktopShell.h", "<SDL.h>"),
    ("platform/desktop/main.cpp", '"game/front/Main.h"'),
    ("tests/platform/desktop/ShellExit_test.cpp", '"platform/desktop/DesktopShell.h"'),
    ("tests/engine/render/SharedContext_test.cpp", "<EGL/egl.h>"),
    ("tests/engine/audio/SoundLoader_test.cpp", '"tests/engine/audio/SoundFiles.h"'),
    ("tests/world/progress/Sync_test.cpp", '"services/korapi/Client.h"'),
    ("tests/world/progress/Sync_test.cpp", '"tests/support/BackendServer.h"'),
    ("tests/support/HeadlessGl.h", "<EGL/egl.h>"),
    ("bench/skeleton_bench.cpp", '"tests/support/SkeletonFiles.h"'),
]


def write(root, path, include):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write("// A file of the test tree.\n#include %s\n" % include)


class CheckLayersTest(unittest.TestCase):
    def check(self, path, include):
        with tempfile.TemporaryDirectory() as root:
            write(root, path, include)
            return check_layers.check_tree(root)[1]

    def test_each_include_against_the_floors_is_reported_with_file_line_and_rule(self):
        for path, include, rule in BROKEN:
            with self.subTest(path=path, include=include):
                problems = self.check(path, include)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(rule, problems[0])
                line = 1 if "has no floor" in rule else 2
                self.assertTrue(problems[0].startswith("%s:%d: " % (path, line)), problems[0])

    def test_includes_the_floors_allow_pass(self):
        for path, include in ALLOWED:
            with self.subTest(path=path, include=include):
                self.assertEqual(self.check(path, include), [])

    def test_a_file_beside_is_found_and_checked_like_its_full_path(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, "engine/render/Helper.h", "<string>")
            write(root, "engine/render/Image.cpp", '"Helper.h"')
            write(root, "engine/core/Log.cpp", '"../render/Helper.h"')
            problems = check_layers.check_tree(root)[1]
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith("engine/core/Log.cpp:2: "), problems[0])

    def test_the_command_prints_each_problem_and_fails(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, "engine/core/Log.cpp", '"engine/render/Renderer.h"')
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                status = check_layers.main(["check_layers.py", root])
        self.assertEqual(status, 1)
        self.assertIn('engine/core/Log.cpp:2: #include "engine/render/Renderer.h": ', out.getvalue())


if __name__ == "__main__":
    unittest.main()
