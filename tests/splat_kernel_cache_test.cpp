// The measured point kept between runs: a file is used only when it is
// whole and made under the same key; anything else is measured afresh and
// the file replaced, and a cache that cannot be written costs only that.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "headless_viewport.h"
#include "render/desktop_path.h"
#include "render/splat_kernel_cache.h"
#include "render/splat_path.h"

namespace fs = std::filesystem;

namespace {

// A folder of the test's own, removed after it.
struct ScratchFolder {
  // The process id in the name keeps concurrent test processes apart; removing first clears
  // anything a crashed earlier run left.
  ScratchFolder() : path(fs::temp_directory_path() / ("galaxy-cache-test-" + std::to_string(getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchFolder() { fs::remove_all(path); }
  fs::path path;
};

// The user's cache folder is ScratchFolder's for the test's windows.
struct CacheHome {
  // The previous value is kept so the destructor restores it, or unsets the variable if there was
  // none.
  explicit CacheHome(const fs::path& folder) {
    if (const char* old = std::getenv("XDG_CACHE_HOME")) saved = old;
    setenv("XDG_CACHE_HOME", folder.c_str(), 1);
  }
  ~CacheHome() { saved ? setenv("XDG_CACHE_HOME", saved->c_str(), 1) : unsetenv("XDG_CACHE_HOME"); }
  std::optional<std::string> saved;
};

SplatKernel someKernel() {
  SplatKernel k;
  k.pointSize = 5.0f, k.left = -2, k.bottom = -3, k.width = 5, k.height = 6;
  // kPhases * kPhases blocks of blockSize() bytes each, one block for each phase pair.
  k.values.resize(static_cast<size_t>(SplatKernel::kPhases) * SplatKernel::kPhases * k.blockSize());
  // A fixed but varying byte pattern, so values read back in the wrong order would not compare
  // equal.
  for (size_t i = 0; i < k.values.size(); ++i) k.values[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
  return k;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& file, const std::string& bytes) {
  // The temporary stream writes and closes at the end of the statement; trunc drops whatever the
  // file held before.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Draws frames of the window until it splats, at most three; returns how
// many it took.
int framesUntilSplatting(TViewPort& w) {
  // Returns the frame, counted from 1, on which the path first splats, or 0 if it has not by the
  // third.
  for (int frame = 1; frame <= 3; ++frame) {
    w.TimerTimer(&w);
    if (activeSplatPath()->splatting()) return frame;
  }
  return 0;
}

}  // namespace

TEST(SplatKernelCache, AWholeFileReadsBackAndEveryDamagedOrForeignOneIsRefused) {
  ScratchFolder scratch;
  // A multi-line key; its content decides the file name, so a different key gives a different
  // file.
  const std::string key = "Mesa\nllvmpipe (LLVM 15.0.6, 256 bits)\n4.5 Mesa 22.3.6\npoint 5\n";
  const fs::path file = splatKernelFile(scratch.path / "made-by-the-store", key);
  const SplatKernel kernel = someKernel();
  EXPECT_FALSE(loadSplatKernel(file, key)) << "no file yet";
  ASSERT_TRUE(storeSplatKernel(file, key, kernel));
  const std::optional<SplatKernel> back = loadSplatKernel(file, key);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->values, kernel.values);
  EXPECT_EQ(std::tuple(back->pointSize, back->left, back->bottom, back->width, back->height),
            std::tuple(kernel.pointSize, kernel.left, kernel.bottom, kernel.width, kernel.height));
  // Exactly one entry must remain in the folder after storing.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
      << "the temporary file was renamed, not left behind";

  EXPECT_FALSE(loadSplatKernel(file, key + "another driver version\n")) << "foreign: made under another key";
  EXPECT_NE(splatKernelFile(scratch.path, key), splatKernelFile(scratch.path, key + "x"));
  const std::string whole = bytesOf(file);
  // Cut to nothing, to a few bytes, to half and to all but the last byte: none may load.
  for (size_t length : {size_t{0}, size_t{7}, size_t{40}, whole.size() / 2, whole.size() - 1}) {
    write(file, whole.substr(0, length));
    EXPECT_FALSE(loadSplatKernel(file, key)) << "truncated to " << length << " bytes";
  }
  for (size_t at : {size_t{3}, size_t{20}, whole.size() / 2, whole.size() - 2}) {
    std::string corrupt = whole;
    // Flips one bit in one byte, at the start, middle and near the end.
    corrupt[at] ^= 0x10;
    write(file, corrupt);
    EXPECT_FALSE(loadSplatKernel(file, key)) << "one bit changed at byte " << at;
  }
  write(file, whole + "x");
  EXPECT_FALSE(loadSplatKernel(file, key)) << "a byte too many";
  fs::remove(file);
  // A folder where the file was makes the read fail instead of returning data.
  fs::create_directory(file);
  EXPECT_FALSE(loadSplatKernel(file, key)) << "unreadable: a folder where the file should be";

  // The path runs through not-a-folder, which is written as a regular file, so the cache folders
  // cannot be created and storing must return false.
  const fs::path underAFile = splatKernelFile(file.parent_path() / "not-a-folder" / "galaxy", key);
  write(file.parent_path() / "not-a-folder", "a file");
  EXPECT_FALSE(storeSplatKernel(underAFile, key, kernel)) << "a cache folder that cannot be made";
}

TEST(SplatKernelCache, TheWindowTakesThePointFromTheCacheAndReplacesABadFile) {
  ScratchFolder scratch;
  // Points the window's cache at the scratch folder; the window keeps its files in the galaxy
  // folder beneath it.
  CacheHome home(scratch.path);
  ForcedDrawPath splat("splat");
  const fs::path folder = scratch.path / "galaxy";
  {
    HeadlessViewport headless(nullptr, 320, 240);
    EXPECT_EQ(framesUntilSplatting(headless.window()), 2) << "empty cache: the first frame is the driver's, then the point is measured";
  }
  ASSERT_TRUE(fs::exists(folder));
  ASSERT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  const fs::path file = fs::directory_iterator(folder)->path();
  const std::string whole = bytesOf(file);
  {
    HeadlessViewport headless(nullptr, 320, 240);
    EXPECT_EQ(framesUntilSplatting(headless.window()), 1) << "the kept point: the first frame is splatted";
  }
  // A file cut to a third, and one of the right length filled with 'x'.
  for (const std::string& bad : {whole.substr(0, whole.size() / 3), std::string(whole.size(), 'x')}) {
    write(file, bad);
    HeadlessViewport headless(nullptr, 320, 240);
    EXPECT_EQ(framesUntilSplatting(headless.window()), 2) << "a bad file is not used";
    // The fresh measurement on the same context gives the same bytes as the first run stored.
    EXPECT_EQ(bytesOf(file), whole) << "and is replaced by the point measured afresh";
  }
  fs::remove_all(folder);
  // A regular file named galaxy stops the cache folder from being made.
  write(folder, "a file where the cache folder should be");
  HeadlessViewport headless(nullptr, 320, 240);
  EXPECT_EQ(framesUntilSplatting(headless.window()), 2) << "a cache that cannot be written costs only the measuring";
}
