// The kernel's file: a magic word and format version, the key it was
// measured under, the block's geometry, the values, and a checksum of all
// that. Numbers are little-endian whatever the machine.
#include "render/splat_kernel_cache.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace {

constexpr char kMagic[8] = {'G', 'L', 'X', 'Y', 'S', 'P', 'L', 'T'};
constexpr uint32_t kFormatVersion = 1;
// sane() holds width and height to 1..64 and the corner to -64..0, so a damaged header cannot make
// blockSize(), and with it the expected value count, arbitrarily large.
constexpr int kLargestBlock = 64;          // pixels a side; a point of any size the window uses fits
constexpr size_t kLargestKey = 4096;       // bytes
// 64 << 20 bytes is 64 MiB; readWhole refuses anything bigger before reading it.
constexpr size_t kLargestFile = 64 << 20;  // anything larger is not ours

// Sums only the first `length` bytes, so load can check exactly the bytes in front of the stored
// checksum.
uint64_t checksum(const std::string& bytes, size_t length) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<uint8_t>(bytes[i])) * 1099511628211ull;
  return hash;
}

// Low byte first, whatever the machine; bytes above `bytes` are dropped, so put(out, 0x1234, 1)
// writes only 0x34.
void put(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

// Reads the file front to back; every read is checked against its end.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool take(uint64_t& value, int bytes) {
    // Compares what is left rather than at_ + bytes, and at_ never passes size(), so neither side
    // can wrap.
    if (bytes_.size() - at_ < static_cast<size_t>(bytes)) return false;
    value = 0;
    // Bytes 01 02 00 00 assemble to 0x201.
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[at_++])) << (8 * i);
    return true;
  }
  bool takeInt(int& value) {
    uint64_t raw = 0;
    if (!take(raw, 4)) return false;
    // The 32-bit pattern is read as signed so that a negative left or bottom comes back:
    // 0xFFFFFFFE gives -2.
    value = static_cast<int32_t>(static_cast<uint32_t>(raw));
    return true;
  }
  // The pointer points into the read string, not a copy; it lives only as long as that string.
  bool takeBytes(size_t length, const char*& start) {
    if (bytes_.size() - at_ < length) return false;
    start = bytes_.data() + at_;
    at_ += length;
    return true;
  }
  size_t at() const { return at_; }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

std::optional<std::string> readWhole(const std::filesystem::path& file) {
  std::error_code error;
  // A missing file or a directory fails here and gives nullopt.
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > kLargestFile) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A stream that stopped other than at end of file means a read error.
  if (!in && !in.eof()) return std::nullopt;
  return bytes;
}

bool sane(const SplatKernel& k) {
  return k.width >= 1 && k.height >= 1 && k.width <= kLargestBlock && k.height <= kLargestBlock &&
         k.left >= -kLargestBlock && k.left <= 0 && k.bottom >= -kLargestBlock && k.bottom <= 0;
}

}  // namespace

std::filesystem::path splatKernelFile(const std::filesystem::path& folder, const std::string& key) {
  // The name tells keys apart at a glance; the key inside decides.
  char name[40];
  // Sixteen hex digits of the key's hash; two keys with one hash share a name, and the stored key
  // comparison in load tells them apart.
  std::snprintf(name, sizeof name, "splat-kernel-%016llx.bin",
                static_cast<unsigned long long>(checksum(key, key.size())));
  return folder / name;
}

std::optional<SplatKernel> loadSplatKernel(const std::filesystem::path& file, const std::string& key) {
  const std::optional<std::string> bytes = readWhole(file);
  if (!bytes || bytes->size() < sizeof kMagic || std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  Reader in(*bytes);
  const char* skip = nullptr;
  uint64_t version = 0, keyLength = 0, sizeBits = 0, valueCount = 0, sum = 0;
  if (!in.takeBytes(sizeof kMagic, skip) || !in.take(version, 4) || version != kFormatVersion) return std::nullopt;
  const char* storedKey = nullptr;
  // The length must equal the expected key's before the memcmp, so the memcmp reads only bytes
  // takeBytes proved present.
  if (!in.take(keyLength, 4) || keyLength != key.size() || !in.takeBytes(keyLength, storedKey) ||
      std::memcmp(storedKey, key.data(), key.size()) != 0)
    return std::nullopt;
  SplatKernel kernel;
  // sane() runs before valueCount is used, so the product below comes from bounded sides.
  if (!in.takeInt(kernel.left) || !in.takeInt(kernel.bottom) || !in.takeInt(kernel.width) || !in.takeInt(kernel.height) ||
      !in.take(sizeBits, 4) || !sane(kernel) || !in.take(valueCount, 4))
    return std::nullopt;
  const uint32_t bits = static_cast<uint32_t>(sizeBits);
  // The size travels as its float bit pattern, so it comes back bit for bit and compares equal to
  // the size it was measured at.
  std::memcpy(&kernel.pointSize, &bits, sizeof bits);
  const char* values = nullptr;
  if (valueCount != static_cast<uint64_t>(SplatKernel::kPhases) * SplatKernel::kPhases * kernel.blockSize() ||
      !in.takeBytes(valueCount, values))
    return std::nullopt;
  // The checksum covers every byte before it.
  const size_t summed = in.at();
  // Requiring at() to be the file's end rejects trailing bytes after the checksum.
  if (!in.take(sum, 8) || in.at() != bytes->size() || sum != checksum(*bytes, summed)) return std::nullopt;
  kernel.values.assign(reinterpret_cast<const uint8_t*>(values), reinterpret_cast<const uint8_t*>(values) + valueCount);
  return kernel;
}

bool storeSplatKernel(const std::filesystem::path& file, const std::string& key, const SplatKernel& kernel) {
  std::string bytes(kMagic, sizeof kMagic);
  put(bytes, kFormatVersion, 4);
  put(bytes, key.size(), 4);
  bytes += key;
  // Negative values are stored as two's complement and takeInt reads them back signed.
  for (int value : {kernel.left, kernel.bottom, kernel.width, kernel.height}) put(bytes, static_cast<uint32_t>(value), 4);
  uint32_t sizeBits = 0;
  std::memcpy(&sizeBits, &kernel.pointSize, sizeof sizeBits);
  put(bytes, sizeBits, 4);
  put(bytes, kernel.values.size(), 4);
  bytes.append(reinterpret_cast<const char*>(kernel.values.data()), kernel.values.size());
  put(bytes, checksum(bytes, bytes.size()), 8);

  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // Two windows may write at once: each writes a name of its own.
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  std::filesystem::path temporary = file;
  // random_device mixed with the clock gives each writer its own temporary name.
  temporary += ".tmp-" + std::to_string(std::random_device{}() ^ static_cast<uint64_t>(now));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // A failed write removes the temporary file; the comma expression returns false.
    if (!out) return std::filesystem::remove(temporary, error), false;
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, file, renamed);
  // After a failed rename the old file stays as it was and the temporary is removed.
  if (renamed) std::filesystem::remove(temporary, error);
  return !renamed;
}
