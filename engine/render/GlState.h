// GL state shared by the view and the renderer: the state the view sets once at start, and the
// texture binding that maps "no texture" to GL's default. Main thread (or a loader thread with
// its upload context current).
#pragma once

namespace Mako {

// The state the game's view sets when it starts drawing, before the renderer's first reset:
// viewport (0, 0, pixelWidth, pixelHeight); a projection of left 0, right pixelWidth, bottom
// pixelHeight, top 0, near -1, far 1 (y grows downward); the model-view scaled by pointScale so
// drawing happens in points; premultiplied blending (ONE, ONE_MINUS_SRC_ALPHA); 2D texturing on;
// face culling, dithering, alpha test, stencil test, fog and depth test off. Leaves the
// model-view matrix current. Needs a current GL context.
void applyViewStartState(int pixelWidth, int pixelHeight, float pointScale);

// Binds `texture` to the 2D target. A negative name (an image without a texture) binds 0, GL's
// default texture, so that no image texture stays bound.
void bindTexture(int texture);

}  // namespace Mako
