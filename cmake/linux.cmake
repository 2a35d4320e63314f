# Building for Linux: SDL2, GLX and EGL for the window, Xlib and libwayland for
# what SDL does not do, hardening as a distribution expects of a desktop
# program, or the sanitizers instead.
include(GNUInstallDirs)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL GLX)
find_package(SDL2 REQUIRED)
find_package(X11 REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET wayland-client wayland-egl)
pkg_check_modules(XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon)

if(GALAXY_SANITIZE)
  # Any finding stops the program, so a test cannot pass over one.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
else()
  add_compile_options(-fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

# What the window layer links on Linux.
set(GALAXY_PLATFORM_LIBRARIES
  SDL2::SDL2 OpenGL::EGL OpenGL::GLX OpenGL::OpenGL X11::X11 PkgConfig::WAYLAND PkgConfig::XKBCOMMON Threads::Threads)
