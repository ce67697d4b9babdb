// 3x3 transforms for row-vector points; every operation multiplies on the left. Any thread.
#include "engine/math/Matrix3.h"

#include <cmath>

namespace Mako {

void Matrix3::identity() {
    *this = Matrix3();
}

void Matrix3::multiply(const Matrix3& n) {
    float out[9];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            out[row * 3 + col] = n.m[row * 3 + 0] * m[0 * 3 + col] +
                                 n.m[row * 3 + 1] * m[1 * 3 + col] +
                                 n.m[row * 3 + 2] * m[2 * 3 + col];
        }
    }
    for (int i = 0; i < 9; ++i) {
        m[i] = out[i];
    }
}

void Matrix3::translate(float x, float y) {
    Matrix3 t;
    t.m[6] = x;
    t.m[7] = y;
    multiply(t);
}

void Matrix3::scale(float sx, float sy) {
    Matrix3 s;
    s.m[0] = sx;
    s.m[4] = sy;
    multiply(s);
}

void Matrix3::rotate(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix3 r;
    r.m[0] = c;
    r.m[1] = s;
    r.m[3] = -s;
    r.m[4] = c;
    multiply(r);
}

void Matrix3::compose(const Matrix3& parent, float x, float y, float sx, float sy, float cosA,
                      float sinA) {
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
