// 3x3 transforms for row-vector points; every operation multiplies on the left. Any thread.
#include "engine/math/Matrix3.h"

#include <cmath>

namespace Mako {

void Matrix3::identity() {
    *this = Matrix3();
}

void Matrix3::multiply(const Matrix3& n) {
    // A scratch array, because every output entry still reads the old m.
    float out[9];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Entry (row, col) is row `row` of n dotted with column `col` of m, so the result is n
            // * m.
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
    // The translation goes in the third row, because points are row vectors (x, y, 1).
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
    // The point (1, 0) maps to (c, s), so an angle of pi/2 turns the x axis onto +y, downward on
    // the screen.
    r.m[1] = s;
    r.m[3] = -s;
    r.m[4] = c;
    multiply(r);
}

}  // namespace Mako
