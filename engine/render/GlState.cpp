// The view's start-up GL state and the texture binding helper. Main thread (bindTexture also on a
// loader thread with its upload context current).
#include "engine/render/GlState.h"

#include <GLES/gl.h>

namespace Mako {

void applyViewStartState(int pixelWidth, int pixelHeight, float pointScale) {
    glViewport(0, 0, pixelWidth, pixelHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0.0f, static_cast<GLfloat>(pixelWidth), static_cast<GLfloat>(pixelHeight), 0.0f, -1.0f,
             1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(pointScale, pointScale, 1.0f);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
}

void bindTexture(int texture) {
    // GL names are unsigned: "-1" would wrap to a name nobody generated.
    glBindTexture(GL_TEXTURE_2D, texture < 0 ? 0u : static_cast<GLuint>(texture));
}

}  // namespace Mako
