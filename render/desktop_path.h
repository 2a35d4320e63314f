// The desktop's choice between its two ways of drawing, open to the tests
// and benchmarks that hold splatting to the driver's points.
#pragma once

// llvmpipe, softpipe, SwiftShader and Windows' GDI Generic, by GL_RENDERER.
bool isSoftwareRenderer(const char* renderer);

class SplatPath;
// The splatting path that drawScene takes for the window's context, made by
// the render set-up where it suits; null where the driver draws the points.
SplatPath* activeSplatPath();
