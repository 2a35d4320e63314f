// The measured point kept in the user's cache between runs, so that a window
// opens without measuring it again. A file is used only when it is whole and
// was made under the same key; anything else is measured afresh and replaced.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "render/splat_kernel.h"

// The file for a key (see splatKernelKey) in the cache folder.
std::filesystem::path splatKernelFile(const std::filesystem::path& folder, const std::string& key);
// The kernel the file holds for key; none when the file is missing,
// unreadable, truncated, damaged or made under another key.
std::optional<SplatKernel> loadSplatKernel(const std::filesystem::path& file, const std::string& key);
// Writes the file whole under a name of its own, then renames it over the
// old one, so that no reader sees half a file. False where the folder cannot
// be written; the kernel in hand serves all the same.
bool storeSplatKernel(const std::filesystem::path& file, const std::string& key, const SplatKernel& kernel);
