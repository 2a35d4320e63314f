// A bare SDL2 window with an OpenGL context, cleared and swapped every 10 ms
// until it is closed: what the viewer's start-up is measured against
// (scripts/measure-startup.sh). Usage: bare_window [WIDTH HEIGHT]
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 815, height = argc > 2 ? std::atoi(argv[2]) : 713;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "bare_window: %s\n", SDL_GetError()), 1;
  SDL_Window* window = SDL_CreateWindow("Galaxy bare window", 172, 170, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) return std::fprintf(stderr, "bare_window: %s\n", SDL_GetError()), 1;
  // SDL turns SIGTERM and SIGINT into SDL_QUIT, as it does a close.
  for (bool open = true; open;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) open = open && event.type != SDL_QUIT;
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    SDL_Delay(10);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
