// The camera's matrices for WebGL, which has no matrix stack: the perspective
// and the translation and turns that the desktop has its GL build.
#pragma once
#include <array>

#include "render/view_state.h"

// Column-major, as GL takes a matrix.
using Matrix4 = std::array<float, 16>;

// gluPerspective(45, aspect, 1, 100): worked in double as GLU does, then
// stored as float.
Matrix4 cameraProjection(double aspect);
// The same for a canvas of that size; one of no height counts as one pixel
// high.
Matrix4 canvasProjection(int width, int height);
// glTranslatef(0, 0, cameraZ), then glRotatef about x, y and z by rotX, rotY
// and rotZ degrees, each step in float.
Matrix4 cameraModelview(const ViewState& view);
// a * b: b is applied first.
Matrix4 multiply(const Matrix4& a, const Matrix4& b);
