// A 3x3 transform for 2D points as row vectors: (x, y) maps to
// (x*m[0] + y*m[3] + m[6], x*m[1] + y*m[4] + m[7]). Plain value type; any thread.
#pragma once

namespace Mako {

struct Matrix3 {
    // Entries in row order; the translation lives in the third row (m[6], m[7]).
    float m[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    void identity();
    // Replaces this matrix M by n * M: every operation puts the new matrix on the left, so
    // translate, scale, rotate applied in that order move a point by the rotation first, then
    // the scale, then the translation, then whatever M held before.
    void multiply(const Matrix3& n);
    void translate(float x, float y);
    void scale(float sx, float sy);
    // Radians; with y growing downward a positive angle turns clockwise on the screen.
    void rotate(float angle);

    // The image of the point (x, y).
    void transformPoint(float x, float y, float& outX, float& outY) const;
};

}  // namespace Mako
