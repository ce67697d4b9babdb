// How much of the view the quads of a draw call cover: the measure of a frame's overdraw (pixels
// drawn over pixels of the view). Any thread; no state.
#pragma once

namespace MakoBench {

// The area of the view (0, 0)-(width, height) that `quads` quads cover, each as the renderer
// writes them: six vertices TL, TR, BL, TR, BL, BR of (x, y), in the view's units. Parts outside
// the view count nothing; quads that overlap count each time.
double coveredArea(const float* vertices, int quads, float width, float height);

}  // namespace MakoBench
