// The cost of rendering a tree of 5,000 scene nodes: drawn through the renderer on Mesa (glFinish
// per frame), and the node walk alone (transforms, colours and corners, no quads reach GL).
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/BenchScreen.h"
#include "bench/support/SpriteField.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestTexture.h"

namespace {

constexpr int kGroups = 50;
constexpr int kLeavesPerGroup = 99;  // 1 root + 50 groups + 4,950 leaves = 5,001 nodes

// A root, 50 turned and faded groups on a grid, 99 turned 16 x 16 leaves in each.
std::unique_ptr<Mako::Sprite> buildTree(Mako::Image& image) {
    auto root = std::make_unique<Mako::Sprite>();
    for (int g = 0; g < kGroups; ++g) {
        auto* group = new Mako::Sprite;
        group->x = static_cast<float>(80 + (g % 10) * 90);
        group->y = static_cast<float>(60 + (g / 10) * 100);
        group->rotation = 0.05f * static_cast<float>(g);
        group->color.setAlpha(0.9f);
        root->addChild(group);
        for (int l = 0; l < kLeavesPerGroup; ++l) {
            auto* leaf = new Mako::Sprite;
            leaf->x = static_cast<float>((l % 11) * 6 - 30);
            leaf->y = static_cast<float>((l / 11) * 6 - 27);
            leaf->rotation = 0.1f * static_cast<float>(l);
            leaf->setTexture(&image);
            leaf->centerAnchor();
            group->addChild(leaf);
        }
    }
    return root;
}

void BM_Tree5000Draw(benchmark::State& state) {
    MakoBench::BenchScreen screen(state);
    if (!screen.ok()) {
        return;
    }
    Mako::Renderer& renderer = screen.renderer;
    MakoTest::TestTexture texture(16, 16, MakoTest::Pixel{255, 200, 40, 255});
    auto root = buildTree(texture.image);
    for (auto _ : state) {
        renderer.clear(0, 0, 0);
        root->render(renderer);
        renderer.flush();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * (1 + kGroups * (1 + kLeavesPerGroup)));
}
BENCHMARK(BM_Tree5000Draw)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Tree5000Walk(benchmark::State& state) {
    // An image still loading: every leaf computes its matrix, colour and corners, and the renderer
    // drops the quad at once, so no GL context is needed.
    Mako::Image loading;
    loading.width = loading.height = 16;
    auto root = buildTree(loading);
    Mako::Renderer renderer;
    for (auto _ : state) {
        root->render(renderer);
        benchmark::DoNotOptimize(root->children().back()->children().back()->corners[0]);
    }
    state.SetItemsProcessed(state.iterations() * (1 + kGroups * (1 + kLeavesPerGroup)));
}
BENCHMARK(BM_Tree5000Walk)->Unit(benchmark::kMicrosecond);

}  // namespace
