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

    // Replaces this matrix by the transform of a scene node on `parent`: what identity(),
    // multiply(parent), translate(x, y), scale(sx, sy) and rotate(angle) build, given the angle's
    // cosine and sine, computed directly. A point is still rotated first, then scaled, then moved,
    // then carried by the parent. Each entry gets the floating-point operations of that sequence
    // in its order, less the products by an exact 1 and the sums of an exact 0, so the result is
    // the same (up to the sign of a zero); the scale of an axis whose factor is 1, and the
    // rotation when cosA is 1 and sinA 0, cost nothing. Defined inline below: every node's
    // render calls it.
    void compose(const Matrix3& parent, float x, float y, float sx, float sy, float cosA,
                 float sinA);

    // The image of the point (x, y).
    void transformPoint(float x, float y, float& outX, float& outY) const {
        const float tx = x * m[0] + y * m[3] + m[6];
        const float ty = x * m[1] + y * m[4] + m[7];
        outX = tx;
        outY = ty;
    }
};

inline void Matrix3::compose(const Matrix3& parent, float x, float y, float sx, float sy,
                             float cosA, float sinA) {
    const float* p = parent.m;
    for (int col = 0; col < 3; ++col) {
        // translate: the third row carries the position through the parent.
        m[6 + col] = x * p[col] + y * p[3 + col] + p[6 + col];
        // scale, then rotate, on the first two rows.
        const float a = sx == 1.0f ? p[col] : sx * p[col];
        const float b = sy == 1.0f ? p[3 + col] : sy * p[3 + col];
        if (cosA == 1.0f && sinA == 0.0f) {
            m[col] = a;
            m[3 + col] = b;
        } else {
            m[col] = cosA * a + sinA * b;
            m[3 + col] = -sinA * a + cosA * b;
        }
    }
}

}  // namespace Mako
